#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"

#include <QPointer>

// The sort button of the shop screens: carries its sort key and a red marker picture view
// (20 wide, the button's height when made) that the shop bar shows under the chosen button.
class UIButtonSortType : public UIButton
{
    Q_OBJECT
public:
    explicit UIButtonSortType(const QRectF &frame = QRectF());

    const QString &sortStr() const { return sortStr_; }
    void setSortStr(const QString &sortStr) { sortStr_ = sortStr; }
    UIImageView *backImageView() const { return backImageView_; }

private:
    QString sortStr_;
    QPointer<UIImageView> backImageView_;
};

// UIButton(SortButton): a sort key attached to any button (nothing in the system calls it).
QString sortStr(const UIButton *button);
void setsortStr(UIButton *button, const QString &sortStr);
