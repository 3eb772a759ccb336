/*
 * Helpers for a product's buying bar: the checkout shop id, a one-at-a-time instant-buy send and
 * its answer handling, a title bar, buy buttons, an e-book mark and a gift chooser. sendOnce shows
 * a spinner toast and sets inFlight before calling the service. productInstantBuyAnswered closes
 * that toast, then either alerts with the error or presents the web checkout for the shop id.
 * Every view here is created with new and handed to its parent through addSubview.
 */
#include "Classes/ProductPage/ProductBuying.h"

#include "Classes/Cart/PXWebCheckoutView.h"
#include "Classes/ProductPage/GiftViewController.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

QString productCheckoutShopId(const PXJson &info)
{
    // Empty and "0" both become "0", so callers always get a non-empty id: "" gives "0", and "15"
    // stays "15".
    const QString shop = productText(info, QStringLiteral("product_info_new.shop_id"));
    return shop.isEmpty() || shop == QLatin1String("0") ? QStringLiteral("0") : shop;
}

void ProductInstantBuy::sendOnce(UIView *toastView, const QString &itemId, const QString &giftId, quint64 count)
{
    // A call while inFlight is set sends nothing and shows no second spinner.
    if (inFlight)
        return;
    PXPadToast::showToastFromView(toastView, PXToastTypeSpinner, QStringLiteral("加载中..."));
    inFlight = true;
    service->instantBuyWithitemId(itemId, giftId, count);
}

void productInstantBuyAnswered(UIView *toastView, const PXModelPtr &answer, const QString &shopId)
{
    PXPadToast::closeToastFromView(toastView);
    // A null answer counts as an error, and its alert has an empty message.
    if (!answer || answer->hasError()) {
        PXAlertView::callAlert(QString(), answer ? answer->errorMsg() : QString(), nullptr, QStringLiteral("确定"),
                               PXAlertAction());
        return;
    }
    // The checkout takes the product page's place: the open panel closes first.
    PXWebCheckoutView::present(shopId);
}

UIView *productTitleBar(double width, double height, const QString &title, const QFont &font, UIButton **back)
{
    // The bar itself stays transparent; the white veil at 0.95 alpha gives the tint. The label is
    // inset 50 on each side to clear the 40-wide back button at x 10, so a width of 320 gives a
    // 220-wide label.
    auto *bar = new UIView(QRectF(0, 0, width, height));
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar->setBackgroundColor(Qt::transparent);
    auto *veil = new UIView(QRectF(0, 0, width, height));
    veil->setBackgroundColor(Qt::white);
    veil->setAlpha(0.95);
    veil->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar->addSubview(veil);
    auto *label = new UILabel(QRectF(50, 0, width - 100, height));
    label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(font);
    label->setTextColor(productGrey(50));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(title);
    bar->addSubview(label);
    auto *line = new UIView(QRectF(0, height - 1, width, 1));
    line->setBackgroundColor(productGrey(220));
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar->addSubview(line);
    UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(QRectF(10, 5, 40, 40));
    button->setImage(UIImage::imageNamed(QStringLiteral("btn_back.png")));
    bar->addSubview(button);
    // back is optional; through it the caller gets the button to attach its action.
    if (back)
        *back = button;
    return bar;
}

UIButton *productBarBuyButton(UIView *bar, int tag, const QRectF &frame, const QString &title, bool enabled)
{
    // The tag lets the caller tell the buy buttons apart; enabled is applied before the button
    // joins the bar.
    UIButton *button = buttonWithColor(productRed(), QColor());
    button->setFrame(frame);
    button->setTag(tag);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(18));
    button->setTitleColor(Qt::white);
    button->setTitle(title);
    button->setEnabled(enabled);
    bar->addSubview(button);
    return button;
}

void productMarkEBook(UIButton *cart)
{
    auto *mark = new UIImageView(UIImage::imageNamed(QStringLiteral("ebook.png")));
    // A fixed 16 by 16 mark at (10, 12) inside the cart button.
    mark->setFrame(QRectF(10, 12, 16, 16));
    cart->addSubview(mark);
}

GiftViewController *productBuyGiftChooser(GiftViewControllerDelegate *delegate, const PXJson &giftData,
                                          const PXJson &selectedGift, const QString &itemId, int promoType,
                                          qint64 count, const PXJson &info)
{
    auto *chooser = new GiftViewController();
    chooser->setDelegate(delegate);
    chooser->setData(giftData);
    chooser->setSelectedGiftData(selectedGift);
    chooser->setMainProductID(itemId);
    chooser->setPromoType(promoType);
    chooser->setSelecetedNum(count);
    chooser->setFrom(QStringLiteral("buy"));
    // The shop id goes through productCheckoutShopId, so a missing id reaches the chooser as "0".
    chooser->setShopId(productCheckoutShopId(info));
    return chooser;
}
