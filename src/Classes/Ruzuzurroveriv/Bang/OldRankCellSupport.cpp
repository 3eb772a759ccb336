#include "Classes/Ruzuzurroveriv/Bang/OldRankCellSupport.h"

#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"

namespace {

constexpr int kOldRankNameLines = 2;
constexpr double kOldRankBorderWhite = 0.8;

} // namespace

std::optional<qint64> oldRankCents(const QString &text)
{
    qint64 cents = 0;
    if (pxMoneyLeadingCents(text, &cents) != PXMoneyRead::Amount)
        return std::nullopt;
    return cents;
}

QString oldRankPrice(const QString &text, QStringView sign)
{
    return pxPriceShown(text, sign);
}

QString oldRankDiscount(const QString &kill, const QString &market)
{
    const auto killCents = oldRankCents(kill);
    const auto marketCents = oldRankCents(market);
    if (!killCents || !marketCents || *marketCents <= 0)
        return QString();
    // Tenths of the price ratio times ten, rounded half up: kill / market * 100.
    const qint64 tenths = (*killCents * 200 + *marketCents) / (2 * *marketCents);
    QString text = QStringLiteral("%1.%2").arg(tenths / 10).arg(qAbs(tenths % 10));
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
