/*
 * Checks how a colour attribute object, holding either a character range or a full-range flag, is
 * applied by PXAttributedText. It also checks how PXMLLabel, PXAttrLabel and PXStyleLabel turn
 * text into drawn lines, truncated strings, tap hits on detected ranges or a single text layer.
 * Expected positions are recomputed from PXAttributedText::layout, suggestedSize and PXTextMeasure
 * with the same width and font, so the checks hold whatever metrics the platform font has.
 */
#include "PXDevLib/PXUILib/PXAttrLabel/PXAttrLabel.h"
#include "PXDevLib/PXUILib/PXMLLabel/PXMLLabel.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "support/PXTestSupport.h"

#include "platform/uikit/UIFont.h"

namespace {
QFont font14() { return UIFont::systemFontOfSize(14); }
#define kFont font14()
}

TEST(Widgets2Attachment, RangeOrWholeTextSharedByUses)
{
    auto red = PXAttrObject::color(Qt::red);
    EXPECT_EQ(red->attrRange(), NSRange{});
    EXPECT_FALSE(red->fullRange());
    red->setAttrRange({2, 5});
    EXPECT_EQ(red->attrRange(), (NSRange{2, 5}));
    EXPECT_FALSE(red->fullRange());
    // setTheFullRange returns the object itself, which lets later tests build and pass an
    // attribute in one chained expression.
    EXPECT_EQ(red->setTheFullRange(true), red);
    EXPECT_TRUE(red->fullRange());
    EXPECT_EQ(red->attrRange(), NSRange{});  // one slot: the flag replaced the range
    red->belongToRange({1, 1});
    EXPECT_FALSE(red->fullRange());

    // Two uses of one object share the range set last.
    PXAttributedText a(QStringLiteral("abcdefg"));
    PXAttributedText b(QStringLiteral("abcdefg"));
    red->setTheFullRange(true);
    // Each apply reads the range the object holds at that moment. a got the full range, so its
    // index 0 is red. b got {2, 5}, so its index 0 stays at the black fallback and indices 2
    // through 6, the last of the seven, are red.
    a.apply(red);
    red->setAttrRange({2, 5});
    b.apply(red);
    EXPECT_EQ(a.colorAt(0, Qt::black), QColor(Qt::red));
    EXPECT_EQ(b.colorAt(0, Qt::black), QColor(Qt::black));
    EXPECT_EQ(b.colorAt(2, Qt::black), QColor(Qt::red));
    EXPECT_EQ(b.colorAt(6, Qt::black), QColor(Qt::red));
}

TEST(Widgets2MLLabel, ColoursRangesAndStrikesOneLine)
{
    PXMLLabel label(QRectF(0, 0, 300, 40));
    label.setFont(kFont);
    label.setColor(Qt::gray);
    label.setStrikethrough(true);
    // Range {2, 3} covers indices 2, 3 and 4 of the seven-character price string; characters
    // outside it keep the label colour gray.
    auto red = PXAttrObject::color(Qt::red)->setTheAttrRange({2, 3});
    label.setString(QStringLiteral("￥128.00"), {red});
    const PXAttributedText &t = *label.attrString();
    EXPECT_EQ(t.colorAt(1, Qt::black), QColor(Qt::gray));
    EXPECT_EQ(t.colorAt(2, Qt::black), QColor(Qt::red));
    EXPECT_EQ(t.colorAt(4, Qt::black), QColor(Qt::red));
    EXPECT_EQ(t.colorAt(5, Qt::black), QColor(Qt::gray));
    label.displayIfNeeded();
    ASSERT_EQ(label.drawnLines().size(), 1);
    const auto lines = t.layout(300, kFont);
    const QSizeF S = t.suggestedSize(300, kFont);
    const auto &d = label.drawnLines().first();
    EXPECT_DOUBLE_EQ(d.x, 0);
    // The one line is centred in the 40-point height: the baseline is the ascent plus half the
    // spare height, so a 17-point-tall text gives ascent + 11.5.
    EXPECT_NEAR(d.baseline, lines[0].ascent + (40 - S.height()) / 2, 1e-9);
    EXPECT_TRUE(d.struck);
    // The strike line is drawn at half of (ascent - 6 + descent + leading - 2) above the baseline
    // and ends at the suggested width.
    EXPECT_NEAR(d.strikeY, d.baseline - (lines[0].ascent - 6 + lines[0].descent + lines[0].leading - 2) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(d.strikeEndX, S.width());
    // the full-range flag on the same object afterwards colours the whole text
    red->setFullRange(true);
    label.setString(QStringLiteral("￥128.00"), {red});
    // Index 0 was gray under the range {2, 3}; the re-set string picks up the flag.
    EXPECT_EQ(label.attrString()->colorAt(0, Qt::black), QColor(Qt::red));
}

TEST(Widgets2MLLabel, VisibleStringRange)
{
    const QString s = QStringLiteral("search suggestion text");
    const double full = PXTextMeasure::widthOfText(s, kFont);
    EXPECT_EQ(PXMLLabel::visibleStringRange(s, QRectF(0, 0, full + 1, 20), kFont), s);
    // At half the width the result is the longest prefix whose own width fits, followed by three
    // dots. The dots are not counted against the width, as the two width checks below show.
    const QString cut = PXMLLabel::visibleStringRange(s, QRectF(0, 0, full / 2, 20), kFont);
    ASSERT_TRUE(cut.endsWith("..."));
    const QString prefix = cut.chopped(3);
    EXPECT_TRUE(s.startsWith(prefix));
    EXPECT_LE(PXTextMeasure::widthOfText(prefix, kFont), full / 2);
    EXPECT_GT(PXTextMeasure::widthOfText(s.left(prefix.size() + 1), kFont), full / 2);
    // A 1-point rect still yields the dots alone, while an empty string yields an empty result,
    // not dots.
    EXPECT_EQ(PXMLLabel::visibleStringRange(s, QRectF(0, 0, 1, 20), kFont), "...");
    EXPECT_EQ(PXMLLabel::visibleStringRange(QString(), QRectF(0, 0, 100, 20), kFont), "");
    EXPECT_EQ(PXAttrLabel::visibleStringRange(s, QRectF(0, 0, full / 2, 20), kFont), cut);
}

TEST(Widgets2AttrLabel, DefaultsAndRangeColours)
{
    PXAttrLabel label(QRectF(0, 0, 200, 60));
    EXPECT_EQ(label.textColor(), QColor(50, 50, 50));
    EXPECT_EQ(UIFont::pointSize(label.font()), 12);
    EXPECT_EQ(PXAttrLabel::keyPathsForValuesAffectingDrawingContents(), QStringList({"string", "lineSpacing"}));
    label.setString(QStringLiteral("abcdefg"), {PXAttrObject::color(Qt::red)->setTheAttrRange({2, 5})});
    const PXAttributedText &t = *label.attrString();
    EXPECT_EQ(t.colorAt(1, Qt::black), QColor(50, 50, 50));
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(t.colorAt(i, Qt::black), QColor(Qt::red));
    // other kinds of items are skipped
    label.addAttr({PXAttrObject::other()->setTheFullRange(true)});
    EXPECT_EQ(label.attrString()->colorAt(0, Qt::black), QColor(50, 50, 50));

    // The text "(null)", an empty string and a non-string value are each rejected.
    for (const QVariant &v : {QVariant(QStringLiteral("(null)")), QVariant(QString()), QVariant(12)})
        EXPECT_FALSE(PXAttrLabel::checkStringValid(v));
    EXPECT_TRUE(PXAttrLabel::checkStringValid(QStringLiteral("x")));
}

TEST(Widgets2AttrLabel, RightAlignedLinesEndAtRightInsetAndCountLines)
{
    PXAttrLabel label(QRectF(0, 0, 120, 100));
    label.setFont(kFont);
    label.setEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 5));
    // Alignment 2 right-aligns: each line must end at 115, the 120-point width less the right
    // inset of 5.
    label.setAlignment(2);
    label.setStrikethrough(true);
    label.setString(QStringLiteral("one two three four five six seven"));
    label.displayIfNeeded();
    // The words are expected to wrap to at least three lines, with numberOfLines equal to the
    // count of drawn lines.
    ASSERT_GE(label.numberOfLines(), 3);
    EXPECT_EQ(label.numberOfLines(), label.drawnLines().size());
    for (const auto &d : label.drawnLines()) {
        EXPECT_NEAR(d.x + d.width, 115, 1e-9);
        EXPECT_GT(d.strikeY, d.baseline - 20);
        EXPECT_LT(d.strikeY, d.baseline);
    }
    // lines follow one another downwards, each with its own strike line
    for (int i = 1; i < label.drawnLines().size(); ++i)
        EXPECT_GT(label.drawnLines()[i].strikeY, label.drawnLines()[i - 1].strikeY);
}

TEST(Widgets2AttrLabel, VerticalCentringAndTappableRanges)
{
    PXAttrLabel label(QRectF(0, 0, 300, 100));
    label.setFont(kFont);
    label.setVarticalCenter(true);
    label.setString(QStringLiteral("hello world"));
    label.adddataDetector({6, 5}, 0);
    int taps = 0;
    label.addTarget(nullptr, [&](UIControl *, UIEvent *) { ++taps; }, PXAttrLabel::kTapEvent);
    label.displayIfNeeded();
    ASSERT_EQ(label.drawnLines().size(), 1);
    const auto line = label.attrString()->layout(300, kFont).first();
    EXPECT_NEAR(label.varticalCenterOffset(), (100 - (line.ascent + line.descent)) / 2, 1e-9);

    // Range {6, 5} is "world". This point lies 2 points above the baseline and one point before
    // the end of "hello w", so it falls on the w.
    const double y = label.drawnLines().first().baseline - 2;
    const double xWorld = PXTextMeasure::widthOfText(QStringLiteral("hello w"), kFont) - 1;
    label.handleTapAt(QPointF(3, y));  // on "h": outside every range
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(label.clickedDetectedData(), "");
    label.handleTapAt(QPointF(xWorld, y));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(label.clickedDetectedData(), "world");
    // At y 2 the point is above the vertically centred line, so no character is hit and the count
    // stays 1.
    label.handleTapAt(QPointF(xWorld, 2));  // above the text
    EXPECT_EQ(taps, 1);
    // setdataDetector replaces the earlier range instead of adding one.
    label.setdataDetector({0, 5}, 1);
    EXPECT_EQ(label.dataDetectores().size(), 1);
}

TEST(Widgets2StyleLabel, RunsCentredInOneLayer)
{
    PXStyleLabel label(QRectF(0, 0, 300, 40));
    label.setTextAlignment(1);  // only stored: no layer yet
    EXPECT_FALSE(label.textLayer());
    const QVariantList runs = {
        QVariantMap{{"text", "price "}, {"color", QColor(Qt::gray)}, {"font", kFont}},
        QVariantMap{{"text", "￥99"}, {"color", QColor(Qt::red)}, {"font", kFont}},
        QVariantMap{{"text", " now"}, {"font", kFont}},
    };
    label.setTextParams(runs);
    auto layer = label.textLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->superlayer(), label.layer());
    EXPECT_EQ(label.text(), "price ￥99 now");
    // The layer holds the runs drawn side by side, blanks between them included, so no
    // glyph of the last run is clipped; each run's advance is rounded up to a whole point.
    const double whole = PXTextMeasure::widthOfText(label.text(), kFont);
    const double h = UIFont::lineHeight(kFont);
    const QRectF f = layer->frame();
    EXPECT_GE(f.width(), whole - 0.01);
    EXPECT_LT(f.width(), whole + 3);
    EXPECT_NEAR(f.height(), h, 1e-9);
    // Alignment 1 centres the layer in the width; its height is one line height, centred in the
    // 40-point height.
    EXPECT_NEAR(f.x(), (300 - f.width()) / 2, 1e-9);
    EXPECT_NEAR(f.y(), (40 - h) / 2, 1e-9);
    ASSERT_EQ(layer->attributedString().size(), 3);
    EXPECT_EQ(layer->attributedString()[1].color, QColor(Qt::red));

    // A new alignment builds a new layer and detaches the old one; alignment 2 puts it flush with
    // the right edge.
    label.setTextAlignment(2);
    EXPECT_NE(label.textLayer(), layer);
    EXPECT_EQ(layer->superlayer(), nullptr);  // one layer at a time
    EXPECT_NEAR(label.textLayer()->frame().x(), 300 - f.width(), 1e-9);
    // An alignment value of 7 gives the new layer an empty frame.
    label.setTextAlignment(7);
    EXPECT_EQ(label.textLayer()->frame(), QRectF());

    auto last = label.textLayer();
    label.setTextParams({});
    EXPECT_EQ(last->superlayer(), nullptr);
    EXPECT_TRUE(label.layer()->sublayers().empty() || std::none_of(label.layer()->sublayers().begin(),
        label.layer()->sublayers().end(), [&](const auto &l) { return l == last; }));
}
