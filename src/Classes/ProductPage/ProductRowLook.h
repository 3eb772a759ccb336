#pragma once

#include "PXEngine/Common/PXMoney.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <QList>
#include <QRectF>
#include <QStringList>

#include <optional>

// What the older product rows (list, big-picture, recommendation and review cells and the
// hand-drawn product view) share: two-decimal prices, the two-line name and the five stars.

// A price as the rows show it, `sign` before two decimals ("￥59.00"), read by the app's one
// checked money reader: a text that is no price (no number, negative, beyond the range) shows
// the unavailable wording instead of a made-up 0.00.
inline QString productRowPrice(const QString &text, QStringView sign = u"￥")
{
    return pxPriceShown(text, sign);
}

// A list picture address turned to another picture size: the last letter of the file name
// before its extension becomes `size` ("…_b.jpg" → "…_e.jpg"). An address without an extension
// in its last path part stays as it is.
inline QString productRowPictureURL(const QString &url, QChar size)
{
    const qsizetype slash = url.lastIndexOf(u'/');
    const qsizetype dot = url.lastIndexOf(u'.');
    if (dot <= slash + 1)
        return url;
    QString resized = url;
    resized[dot - 1] = size;
    return resized;
}

// The two-line name rule: the label shows at most two lines, takes the rectangle of its text
// within `baseFrame` (the frame the layout gives it, so a refilled row does not shrink), and is
// centred when the text fits on one line of that width, left aligned otherwise.
inline void productRowSetName(UILabel *label, const QRectF &baseFrame, const QString &name)
{
    label->setFrame(baseFrame);
    label->setNumberOfLines(2);
    label->setText(name);
    const bool oneLine = PXTextMeasure::widthOfText(name, label->font()) <= baseFrame.width();
    label->setTextAlignment(oneLine ? NSTextAlignment::Center : NSTextAlignment::Left);
    const QRectF text = label->textRectForBounds(QRectF(QPointF(0, 0), baseFrame.size()), 2);
    label->setFrame(QRectF(baseFrame.topLeft() + text.topLeft(), text.size()));
}

// The five star pictures for a full-star count and a half-star flag (both texts), left to
// right: "star1.png" full, "star3.png" half (flag "1" in any case, after the last full star),
// "star2.png" empty. No value when either text is empty: the stars stay as they are.
inline std::optional<QStringList> productRowStarNames(const QString &full, const QString &half)
{
    if (full.isEmpty() || half.isEmpty())
        return std::nullopt;
    const int n = qBound(0, pxIntValue(full), 5);
    QStringList names;
    for (int i = 0; i < 5; ++i)
        names << (i < n ? QStringLiteral("star1.png") : QStringLiteral("star2.png"));
    if (half.compare(QLatin1String("1"), Qt::CaseInsensitive) == 0 && n < 5)
        names[n] = QStringLiteral("star3.png");
    return names;
}

// Applies productRowStarNames to five star views; `shown` keeps the names each view shows.
inline void productRowDisplayStars(const QList<UIImageView *> &stars, QStringList &shown, const QString &full,
                                   const QString &half)
{
    const auto names = productRowStarNames(full, half);
    if (!names)
        return;
    shown = *names;
    for (int i = 0; i < stars.size() && i < shown.size(); ++i)
        stars[i]->setImage(UIImage::imageNamed(shown[i]));
}

inline UILabel *productRowLabel(UIView *parent, const QRectF &frame, const QColor &color, double fontSize = 14)
{
    auto *label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    parent->addSubview(label);
    return label;
}
