/*
 * Tests HYHelper: where a strike line or an underscore label lands under a price label for each
 * alignment, text height and width measuring, MD5, Base64 and AES coders, reverse numeric string
 * comparison and number parsing, folder paths, reachability, upright image redrawing, and alerts
 * including a blocking modal that returns the tapped button. The AES key is read from settings
 * written through env(), which PXTestCase supplies. The reachability test forces a status and then
 * clears it, so later tests see the real one.
 */
#include "PXDevLib/PXFuncLib/HYHelper/HYHelper.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <QFontMetricsF>
#include <QTimer>

#include <algorithm>

// Adds nothing to PXTestCase; the tests use its env() for settings.
class HelpersHYHelperTest : public PXTestCase
{
};

TEST_F(HelpersHYHelperTest, StrikeLineFollowsTheLabelAlignment)
{
    const QFont font = UIFont::systemFontOfSize(14);
    UILabel label(QRectF(100, 40, 200, 20));
    label.setFont(font);
    label.setText(QStringLiteral("¥12.50"));
    const double w = HYHelper::textWidth(label.text(), 20, font);
    // These bounds keep the text inside the 200 wide label, so each alignment case gives a
    // distinct x.
    ASSERT_GT(w, 10);
    ASSERT_LT(w, 200);

    UIView line;
    // Starts hidden, so the check after the loop shows that the helper makes the line visible.
    line.setHidden(true);
    struct Case {
        NSTextAlignment alignment;
        double x;
    } cases[] = {{NSTextAlignment::Left, 99},
                 {NSTextAlignment::Right, 100 + 200 - (w + 2) + 1},
                 {NSTextAlignment::Center, 100 + 100 - (w + 2) * 0.5},
                 {NSTextAlignment::Justified, 99}};
    for (const Case &c : cases) {
        label.setTextAlignment(c.alignment);
        HYHelper::displayImageViewDeleteLine(&line, &label);
        EXPECT_DOUBLE_EQ(line.frame().x(), c.x) << int(c.alignment);
        // 50 is the label's top, 40, plus half its height of 20.
        EXPECT_DOUBLE_EQ(line.frame().y(), 50);
        EXPECT_DOUBLE_EQ(line.frame().width(), w + 2);
        EXPECT_DOUBLE_EQ(line.frame().height(), 1);
    }
    EXPECT_FALSE(line.isHidden());
    // Only the red part, 150, is checked.
    EXPECT_EQ(line.backgroundColor().red(), 150);

    // Text wider than a right-aligned label: as wide as the label + 2, ending 1 past its edge.
    label.setText(QStringLiteral("¥123456789012345678901234567890.00"));
    label.setTextAlignment(NSTextAlignment::Right);
    HYHelper::displayImageViewDeleteLine(&line, &label);
    // The width is capped at the label width, 200 + 2.
    EXPECT_DOUBLE_EQ(line.frame().width(), 202);
    EXPECT_DOUBLE_EQ(line.frame().right(), 301);
}

TEST_F(HelpersHYHelperTest, UnderscoreLineAndTextSizes)
{
    UILabel price(QRectF(10, 10, 120, 20));
    price.setFont(UIFont::systemFontOfSize(12));
    price.setText(QStringLiteral("¥12.50"));
    price.setTextAlignment(NSTextAlignment::Right);
    UILabel line;
    HYHelper::displayLabelDeleteLine(&line, &price);
    // There is one underscore per character of "¥12.50", which has six characters.
    EXPECT_EQ(line.text(), QStringLiteral("______"));
    EXPECT_EQ(line.font(), price.font());
    // With right alignment, the underscore label ends at the price label's right edge: 10 + 120 =
    // 130.
    EXPECT_NEAR(line.frame().right(), 130, 0.01);

    price.setText(QString());
    HYHelper::displayLabelDeleteLine(&line, &price);
    // An empty price gives an empty underscore text.
    EXPECT_EQ(line.text(), QString());

    const QFont font = UIFont::systemFontOfSize(15);
    const QString text = QStringLiteral("一段需要换行的很长很长很长的说明文字，一段需要换行的很长很长很长的说明文字");
    const double oneLine = HYHelper::textHeight(QStringLiteral("短"), 300, font);
    const double wrapped = HYHelper::textHeight(text, 100, font);
    EXPECT_GT(oneLine, 0);
    // The same text wrapped into width 100 must be at least three single lines high.
    EXPECT_GE(wrapped, oneLine * 3);
    EXPECT_GT(HYHelper::textWidth(text, 20, font), 300);  // never wraps
    // An empty string measures 0 wide.
    EXPECT_EQ(HYHelper::textWidth(QString(), 20, font), 0);

    UITextView tv(QRectF(0, 0, 116, 100));
    tv.setFont(font);
    // A text view 116 wide measures its text in 116 - 16 = 100 and adds 16 to the height.
    EXPECT_DOUBLE_EQ(HYHelper::heightForTextView(&tv, text), HYHelper::textHeight(text, 100, font) + 16);
}

TEST_F(HelpersHYHelperTest, DigestsAndCoders)
{
    // These give the same digest of "abc" three ways: lowercase hex, uppercase hex, and raw bytes
    // whose hex matches.
    EXPECT_EQ(HYHelper::encodeByMD5StringWithString(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(HYHelper::md5(QStringLiteral("abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(HYHelper::encodeByMD5DataWithString(QStringLiteral("abc")).toHex(), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
    // Digest stops at the first zero character.
    EXPECT_EQ(HYHelper::md5(QStringLiteral("abc") + QChar(0) + QStringLiteral("def")), HYHelper::md5(QStringLiteral("abc")));

    EXPECT_EQ(HYHelper::encodeByBase64StringWithString(QStringLiteral("abc")), QStringLiteral("YWJj"));
    EXPECT_EQ(HYHelper::encodeByBase64StringWithData(QByteArray("ab")), QStringLiteral("YWI="));
    EXPECT_EQ(HYHelper::decodeByBase64StringWithString(QStringLiteral("5Lit5paH")), QStringLiteral("中文"));
    EXPECT_EQ(HYHelper::decodeByBase64StringWithData(QByteArray("YWJj")), QStringLiteral("abc"));
    EXPECT_EQ(HYHelper::decodeByBase64DataWithData(QByteArray("YWI=")), QByteArray("ab"));
    // Input that is not Base64 gives an empty result.
    EXPECT_TRUE(HYHelper::decodeByBase64DataWithString(QStringLiteral("@@@")).isEmpty());

    // AES: the key text comes from the settings; round trips, a wrong key does not read.
    env().setSetting(QStringLiteral("hyhelper_aes_key"), QStringLiteral("test-key-text"));
    EXPECT_EQ(HYHelper::aesKeyText(), QStringLiteral("test-key-text"));
    const QString secret = QStringLiteral("卡号 6222 0000");
    const QString sealed = HYHelper::encodeByAES128StringWithString(secret);
    EXPECT_NE(sealed, HYHelper::encodeByAES128StringWithString(secret));  // fresh IV each time
    EXPECT_EQ(HYHelper::decodeByAES128StringWithString(sealed), secret);
    // Passing the same key explicitly decodes just as the stored key does.
    EXPECT_EQ(HYHelper::decodeByAES128StringWithString(sealed, QStringLiteral("test-key-text")), secret);
    EXPECT_NE(HYHelper::decodeByAES128StringWithString(sealed, QStringLiteral("other key")), secret);
    // Text that the encoder did not produce decodes to a null string.
    EXPECT_TRUE(HYHelper::decodeByAES128StringWithString(QStringLiteral("YWJj")).isNull());
}

TEST_F(HelpersHYHelperTest, NumberTextsPathsAndReachability)
{
    QStringList numbers{QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("9999+")};
    // A negative comparison places a before b, and the order is reversed, so larger numbers come
    // first; "9999+" leads.
    std::sort(numbers.begin(), numbers.end(),
              [](const QString &a, const QString &b) { return caseInsensitiveCompareNumberReverse(a, b) < 0; });
    EXPECT_EQ(numbers, (QStringList{"9999+", "10", "9", "2"}));
    // A leading zero does not change the value: "7" and "07" compare equal.
    EXPECT_EQ(caseInsensitiveCompareNumberReverse(QStringLiteral("7"), QStringLiteral("07")), 0);
    // Comma separators are skipped when parsing.
    EXPECT_FLOAT_EQ(HYfloatValue(QStringLiteral("1,234.5")), 1234.5f);
    // Text with no number gives 0.
    EXPECT_FLOAT_EQ(HYfloatValue(QStringLiteral("abc")), 0.0f);

    EXPECT_EQ(HYHelper::pathDocumentsSearch(), PXPaths::documentsDirectory());
    EXPECT_EQ(HYHelper::pathDocumentsHome(), PXPaths::dataRoot() + "/Documents");

    // The forced status replaces the real one until clearForcedStatus; WWAN counts as reachable.
    PXReachability::shared()->setForcedStatus(PXReachability::NotReachable);
    EXPECT_FALSE(HYHelper::networkReachable());
    PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWWAN);
    EXPECT_TRUE(HYHelper::networkReachable());
    PXReachability::shared()->clearForcedStatus();
}

TEST_F(HelpersHYHelperTest, ImagesAreRedrawnUpright)
{
    // 2 x 1 pixels: red on the left, blue on the right.
    QImage img(2, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(1, 0, qRgb(0, 0, 255));

    // Up keeps red on the left and scales to the requested 4 x 2.
    const QImage up = HYHelper::imageScaleRotate(img, UIImageOrientation::Up, 4, 2);
    EXPECT_EQ(up.size(), QSize(4, 2));
    EXPECT_GT(qRed(up.pixel(0, 0)), 200);
    const QImage mirrored = HYHelper::imageScaleRotate(img, UIImageOrientation::UpMirrored, 4, 2);
    // UpMirrored flips sideways, so blue moves to the left.
    EXPECT_GT(qBlue(mirrored.pixel(0, 0)), 200);
    const QImage down = HYHelper::imageScaleRotate(img, UIImageOrientation::Down, 4, 2);
    // Down turns the image half way, which also puts blue at the left of its only row.
    EXPECT_GT(qBlue(down.pixel(0, 0)), 200);
    // Quarter turns stand the picture up: red on top for Right, at the bottom for Left.
    const QImage right = HYHelper::imageScaleRotate(img, UIImageOrientation::Right, 4, 2);
    // Quarter turns swap the sides, so the result is 2 x 4.
    EXPECT_EQ(right.size(), QSize(2, 4));
    EXPECT_GT(qRed(right.pixel(0, 0)), 200);
    const QImage left = HYHelper::imageScaleRotate(img, UIImageOrientation::Left, 4, 2);
    EXPECT_GT(qBlue(left.pixel(0, 0)), 200);
    EXPECT_TRUE(HYHelper::imageScaleRotate(QImage(), UIImageOrientation::Up, 4, 2).isNull());
}

TEST_F(HelpersHYHelperTest, AlertsShowAndTheBlockingAlertAnswersTheTappedButton)
{
    auto window = pxui::makeWindow();
    // Alerts already shown are counted first, so only this test's alerts are compared.
    const int before = UIAlertView::visibleAlerts().size();
    HYHelper::ShowAllert(QStringLiteral("提示"), QString());
    HYHelper::ShowAllert(QString(), QStringLiteral("m"));
    // An empty message or an empty title shows no alert.
    EXPECT_EQ(UIAlertView::visibleAlerts().size(), before);
    HYHelper::ShowAllert(QStringLiteral("提示"), QStringLiteral("内容"));
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), before + 1);
    UIAlertView *shown = UIAlertView::visibleAlerts().last();
    EXPECT_EQ(shown->numberOfButtons(), 1);
    EXPECT_EQ(shown->buttonTitleAtIndex(0), QStringLiteral("确定"));
    // Dismissed with button 0 and no animation, so it does not stay in the visible list.
    shown->dismissWithClickedButtonIndex(0, false);

    // Each round checks that the returned index equals the button that was tapped, first 1 and
    // then 0.
    for (int tapped : {1, 0}) {
        int timerTicks = 0;
        QTimer ticker;
        // The button is tapped from the fifth tick, so the answer itself proves that the nested
        // loop kept handling timer events, however slowly the machine runs.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (++timerTicks != 5)
                return;
            const auto alerts = UIAlertView::visibleAlerts();
            ASSERT_FALSE(alerts.isEmpty());
            alerts.last()->buttonAtIndex(tapped)->sendActionsForControlEvents(UIControlEventTouchUpInside);
        });
        ticker.start(5);
        // This call does not return until a button is tapped; the timer's tap on the fifth tick is
        // what ends it.
        const unsigned index = UIAlertViewModal::alertViewWithTitle(QStringLiteral("T"), QStringLiteral("M"),
                                                                    QStringLiteral("取消"), QStringLiteral("好"));
        EXPECT_EQ(index, unsigned(tapped));
        EXPECT_GE(timerTicks, 5);
    }
    // Runs the event loop for 400 ms before the window goes out of scope.
    pxui::runFor(400);
}
