#pragma once

#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <QColor>
#include <QPointer>

// The shared look of the older cart and order-flow cells: system font 14, grey (50, 50, 50)
// texts, red (255, 70, 60) prices written "￥%.2f", and the product picture made on first use
// with a light grey border and a spinner while it loads.

inline QColor legacyCellGrey()
{
    return QColor(50, 50, 50);
}

inline QColor legacyCellRed()
{
    return QColor(255, 70, 60);
}

inline QString legacyCellYuan(qint64 cents)
{
    return QStringLiteral("￥") + cartMoneyText(cents);
}

// What a price text lies above another, after `sign`; the unavailable wording when either text
// is no price (see pxPriceCents).
inline QString legacyCellDifference(const QString &price, const QString &less, QStringView sign = u"￥")
{
    const std::optional<qint64> cents = pxPriceCents(price);
    const std::optional<qint64> lessCents = pxPriceCents(less);
    return cents && lessCents ? sign.toString() + cartMoneyText(*cents - *lessCents) : pxPriceUnavailableText();
}

// A price text times a count as "￥30.00"; the unavailable wording when the text is no price,
// the count is negative or the product leaves the range of cents.
inline QString legacyCellSubtotal(const QString &price, qint64 count)
{
    const std::optional<qint64> cents = pxPriceCents(price);
    qint64 subtotal = 0;
    return cents && count >= 0 && pxMoneyTimes(*cents, count, &subtotal) ? legacyCellYuan(subtotal)
                                                                          : pxPriceUnavailableText();
}

inline UILabel *legacyCellLabel(UIView *parent, const QRectF &frame, const QColor &color = legacyCellGrey())
{
    auto *label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    parent->addSubview(label);
    return label;
}

// The picture view (made once, at `frame` in `parent`), loading `url`.
inline void legacyCellPicture(QPointer<PXImageView> &view, UIView *parent, const QRectF &frame, const QString &url)
{
    if (!view) {
        view = new PXImageView(frame);
        view->setBackgroundColor(Qt::transparent);
        view->layer()->setBorderWidth(1);
        view->layer()->setBorderColor(QColor::fromRgbF(0.8, 0.8, 0.8));
        parent->addSubview(view);
    }
    view->setImageURLWithIndicator(url);
}

// The shop label of the cart cells: the mall's own store ("朗阅网" in its name, any case) gets
// its label fitted to the text, unless the text is too wide for the row, and the service mark
// right of it; other shops have no mark.
inline void legacyCellShowShop(UILabel *shop, UIImageView *serviceMark)
{
    constexpr double kLegacyShopMaxWidth = 483;
    constexpr double kLegacyShopMarkGap = 10;
    const bool own = shop->text().contains(QStringLiteral("朗阅网"), Qt::CaseInsensitive);
    if (serviceMark)
        serviceMark->setHidden(!own);
    if (!own)
        return;
    QFont helvetica(QStringLiteral("Helvetica"));
    helvetica.setPixelSize(14);
    const double width = PXTextMeasure::widthOfText(shop->text(), helvetica);
    if (width <= kLegacyShopMaxWidth) {
        QRectF r = shop->frame();
        r.setSize(QSizeF(width, 18));
        shop->setFrame(r);
    }
    if (serviceMark) {
        QRectF m = serviceMark->frame();
        m.moveLeft(shop->frame().right() + kLegacyShopMarkGap);
        serviceMark->setFrame(m);
    }
}
