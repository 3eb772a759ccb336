#pragma once

#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXJson.h"

#include <QString>

#include <memory>

class GiftViewController;
class GiftViewControllerDelegate;
class QFont;
class QRectF;
class UIButton;
class UIView;

// The one road of buying at once, shared by the product body, the reviews tab, the colour and
// size chooser and the gift chooser: after the shopper's instant buy has been answered, the
// spinner toast goes, a refusal shows in an alert with "确定", and a good answer replaces the
// open panel with the web checkout of the product's shop. Main thread only.

// The shop of the checkout: "product_info_new.shop_id", or "0" (the mall's own store) when that
// is empty or "0".
QString productCheckoutShopId(const PXJson &info);

// Handles the instant buy's answer for a screen whose view carries the spinner toast.
void productInstantBuyAnswered(UIView *toastView, const PXModelPtr &answer, const QString &shopId);

// One screen's instant buy, one at a time: a second tap while a buy is out opens no second
// checkout. The screen releases `service` when it goes.
struct ProductInstantBuy {
    std::shared_ptr<PXCartService> service;
    bool inFlight = false;

    // Unless a buy is out: the spinner toast "加载中..." on `toastView`, then
    // "one_click_buying_new" for the item, the gift and the count, answered to `answered` (the
    // service is made on first use).
    template <class Screen>
    void send(Screen *screen, void (Screen::*answered)(const PXModelPtr &), UIView *toastView, const QString &itemId,
              const QString &giftId, quint64 count)
    {
        if (!service)
            service = std::make_shared<PXCartService>(screen, answered);
        sendOnce(toastView, itemId, giftId, count);
    }
    // The screen's answer handler calls this first.
    void answered() { inFlight = false; }

private:
    void sendOnce(UIView *toastView, const QString &itemId, const QString &giftId, quint64 count);
};

// The gift chooser a buy opens first when the promotion has gifts or the page holds a chosen
// gift: the promotion, the page's chosen gift, the variant, the promotion kind and the count,
// opened "buy" for the shop of `info`. The caller pushes it.
GiftViewController *productBuyGiftChooser(GiftViewControllerDelegate *delegate, const PXJson &giftData,
                                          const PXJson &selectedGift, const QString &itemId, int promoType,
                                          qint64 count, const PXJson &info);

// The title bar of the product page's sub-screens: a white veil at 0.95, a centred title, a
// grey 220 line along the bottom and the back button "btn_back.png" at (10, 5, 40, 40), which
// the screen wires up.
UIView *productTitleBar(double width, double height, const QString &title, const QFont &font, UIButton **back);

// A red buy button of a buy bar (the reviews tab's, the HTML page's): white title in system
// font 18, tagged, enabled or not, added to the bar. The caller wires its action.
UIButton *productBarBuyButton(UIView *bar, int tag, const QRectF &frame, const QString &title, bool enabled);
// The e-book mark "ebook.png" at (10, 12, 16, 16) on an add-to-cart button.
void productMarkEBook(UIButton *cart);
