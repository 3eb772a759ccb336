// The text measurer adds up the advances of Chinese, digits and prices instead of shaping them.
// These tests hold the system font to what that relies on: such texts are exactly as wide as Qt
// shapes and draws them.
#include "platform/uikit/UIFont.h"

#include <QFontMetricsF>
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

} // namespace
