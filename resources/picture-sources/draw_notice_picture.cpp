// Draws the picture of the personal centre's official notice card ("image_warning@2x.png", 508 x
// 174.5 points at two pixels per point): a red shield with a tick beside the notice itself, a
// title and a few lines of text in the system font, so this is a small Qt program rather than a
// plain script. Build and run it from the repository:
//
//   g++ -std=c++20 -fPIC resources/picture-sources/draw_notice_picture.cpp -o /tmp/draw_notice_picture \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/draw_notice_picture resources/images

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

constexpr int kScale = 2;
constexpr double kWidth = 508;
constexpr double kHeight = 174.5;
const QColor kPaper(255, 248, 246);
const QColor kRed(255, 70, 60);
const QColor kText(80, 80, 80);
const QRectF kTitleRect(150, 22, 340, 30);
const QRectF kBodyRect(150, 58, 336, 100);

const QString kNoticeTitle = QStringLiteral("谨防诈骗，保护账户安全");
const QString kNoticeBody = QStringLiteral(
    "朗阅网工作人员不会以退款、订单异常等任何理由索要您的银行卡号、支付密码或短信验证码，"
    "也不会要求您向陌生账户转账。如遇可疑来电或短信，请立即联系客服核实。");

QFont noticeFont(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(int(pointSize));
    font.setBold(bold);
    return font;
}

// A shield with a white tick, left of the text.
void drawShield(QPainter &p)
{
    QPainterPath shield;
    shield.moveTo(50, 38);
    shield.lineTo(85, 28);
    shield.lineTo(120, 38);
    shield.lineTo(120, 88);
    shield.quadTo(115, 125, 85, 142);
    shield.quadTo(55, 125, 50, 88);
    shield.closeSubpath();
    QColor red = kRed;
    red.setAlphaF(0.85);
    p.fillPath(shield, red);
    QPen tick(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(tick);
    p.drawPolyline(QPolygonF({QPointF(68, 84), QPointF(81, 98), QPointF(104, 70)}));
}

QImage noticePicture()
{
    QImage image(int(kWidth * kScale), int(kHeight * kScale), QImage::Format_ARGB32_Premultiplied);
    image.fill(kPaper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
    drawShield(p);
    p.setPen(kRed);
    p.setFont(noticeFont(20, true));
    p.drawText(kTitleRect, Qt::AlignLeft | Qt::AlignVCenter, kNoticeTitle);
    p.setPen(kText);
    p.setFont(noticeFont(15, false));
    p.drawText(kBodyRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, kNoticeBody);
    return image;
}

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images");
    const QString path = folder + QStringLiteral("/image_warning@2x.png");
    if (!noticePicture().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
