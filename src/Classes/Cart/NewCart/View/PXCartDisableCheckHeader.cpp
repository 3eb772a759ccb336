/*
 * Builds the grey header of the unavailable section, with a caption and a clear button that asks
 * before removing the whole group and refreshing the cart count.
 */
#include "Classes/Cart/NewCart/View/PXCartDisableCheckHeader.h"

#include "Classes/Cart/NewCart/Common/PXCartGroup.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "platform/uikit/UIButton.h"

PXCartDisableCheckHeader::PXCartDisableCheckHeader(const QRectF &frame, const std::shared_ptr<PXCartGroup> &group)
    : PXCartHeader(frame, group)
{
    const double w = frame.width();
    const double h = frame.height();
    setBackgroundColor(cartGrey(242));
    caption_ = cartLabel(QRectF(50, 0, 300, h), 16, cartGrey(50), Qt::transparent);
    caption_->setText(QString::fromUtf8(kCaption));
    addSubview(caption_);
    // 80 wide and starting 100 from the right edge, which leaves a 20-point margin on the right.
    clear_ = new UIButton(QRectF(w - 100, 5, 80, 40));
    clear_->setBackgroundColor(Qt::transparent);
    clear_->setTitle(QString::fromUtf8(kClearTitle));
    clear_->setTitleColor(cartGrey(50));
    clear_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    clear_->addTarget(this, [this](UIControl *, UIEvent *) { clearProductClicked(); }, UIControlEventTouchUpInside);
    addSubview(clear_);
    addEdgeLines();
}

void PXCartDisableCheckHeader::clearProductClicked()
{
    // Only the confirm button calls clearProducts; cancel gets an empty action.
    PXAlertView::callAlert(QString(), QString::fromUtf8(kClearQuestion), this, QStringLiteral("确定"), [this] { clearProducts(); },
                           QStringLiteral("取消"), PXAlertAction());
    // Logged at the tap, whatever the answer.
    UserOperateLog::AddUserOperate(kLogCode, kLogEvent, QStringLiteral("tab=清空失效商品"));
}

void PXCartDisableCheckHeader::clearProducts()
{
    if (PXCartGroup *g = group())
        g->removeSelf();
    // Runs even when there is no group to remove.
    PXUIUtils::refreshCartCount();
}
