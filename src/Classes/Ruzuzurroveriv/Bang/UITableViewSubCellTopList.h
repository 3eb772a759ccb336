#pragma once

#include "Classes/Ruzuzurroveriv/Bang/OldRankCellSupport.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class BangTopListItem;

// A ranking row of the earlier layout (660 x 140): a 100-point picture, the name and, for the
// five-star ranking ("List5s", any case), "共有%@次五星评分"; for the others the price
// "朗阅价：￥%.2f". Nothing in the app makes it; main thread.
class UITableViewSubCellTopList : public UIView
{
    Q_OBJECT
public:
    explicit UITableViewSubCellTopList(const QRectF &frame = QRectF(0, 0, 660, 140));

    void setPxTopListItem(const std::shared_ptr<BangTopListItem> &item) { pxTopListItem_ = item; }
    const std::shared_ptr<BangTopListItem> &pxTopListItem() const { return pxTopListItem_; }
    void setSuperViewController(UIViewController *owner) { superViewController_ = owner; }
    void setTopType(const QString &type) { topType_ = type; }
    void setIndexPathKey(const QString &key) { indexPathKey_ = key; }

    void shouldUpdateInterface();

    UILabel *labelName() const { return labelName_; }
    UILabel *labelPrice() const { return labelPrice_; }
    UILabel *labelPXText() const { return labelPXText_; }
    UILabel *labelPXPrice() const { return labelPXPrice_; }
    PXImageView *pxImageView() const { return pxImageView_; }

private:
    std::shared_ptr<BangTopListItem> pxTopListItem_;
    QPointer<UIViewController> superViewController_;
    QString topType_;
    QString indexPathKey_;
    QPointer<UILabel> labelName_;
    QPointer<UILabel> labelPrice_;
    QPointer<UILabel> labelPXText_;
    QPointer<UILabel> labelPXPrice_;
    QPointer<PXImageView> pxImageView_;
};
