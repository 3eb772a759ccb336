#pragma once

#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

#include <QColor>
#include <QRectF>
#include <QString>

// The cart views' shared colours and their one way of making a plain label: grey n is n/n/n,
// red is the colour of prices and highlighted titles.

inline QColor cartGrey(int n)
{
    return QColor(n, n, n);
}

inline QColor cartRed()
{
    return QColor(255, 70, 60);
}

// The badge colour of a chosen gift or exchange item.
inline QColor cartOfferPurple()
{
    return QColor(138, 109, 225);
}

inline UILabel *cartLabel(const QRectF &frame, double fontSize, const QColor &color, const QColor &background = Qt::white)
{
    auto *label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(background);
    return label;
}

// "￥12.30" from cents: money is held in cents and written with two decimals only for display.
inline QString cartYuanText(qint64 cents, const QString &sign = QStringLiteral("￥"))
{
    return sign + pxMoneyText(cents);
}

// What a cart view shows of a price text: the sign and two decimals, or the unavailable text
// when the text is no price (see pxPriceCents), never 0.00 for what could not be read.
inline QString cartPriceText(const QString &price, const QString &sign = QStringLiteral("￥"))
{
    const std::optional<qint64> cents = pxPriceCents(price);
    return cents ? cartYuanText(*cents, sign) : pxPriceUnavailableText();
}

// A minus or plus button of a cart row's count editor: white, a 1-point grey 222 border, the
// picture in the middle.
inline UIButton *cartCountButton(const QRectF &frame, const char *picture)
{
    auto *button = new UIButton(frame);
    button->setBackgroundColor(Qt::white);
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(cartGrey(222));
    button->setImage(UIImage::imageNamed(QString::fromLatin1(picture)));
    return button;
}
