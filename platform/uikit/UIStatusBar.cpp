#include "platform/uikit/UIStatusBar.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Where the marks sit in the 20-point band (points).
constexpr double kStatusBarMargin = 6;
constexpr double kStatusBarGap = 4;
constexpr double kStatusBarFontSize = 12;
// Signal dots of a cellular network.
constexpr int kSignalDots = 5;
constexpr double kSignalDot = 5.5;
constexpr double kSignalDotStep = 6.5;
// The Wi-Fi fan: three arcs over a point.
constexpr double kWiFiWidth = 14;
// The battery: body, its nub and the inset of the charge inside.
constexpr double kBatteryWidth = 22;
constexpr double kBatteryHeight = 10;
constexpr double kBatteryNub = 1.5;
constexpr double kBatteryInset = 1.5;
// The network-activity mark: eight spokes.
constexpr double kActivityRadius = 5;
constexpr int kActivitySpokes = 8;

const QColor kStatusBarDark(0, 0, 0);
const QColor kStatusBarLight(255, 255, 255);

const QString kStatusBarDevice = QStringLiteral("iPad");
const QString kStatusBarCellular = QStringLiteral("3G");
const QString kStatusBarNoService = QStringLiteral("无服务");
// A desktop runs on mains power: the battery shows full.
const QString kStatusBarBatteryText = QStringLiteral("100%");

constexpr qint64 kStatusBarMinuteMs = 60000;
// Texts kept laid out: the network and battery texts, the time and the one before it.
constexpr qsizetype kStatusBarKeptTexts = 8;

QString statusBarTimeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(QStringLiteral("HH:mm"));
}

} // namespace

UIStatusBar::UIStatusBar(double width) : UIView(QRectF(0, 0, width, kHeight))
{
    setUserInteractionEnabled(false);
    setBackgroundColor(Qt::transparent);
    minuteTimer_.setSingleShot(true);
    connect(&minuteTimer_, &QTimer::timeout, this, [this] {
        refresh();
        scheduleMinuteTick();
    });
    // The application records the new state from the same report; read it once that is done.
    connect(PXReachability::shared(), &PXReachability::changed, this, [this](int) { refresh(); },
            Qt::QueuedConnection);
    connect(UIApplication::sharedApplication(), &UIApplication::statusBarChanged, this, [this] { refresh(); });
    scheduleMinuteTick();
    refresh();
}

void UIStatusBar::scheduleMinuteTick()
{
    const qint64 intoMinute = PXClock::nowMSecs() % kStatusBarMinuteMs;
    minuteTimer_.start(int(kStatusBarMinuteMs - intoMinute));
}

void UIStatusBar::refresh()
{
    ++refreshes_;
    // Read again at the next paint (the zone may have changed).
    shownMinute_ = -1;
    setHidden(UIApplication::sharedApplication()->isStatusBarHidden());
    update();
}

UIStatusBar::NetworkState UIStatusBar::networkState() const
{
    static const QString key = QString::fromLatin1(kNetworkStatusKey);
    switch (NSUserDefaults::standardUserDefaults()->integerForKey(key)) {
    case NetworkWiFi: return NetworkWiFi;
    case NetworkCellular: return NetworkCellular;
    default: return NetworkNone;
    }
}

QString UIStatusBar::networkText() const
{
    switch (networkState()) {
    case NetworkWiFi: return kStatusBarDevice;
    case NetworkCellular: return kStatusBarCellular;
    case NetworkNone: break;
    }
    return kStatusBarNoService;
}

QString UIStatusBar::timeText() const
{
    return statusBarTimeText(PXClock::nowMSecs());
}

const QString &UIStatusBar::shownTime(qint64 nowMs)
{
    // Local time changes its minute with the clock's minute (zones are whole minutes apart).
    const qint64 minute = nowMs / kStatusBarMinuteMs;
    if (minute != shownMinute_) {
        shownTime_ = statusBarTimeText(nowMs);
        shownMinute_ = minute;
    }
    return shownTime_;
}

const UIStatusBar::MeasuredText &UIStatusBar::measured(const QFont &font, const QString &text)
{
    for (const MeasuredText &m : std::as_const(texts_)) {
        if (m.text == text && m.font == font)
            return m;
    }
    // The clock shows a new text every minute: old ones go.
    if (texts_.size() >= kStatusBarKeptTexts)
        texts_.removeFirst();
    MeasuredText m{font, text, QFontMetricsF(font).horizontalAdvance(text), std::make_shared<QTextLayout>(text, font)};
    // One line as QPainter::drawText(rect, AlignLeft | AlignVCenter) lays it out in a rect one
    // point wider than the text: drawn from here, the glyphs land on the same pixels.
    m.layout->setCacheEnabled(true);
    m.layout->beginLayout();
    QTextLine line = m.layout->createLine();
    line.setLineWidth(m.width + 1);
    line.setPosition(QPointF(0, 0));
    m.layout->endLayout();
    texts_.append(std::move(m));
    return texts_.last();
}

double UIStatusBar::drawText(QPainter *p, const QFont &font, const QString &text, double x)
{
    const MeasuredText &m = measured(font, text);
    const QTextLine line = m.layout->lineAt(0);
    p->setFont(font);
    line.draw(p, QPointF(x, (kHeight - line.height()) / 2));
    return x + m.width;
}

QColor UIStatusBar::foregroundColor() const
{
    return UIApplication::sharedApplication()->statusBarStyle() == UIStatusBarStyle::LightContent ? kStatusBarLight
                                                                                                 : kStatusBarDark;
}

void UIStatusBar::paintContent(QPainter *p)
{
    UIView::paintContent(p);
    const QColor color = foregroundColor();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::TextAntialiasing);
    p->setPen(color);
    drawNetwork(p, color);
    p->setPen(color);
    const QFont timeFont = UIFont::boldSystemFontOfSize(kStatusBarFontSize);
    const QString &time = shownTime(PXClock::nowMSecs());
    drawText(p, timeFont, time, (bounds().width() - textWidth(timeFont, time)) / 2);
    drawBattery(p, color);
    p->restore();
}

void UIStatusBar::drawNetwork(QPainter *p, const QColor &color)
{
    const QFont font = UIFont::systemFontOfSize(kStatusBarFontSize);
    const double mid = kHeight / 2;
    double x = kStatusBarMargin;
    switch (networkState()) {
    case NetworkCellular:
        p->setPen(Qt::NoPen);
        p->setBrush(color);
        for (int i = 0; i < kSignalDots; ++i)
            p->drawEllipse(QRectF(x + i * kSignalDotStep, mid - kSignalDot / 2, kSignalDot, kSignalDot));
        x += kSignalDots * kSignalDotStep + kStatusBarGap - 1;
        p->setPen(color);
        x = drawText(p, font, kStatusBarCellular, x);
        break;
    case NetworkWiFi: {
        x = drawText(p, font, kStatusBarDevice, x) + kStatusBarGap;
        // Three arcs opening upwards from a point at the bottom centre of the fan.
        const QPointF origin(x + kWiFiWidth / 2, mid + 4.5);
        p->setBrush(Qt::NoBrush);
        for (int i = 1; i <= 3; ++i) {
            const double r = 3.0 * i;
            p->setPen(QPen(color, 1.6, Qt::SolidLine, Qt::FlatCap));
            p->drawArc(QRectF(origin.x() - r, origin.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
        }
        p->setPen(Qt::NoPen);
        p->setBrush(color);
        p->drawEllipse(origin, 1.1, 1.1);
        x += kWiFiWidth;
        break;
    }
    case NetworkNone:
        x = drawText(p, font, kStatusBarNoService, x);
        break;
    }
    if (UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible())
        drawActivity(p, color, x + kStatusBarGap + kActivityRadius);
}

void UIStatusBar::drawActivity(QPainter *p, const QColor &color, double x) const
{
    const QPointF centre(x, kHeight / 2);
    for (int i = 0; i < kActivitySpokes; ++i) {
        QColor spoke = color;
        spoke.setAlphaF(0.25 + 0.75 * i / (kActivitySpokes - 1));
        p->setPen(QPen(spoke, 1.5, Qt::SolidLine, Qt::RoundCap));
        const double a = 2 * M_PI * i / kActivitySpokes;
        const QPointF dir(std::cos(a), std::sin(a));
        p->drawLine(centre + dir * (kActivityRadius * 0.45), centre + dir * kActivityRadius);
    }
}

void UIStatusBar::drawBattery(QPainter *p, const QColor &color)
{
    const double right = bounds().width() - kStatusBarMargin;
    const QRectF body(right - kBatteryNub - kBatteryWidth, (kHeight - kBatteryHeight) / 2, kBatteryWidth, kBatteryHeight);
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(color, 1));
    p->drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p->setPen(Qt::NoPen);
    p->setBrush(color);
    p->drawRect(QRectF(body.right(), body.center().y() - 2, kBatteryNub, 4));
    p->drawRect(body.adjusted(kBatteryInset + 0.5, kBatteryInset + 0.5, -kBatteryInset - 0.5, -kBatteryInset - 0.5));
    p->setPen(color);
    const QFont font = UIFont::systemFontOfSize(kStatusBarFontSize);
    drawText(p, font, kStatusBarBatteryText, body.left() - kStatusBarGap - textWidth(font, kStatusBarBatteryText));
}
