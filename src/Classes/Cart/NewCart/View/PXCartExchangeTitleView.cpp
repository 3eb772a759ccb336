/*
 * Draws the strip that offers a cart line's gift or exchange choice. refresh keeps the line behind
 * a QPointer and picks the exchange texts and badge when the line has a "28" promotion, otherwise
 * the gift texts. A tap builds a PXCartGiftExchangeView for the kept line and hands it to the
 * shared slide layer. Subclasses can override refresh and keep their line through keepProduct.
 */
#include "Classes/Cart/NewCart/View/PXCartExchangeTitleView.h"

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"
#include "Classes/Cart/NewCart/View/PXCartGiftExchangeView.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"
#include "Classes/Main/PXSlideLayer.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIWindow.h"

PXCartExchangeTitleView::PXCartExchangeTitleView(const QRectF &frame) : UIView(frame)
{
    const double w = frame.width();
    const double h = frame.height();
    setBackgroundColor(Qt::white);
    // The separator starts 45 points in and sits one point above the strip's top edge.
    separatorLineWithFrame(QRectF(45, -1, w - 45, 1), layer());
    promotionView_ = new UIImageView(QRectF(55, h / 2 - 9, 55, 18));
    addSubview(promotionView_);
    auto *arrow = new UIImageView(QRectF(w - 21, h / 2 - 6, 6, 12));
    arrow->setImage(UIImage::imageNamed(QStringLiteral("cart_shop_entrance_arrow")));
    addSubview(arrow);
    title_ = cartLabel(QRectF(155, 0, w - 130, h), 16, cartGrey(50), Qt::transparent);
    addSubview(title_);
    // Made like the badge but kept off screen: the badge picture says it.
    promotionFlag_ = cartLabel(QRectF(55, h / 2 - 9, 55, 18), 14, cartRed());
    promotionFlag_->setParent(this);
    addBoundLineWith(this, PXBoundLineLeft | PXBoundLineRight, cartLineGrey(), 1);
}

PXCartProduct *PXCartExchangeTitleView::product() const
{
    // product_ is a QPointer, so this returns null once the line has been destroyed.
    return qobject_cast<PXCartProduct *>(product_.data());
}

void PXCartExchangeTitleView::keepProduct(PXCartProduct *line)
{
    product_ = line;
}

void PXCartExchangeTitleView::refresh(PXCartProduct *line)
{
    keepProduct(line);
    // With no line, the gift texts are shown.
    PXPromotion *exchange = line ? line->promotion(QStringLiteral("28")) : nullptr;
    if (exchange) {
        title_->setText(QStringLiteral("购买本商品可以选择一件换购"));
        // The promotion's type is read as a number and passed as text to promotionTextForType,
        // which gives the hidden flag label its wording.
        promotionFlag_->setText(Utilities::promotionTextForType(QString::number(pxIntValue(exchange->promotion_type()))));
        promotionView_->setImage(UIImage::imageNamed(QStringLiteral("ipad_Promo_28")));
    } else {
        title_->setText(QStringLiteral("购买本商品可以选择一件赠品"));
        promotionView_->setImage(UIImage::imageNamed(QStringLiteral("ipad_Promo_3")));
    }
}

// The base handling runs first. A tap does nothing when no line is kept or the kept line is gone.
void PXCartExchangeTitleView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    UIView::touchesEnded(touches, event);
    PXCartProduct *line = product();
    if (!line)
        return;
    UIWindow *window = UIApplication::sharedApplication()->keyWindow();
    // Without a key window, a 1024 × 768 screen is assumed.
    const QSizeF screen = window ? window->frame().size() : QSizeF(1024, 768);
    // The panel's height is the shorter screen side minus 20; for 1024 × 768 that gives 748.
    auto *panel = new PXCartGiftExchangeView(QRectF(0, 0, PXCartGiftExchangeView::kPanelWidth,
                                                    std::min(screen.width(), screen.height()) - 20), line);
    PXSlideLayer::sharedLayer()->callSlideLayerWithView(panel, 3, false);
}
