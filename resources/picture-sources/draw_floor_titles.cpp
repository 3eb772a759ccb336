// Draws the title pictures and the white arrow of the promotion floors' top bands, and the
// app-exclusive mark of the product tiles, into resources/images at two pixels per point ("@2x"). The titles are text in the system font, so
// this is a small Qt program rather than a plain script. Build and run it from the repository:
//
//   g++ -std=c++20 -fPIC resources/picture-sources/draw_floor_titles.cpp -o /tmp/draw_floor_titles \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/draw_floor_titles resources/images

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

constexpr int kScale = 2;

QImage canvas(int widthPt, int heightPt)
{
    QImage image(widthPt * kScale, heightPt * kScale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A bold white title with a small yellow flash mark in front of it.
QImage title(const QString &text, int widthPt)
{
    QImage image = canvas(widthPt, 22);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    QPainterPath flash;
    flash.moveTo(9, 1);
    flash.lineTo(2, 12);
    flash.lineTo(8, 12);
    flash.lineTo(5, 21);
    flash.lineTo(14, 8);
    flash.lineTo(8, 8);
    flash.closeSubpath();
    p.fillPath(flash, QColor(255, 222, 0));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(20, 0, widthPt - 20, 22), Qt::AlignLeft | Qt::AlignVCenter, text);
    return image;
}

// A white chevron pointing right.
QImage arrow()
{
    QImage image = canvas(8, 14);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    QPen pen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.drawPolyline(QPolygonF({QPointF(2, 2), QPointF(6.5, 7), QPointF(2, 12)}));
    return image;
}

// The product tiles' app-exclusive mark: white text on the mall's red, 56 x 18 points.
QImage exclusiveIcon()
{
    QImage image = canvas(56, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    QPainterPath box;
    box.addRoundedRect(QRectF(0, 0, 56, 18), 3, 3);
    p.fillPath(box, QColor(255, 70, 60));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 56, 18), Qt::AlignCenter, QStringLiteral("iPad专享"));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    bool ok = title(QStringLiteral("今日闪价"), 139).save(out + "/ipad_jinrishanjia@2x.png");
    ok = title(QStringLiteral("掌上绝杀"), 139).save(out + "/ipad_zhangshangjuesha@2x.png") && ok;
    ok = arrow().save(out + "/cart_arrow_white@2x.png") && ok;
    ok = exclusiveIcon().save(out + "/zhuanxiang_icon@2x.png") && ok;
    std::printf("%s\n", ok ? "written" : "failed");
    return ok ? 0 : 1;
}
