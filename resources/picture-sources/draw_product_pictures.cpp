// Draws the product page's pictures into resources/images at two pixels per point ("@2x"): the
// back and close buttons, the tool bar's share, wish-list and detail buttons, the detail
// overlay's close and back-to-top buttons, the row arrow, the strip edge masks, the promotion
// badges and the share panel's two microblog marks. Badges carry text in the system font, so
// this is a small Qt program. Build and run it from the repository:
//
//   g++ -std=c++20 -fPIC resources/picture-sources/draw_product_pictures.cpp -o /tmp/draw_product_pictures \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/draw_product_pictures resources/images

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// Every picture is drawn in points and the painter is scaled by this factor, so a 40-point button
// becomes an 80-pixel image, which is what the "@2x" suffix that main appends to each file name
// promises.
constexpr int kScale = 2;
const QColor kRed(255, 70, 60);
const QColor kDark(80, 80, 80);
const QColor kGrey(150, 150, 150);

// Makes a transparent canvas of w × h points at kScale pixels per point, turns on antialiasing and
// scales the painter before handing it to the callback. The callback therefore draws in point
// coordinates and never sees pixels.
QImage draw(int w, int h, const std::function<void(QPainter &)> &paint)
{
    QImage image(w * kScale, h * kScale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    paint(p);
    return image;
}

// Round caps and joins make the ends of the short strokes in these glyphs look rounded instead of
// cut square.
QPen pen(const QColor &c, double w)
{
    QPen out(c, w);
    out.setCapStyle(Qt::RoundCap);
    out.setJoinStyle(Qt::RoundJoin);
    return out;
}

// A 40-point canvas holding a white disc, 31 points across with a 1-point light grey outline,
// centred at (20, 20) because 4.5 + 31 / 2 = 20. The glyph is drawn after the disc so it lies on
// top, and it inherits the outline pen unless it sets its own.
QImage roundButton(const std::function<void(QPainter &)> &glyph)
{
    return draw(40, 40, [&](QPainter &p) {
        p.setPen(pen(QColor(200, 200, 200), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(4.5, 4.5, 31, 31));
        glyph(p);
    });
}

// Two mirrored cubic curves start and end at the bottom tip (cx, cy + 0.55·s) and meet at the dip
// (cx, cy − 0.35·s). For favoriteGlyph's call (30, 24, 13) the tip lies at y 31.15, the dip at y
// 19.45, and the outer control points at x 15.7 and 44.3.
QPainterPath heart(double cx, double cy, double s)
{
    QPainterPath path;
    path.moveTo(cx, cy + 0.55 * s);
    path.cubicTo(cx - 1.1 * s, cy - 0.1 * s, cx - 0.55 * s, cy - 0.85 * s, cx, cy - 0.35 * s);
    path.cubicTo(cx + 0.55 * s, cy - 0.85 * s, cx + 1.1 * s, cy - 0.1 * s, cx, cy + 0.55 * s);
    return path;
}

// A 60-point square with the glyph in the upper part and the caption centred in a 16-point band
// starting at y 40. Glyph and caption use the same colour, so the grey and red variants differ
// only in the colour passed in.
QImage toolButton(const QString &caption, const QColor &colour, const std::function<void(QPainter &, const QColor &)> &glyph)
{
    return draw(60, 60, [&](QPainter &p) {
        glyph(p, colour);
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRectF(0, 40, 60, 16), Qt::AlignCenter, caption);
    });
}

// The two lines are drawn first and without a brush, so the filled dots painted afterwards cover
// the line ends. The dots have radius 4 and sit at (22, 23), (37, 14) and (37, 32).
void shareGlyph(QPainter &p, const QColor &c)
{
    p.setPen(pen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(23, 22), QPointF(36, 15));
    p.drawLine(QPointF(23, 24), QPointF(36, 31));
    p.setBrush(c);
    p.drawEllipse(QPointF(22, 23), 4, 4);
    p.drawEllipse(QPointF(37, 14), 4, 4);
    p.drawEllipse(QPointF(37, 32), 4, 4);
}

// The selected state fills the heart with the stroke colour; otherwise only its outline is drawn.
void favoriteGlyph(QPainter &p, const QColor &c, bool filled)
{
    p.setPen(pen(c, 2));
    p.setBrush(filled ? QBrush(c) : QBrush(Qt::NoBrush));
    p.drawPath(heart(30, 24, 13));
}

// An outlined page of 20 × 26 points with three rules at y 18, 24 and 30.
void detailGlyph(QPainter &p, const QColor &c)
{
    p.setPen(pen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(20, 10, 20, 26), 2, 2);
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(25, 18 + 6 * i), QPointF(35, 18 + 6 * i));
}

// The 1-point outline is always red, whatever fill and ink are passed. It is offset by half a
// point so the stroke stays inside the 74 × 22 canvas.
QImage badge(const QString &text, const QColor &fill, const QColor &ink)
{
    return draw(74, 22, [&](QPainter &p) {
        p.setPen(pen(kRed, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0.5, 0.5, 73, 21), 3, 3);
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(12);
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QRectF(0, 0, 74, 22), Qt::AlignCenter, text);
    });
}

// One near-white colour whose alpha runs from 255 to 0 across the 25 points (left mask) or from 0
// to 255 (right mask). Only the transparency changes, so the strip fades into the background at
// that edge.
QImage mask(bool left)
{
    return draw(25, 150, [&](QPainter &p) {
        QLinearGradient g(0, 0, 25, 0);
        const QColor solid(250, 250, 250, 255);
        const QColor clear(250, 250, 250, 0);
        g.setColorAt(0, left ? solid : clear);
        g.setColorAt(1, left ? clear : solid);
        p.fillRect(QRectF(0, 0, 25, 150), g);
    });
}

// A solid disc 34 points across with one bold white character centred on it.
QImage microblog(const QColor &colour, const QString &mark)
{
    return draw(36, 36, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(1, 1, 34, 34));
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(16);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 36, 36), Qt::AlignCenter, mark);
    });
}

} // namespace

// The output folder is the first argument, or the current directory when none is given. The exit
// code is 1 if any save failed.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = (argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".")) + QLatin1Char('/');
    bool ok = true;
    // ok sits after && so that every save is still attempted after a failure, instead of being
    // skipped by short-circuit evaluation.
    auto save = [&](const QImage &image, const QString &name) { ok = image.save(out + name + QStringLiteral("@2x.png")) && ok; };

    // A left-pointing chevron whose tip at (15.5, 20) lies on the disc's horizontal centre line.
    save(roundButton([](QPainter &p) {
             p.setPen(pen(kDark, 2.2));
             p.drawLine(QPointF(22.5, 13), QPointF(15.5, 20));
             p.drawLine(QPointF(15.5, 20), QPointF(22.5, 27));
         }), QStringLiteral("btn_back"));
    // The cross runs from 14.5 to 25.5 on both axes, symmetric about the disc's centre at 20.
    save(roundButton([](QPainter &p) {
             p.setPen(pen(kDark, 2.2));
             p.drawLine(QPointF(14.5, 14.5), QPointF(25.5, 25.5));
             p.drawLine(QPointF(25.5, 14.5), QPointF(14.5, 25.5));
         }), QStringLiteral("btn_close"));
    save(toolButton(QStringLiteral("分享"), kGrey, shareGlyph), QStringLiteral("prod_share"));
    save(toolButton(QStringLiteral("分享"), kRed, shareGlyph), QStringLiteral("prod_share_sel"));
    save(toolButton(QStringLiteral("收藏"), kGrey, [](QPainter &p, const QColor &c) { favoriteGlyph(p, c, false); }),
         QStringLiteral("prod_favorite"));
    save(toolButton(QStringLiteral("已收藏"), kRed, [](QPainter &p, const QColor &c) { favoriteGlyph(p, c, true); }),
         QStringLiteral("prod_favorite_sel"));
    save(toolButton(QStringLiteral("详情"), kGrey, detailGlyph), QStringLiteral("prod_webdetail"));
    // Drawn with draw rather than roundButton, so there is no grey outline, only a black disc at
    // alpha 140 of 255 with a white cross.
    save(draw(60, 60, [](QPainter &p) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0, 0, 0, 140));
             p.drawEllipse(QRectF(8, 8, 44, 44));
             p.setPen(pen(Qt::white, 2.5));
             p.drawLine(QPointF(22, 22), QPointF(38, 38));
             p.drawLine(QPointF(38, 22), QPointF(22, 38));
         }), QStringLiteral("prod_webdetail_close"));
    // A bar at y 22 above an upward arrow whose tip is at (30, 26).
    save(draw(60, 60, [](QPainter &p) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0, 0, 0, 140));
             p.drawEllipse(QRectF(8, 8, 44, 44));
             p.setPen(pen(Qt::white, 2.5));
             p.drawLine(QPointF(22, 22), QPointF(38, 22));
             p.drawLine(QPointF(30, 26), QPointF(30, 40));
             p.drawLine(QPointF(24, 32), QPointF(30, 26));
             p.drawLine(QPointF(36, 32), QPointF(30, 26));
         }), QStringLiteral("prod_webdetail_top"));
    save(draw(7, 13, [](QPainter &p) {
             p.setPen(pen(QColor(170, 170, 170), 1.5));
             p.drawLine(QPointF(1, 1), QPointF(6, 6.5));
             p.drawLine(QPointF(6, 6.5), QPointF(1, 12));
         }), QStringLiteral("arrow_right"));
    save(mask(true), QStringLiteral("left_mask"));
    save(mask(false), QStringLiteral("right_mask"));
    // Each badge is saved as "ipad_Promo_<type>@2x.png" with the type text used verbatim. Types 2
    // and 15 carry the same text, yet each still gets its own file.
    const struct {
        const char *type;
        const char *text;
    } badges[] = {{"1", "直降"}, {"2", "满减"}, {"3", "满赠"}, {"4", "折扣"}, {"5", "多买优惠"}, {"7", "包邮"},
                  {"9", "限时抢购"}, {"10", "返券"}, {"15", "满减"}, {"28", "换购"}, {"30", "买赠"}, {"35", "店铺满减"},
                  {"208", "清仓特卖"}};
    // The texts are UTF-8 literals, so they are read with fromUtf8.
    for (const auto &b : badges)
        save(badge(QString::fromUtf8(b.text), Qt::white, kRed), QStringLiteral("ipad_Promo_%1").arg(QLatin1String(b.type)));
    save(microblog(QColor(230, 22, 45), QStringLiteral("微")), QStringLiteral("sina_weibo"));
    save(microblog(QColor(40, 130, 220), QStringLiteral("腾")), QStringLiteral("ten_weibo"));
    return ok ? 0 : 1;
}
