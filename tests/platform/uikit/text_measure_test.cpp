// The text measurer adds up the advances of Chinese, digits and prices instead of shaping them.
// These tests hold the system font to what that relies on: such texts are exactly as wide as Qt
// shapes and draws them.
#include "platform/uikit/UIFont.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The characters the measurer adds up (a sample of the ideographs), and those it lets stand only
// beside one of them.
QString plainCharacters()
{
    QString s = QStringLiteral(" 0123456789");
    s += QChar(0xa5);
    s += QChar(0xb7);
    for (char16_t c : {0x2018, 0x2019, 0x201c, 0x201d})
        s += QChar(c);
    for (char16_t c = 0x3000; c <= 0x3029; ++c)
        s += QChar(c);
    for (char16_t c = 0xff01; c <= 0xff5e; ++c)
        if (!QChar(c).isLetter())
            s += QChar(c);
    for (char16_t c = 0xffe0; c <= 0xffe6; ++c)
        s += QChar(c);
    for (char16_t c = 0x4e00; c <= 0x9fff; c += 127)
        s += QChar(c);
    s += QChar(0x9fff);
    return s;
}

QString kerningCharacters()
{
    QString s;
    for (char16_t c = 0x21; c < 0x7f; ++c)
        if (c < u'0' || c > u'9')
            s += QChar(c);
    for (char16_t c = 0xff01; c <= 0xff5e; ++c)
        if (QChar(c).isLetter())
            s += QChar(c);
    s += QChar(0x2014);
    return s;
}

struct FontCase {
    const char *name;
    QFont font;
};

QList<FontCase> fontCases()
{
    return {{"regular 14", UIFont::systemFontOfSize(14)}, {"bold 20", UIFont::boldSystemFontOfSize(20)}};
}

TEST(TextMeasureTest, EveryCharacterAddedUpIsAsWideAsShaped)
{
    for (const FontCase &fc : fontCases()) {
        PXTextMeasure::clearCache();
        const QFontMetricsF fm(fc.font);
        int wrong = 0;
        auto check = [&](char16_t c) {
            const QString s(QChar{c});
            if (PXTextMeasure::widthOfText(s, fc.font) != fm.horizontalAdvance(s) && ++wrong <= 5)
                ADD_FAILURE() << fc.name << ": U+" << std::hex << int(c);
        };
        for (char16_t c = 0x4e00; c <= 0x9fff; ++c)
            check(c);
        for (const QString &set : {plainCharacters(), kerningCharacters()})
            for (const QChar ch : set)
                check(ch.unicode());
        EXPECT_EQ(wrong, 0) << fc.name;
    }
}

// Pair kerning is what would make a sum wrong: every pair with a plain character on one side
// must shape to the sum of its two advances.
TEST(TextMeasureTest, NoPairWithAPlainCharacterIsKerned)
{
    const QString plain = plainCharacters();
    const QString kerning = kerningCharacters();
    for (const FontCase &fc : fontCases()) {
        PXTextMeasure::clearCache();
        const QFontMetricsF fm(fc.font);
        int wrong = 0;
        auto check = [&](QChar a, QChar b) {
            const QString s = QString(a) + b;
            if (PXTextMeasure::widthOfText(s, fc.font) != fm.horizontalAdvance(s) && ++wrong <= 5)
                ADD_FAILURE() << fc.name << ": " << s.toStdString();
        };
        for (const QChar a : plain) {
            for (const QChar b : plain)
                check(a, b);
            for (const QChar b : kerning) {
                check(a, b);
                check(b, a);
            }
        }
        EXPECT_EQ(wrong, 0) << fc.name;
    }
}

// Longer runs catch what pairs cannot (lookups over three or more glyphs): random texts of those
// characters, kerning ones never side by side.
TEST(TextMeasureTest, RandomTextsOfTheseCharactersMeasureAsShaped)
{
    const QString plain = plainCharacters();
    const QString kerning = kerningCharacters();
    QRandomGenerator random(20261213);
    for (const FontCase &fc : fontCases()) {
        PXTextMeasure::clearCache();
        const QFontMetricsF fm(fc.font);
        int wrong = 0;
        for (int n = 0; n < 3000; ++n) {
            QString t;
            const int length = 3 + int(random.bounded(10));
            while (t.size() < length) {
                const bool kerns = random.bounded(3) == 0 && (t.isEmpty() || plain.contains(t.back()));
                const QString &from = kerns ? kerning : plain;
                t += from.at(random.bounded(int(from.size())));
            }
            if (PXTextMeasure::widthOfText(t, fc.font) != fm.horizontalAdvance(t) && ++wrong <= 5)
                ADD_FAILURE() << fc.name << ": " << t.toStdString();
        }
        EXPECT_EQ(wrong, 0) << fc.name;
    }
}

// Texts as the mall writes them, and texts the sum must leave to shaping (kerned Latin pairs,
// marks, other scripts, emoji, tabs): each is as wide as shaped, alone and as laid-out lines.
TEST(TextMeasureTest, MixedTextsMeasureAsShaped)
{
    const QStringList texts = {
        QStringLiteral("¥ 368.00~598.00"), QStringLiteral("购买送积分:50"), QStringLiteral("促"),
        QStringLiteral("景德镇手绘青花瓷茶具十件套 礼盒装"), QStringLiteral("买一赠三：茶夹、旅行茶包、杯垫（赠完即止）"),
        QStringLiteral("iPad专享价 ¥ 99.00"), QStringLiteral("AVATAR 阿凡达 T.V. (2009)"), QStringLiteral("“限时”抢购…—"),
        QStringLiteral("Apple iPhone 15 Pro 256GB"), QStringLiteral("café ü ñ"), QStringLiteral("a\u0301 e\u0308"),
        QStringLiteral("مرحبا 你好"), QStringLiteral("ไทย"), QStringLiteral("好\U0001F600物"), QStringLiteral("制\t表"),
        QStringLiteral("〡〢〪〭〫 字"), QStringLiteral("ＡＢＣ１２３！（）"), QStringLiteral("fi ffi fl"),
    };
    for (const FontCase &fc : fontCases()) {
        PXTextMeasure::clearCache();
        const QFontMetricsF fm(fc.font);
        for (const QString &t : texts) {
            EXPECT_EQ(PXTextMeasure::widthOfText(t, fc.font), fm.horizontalAdvance(t)) << fc.name << ": " << t.toStdString();
            const PXTextMeasure::Layout one = PXTextMeasure::layout(t, fc.font, 1000);
            ASSERT_EQ(one.lines.size(), 1) << t.toStdString();
            EXPECT_EQ(one.lines.first().width, fm.horizontalAdvance(t)) << fc.name << ": " << t.toStdString();
            // Wrapped into lines a third as wide: every line measures as shaped.
            const PXTextMeasure::Layout wrapped = PXTextMeasure::layout(t, fc.font, fm.horizontalAdvance(t) / 3);
            for (const PXTextMeasure::Line &line : wrapped.lines)
                EXPECT_EQ(line.width, fm.horizontalAdvance(line.text)) << fc.name << ": " << line.text.toStdString();
        }
    }
}

// Off the GUI thread nothing is kept, and the widths are the same.
TEST(TextMeasureTest, OtherThreadsMeasureTheSame)
{
    const QFont font = UIFont::systemFontOfSize(16);
    const QString text = QStringLiteral("进口橄榄油 1L ¥ 128.00");
    const double here = PXTextMeasure::widthOfText(text, font);
    double there = -1;
    std::unique_ptr<QThread> thread(QThread::create([&] { there = PXTextMeasure::widthOfText(text, font); }));
    thread->start();
    thread->wait();
    EXPECT_EQ(there, here);
    EXPECT_EQ(here, QFontMetricsF(font).horizontalAdvance(text));
}

// Lines drawn from their kept glyphs look exactly as the painter's own shaping draws them: on the
// first drawing, on a later one, under a scaled painter, for Chinese, kerned Latin, shaped and
// truncated texts, in every alignment.
TEST(TextMeasureTest, DrawnLinesLookAsThePainterShapesThem)
{
    struct Case {
        const char *text;
        double width;
        int lines;
        NSTextAlignment alignment;
        double scale;
    };
    const Case cases[] = {
        {"进口橄榄油 1L ¥ 128.00", 300, 1, NSTextAlignment::Left, 1},
        {"AVAWaTo Type, fi ffl — “quotes”", 260, 1, NSTextAlignment::Center, 1},
        {"青花瓷茶具六件套 手工绘制 礼盒装 Tea Set with a rather long English name", 150, 3, NSTextAlignment::Right, 1},
        {"cafe\u0301 naïve שלום مرحبا …", 400, 1, NSTextAlignment::Left, 2},
        {"截断的一行很长很长很长很长很长很长的文字 truncated at the tail", 120, 1, NSTextAlignment::Center, 2},
    };
    for (const FontCase &fc : fontCases()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(fc.name) + " / " + c.text);
            const QString text = QString::fromUtf8(c.text);
            const PXTextMeasure::Layout layout =
                PXTextMeasure::layout(text, fc.font, c.width, NSLineBreakMode::ByTruncatingTail, c.lines);
            const QRectF rect(3.25, 2.5, c.width, 200);
            const QPointF offset(0.5, 0.75);
            auto render = [&](const std::function<void(QPainter &)> &draw) {
                QImage image(int(420 * c.scale), int(220 * c.scale), QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::white);
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing);
                p.setRenderHint(QPainter::TextAntialiasing);
                p.scale(c.scale, c.scale);
                p.setPen(QColor(51, 51, 51));
                draw(p);
                return image;
            };
            const QImage byPainter = render([&](QPainter &p) {
                p.setFont(fc.font);
                const QFontMetricsF fm(fc.font);
                const double extra = (std::ceil(fm.height()) - fm.height()) / 2;
                for (const PXTextMeasure::Line &line : layout.lines) {
                    double x = rect.left();
                    if (c.alignment == NSTextAlignment::Center)
                        x += (rect.width() - line.width) / 2;
                    else if (c.alignment == NSTextAlignment::Right)
                        x += rect.width() - line.width;
                    p.drawText(QPointF(x, rect.top() + line.y + extra + fm.ascent()) + offset, line.text);
                }
            });
            auto drawn = [&](QPainter &p) { PXTextMeasure::drawLines(&p, layout, fc.font, rect, c.alignment, offset); };
            EXPECT_EQ(render(drawn), byPainter) << "first drawing";
            EXPECT_EQ(render(drawn), byPainter) << "from the kept glyphs";
        }
    }
}

} // namespace
