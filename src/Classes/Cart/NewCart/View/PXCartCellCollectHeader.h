#pragma once

#include "Classes/Cart/NewCart/View/PXCartHeader.h"

#include <QPointer>
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

class PXCartCollectGroup;

// The header of a promotion collect group: a check box for the whole group and the promotion's
// name in red. A tap on the name opens the promotion's product list in the slide-in panel; a
// package (225/226) and an N-items-for-N-yuan group (206) have no list, and the latter offers
// "删除" for the whole group instead. Main thread only.
class PXCartCellCollectHeader : public PXCartHeader
{
    Q_OBJECT
public:
    static constexpr const char *kDeleteTitle = "删除";
    static constexpr const char *kDeleteQuestion = "要删除 N 元场商品？";
    static constexpr int kPromoListPosition = 3;

    PXCartCellCollectHeader(const QRectF &frame, const std::shared_ptr<PXCartGroup> &group);

    PXCartCollectGroup *collectGroup() const;
    PXCartCheckbox *checkbox() const { return checkbox_.data(); }
    UIImageView *arrow() const { return arrow_.data(); }
    UIButton *deleteButton() const { return delete_.data(); }
    UILabel *title() const { return title_.data(); }

    void checkboxClicked(PXCartCheckbox *box);
    void deleteClicked();
    void deleteN();
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

private:
    QPointer<PXCartCheckbox> checkbox_;
    QPointer<UIImageView> arrow_;
    QPointer<UIButton> delete_;
    QPointer<UILabel> title_;
};
