#include "Classes/Ruzuzurroveriv/Bang/OldRankCellSupport.h"

#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"

#include <limits>

namespace {

constexpr int kOldRankNameLines = 2;
constexpr double kOldRankBorderWhite = 0.8;
// The largest discount shown, in tenths: a kill price so many times its market price that the
// tenths leave 64 bits has no discount.
constexpr qint64 kOldRankMaxDiscountTenths = std::numeric_limits<qint64>::max();

} // namespace

QString oldRankPrice(const QString &text, QStringView sign)
{
    return pxPriceShown(text, sign);
}

QString oldRankDiscount(const QString &kill, const QString &market)
{
    // Both through the checked price reader: a negative kill price would otherwise round towards
    // zero and lose its sign ("-10" against 100 as "0.9折").
    const auto killCents = pxPriceCents(kill);
    const auto marketCents = pxPriceCents(market);
    if (!killCents || !marketCents || *marketCents == 0)
        return QString();
    // Tenths of the price ratio times ten, rounded half up: kill / market * 100. A price within
    // the range times 200 does not fit in 64 bits, so the ratio is worked out in 128.
    const __int128 tenths = (__int128(*killCents) * 200 + *marketCents) / (__int128(*marketCents) * 2);
    if (tenths > kOldRankMaxDiscountTenths)
        return QString();
    const qint64 shown = qint64(tenths);
    QString text = QStringLiteral("%1.%2").arg(shown / 10).arg(shown % 10);
    text.remove(QStringLiteral(".0"));
    return text + QStringLiteral("折");
}

bool oldRankIsFiveStar(const QString &topType)
{
    return topType.compare(kOldRankFiveStarType, Qt::CaseInsensitive) == 0;
}

void oldRankFitName(UILabel *label, const QString &name)
{
    label->setNumberOfLines(kOldRankNameLines);
    label->setText(name);
    const QRectF frame = label->frame();
    const QRectF text = label->textRectForBounds(QRectF(QPointF(0, 0), frame.size()), kOldRankNameLines);
    label->setFrame(QRectF(frame.topLeft(), QSizeF(frame.width(), text.height())));
    const bool oneLine = PXTextMeasure::widthOfText(name, label->font()) <= frame.width();
    label->setTextAlignment(oneLine ? NSTextAlignment::Center : NSTextAlignment::Left);
}

void oldRankStyle(UILabel *label, const QColor &colour)
{
    label->setFont(UIFont::systemFontOfSize(kOldRankFontSize));
    label->setTextColor(colour);
    label->setHighlightedTextColor(colour);
}

void oldRankPicture(QPointer<PXImageView> &picture, UIView *parent, const QRectF &frame, const QString &url, double alpha)
{
    if (!picture) {
        picture = new PXImageView(frame);
        picture->setBackgroundColor(Qt::transparent);
        picture->layer()->setBorderWidth(1);
        picture->layer()->setBorderColor(QColor::fromRgbF(kOldRankBorderWhite, kOldRankBorderWhite, kOldRankBorderWhite, alpha));
        parent->addSubview(picture);
    }
    picture->setImageURLWithIndicator(url);
}

UIView *oldRankSelectedBackground(const QRectF &frame)
{
    auto *background = new UIView(frame);
    auto *picture = new UIImageView(UIImage::imageNamed(kOldRankSelectedPicture));
    picture->setFrame(QRectF(QPointF(0, 0), frame.size()));
    background->addSubview(picture);
    return background;
}
