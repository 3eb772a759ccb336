/*
 * Exercises UIFactory's static helpers and a few small views, each called directly and checked by
 * its returned value, frame, colour or file path. Covered are query-string lookup, image saving
 * that never overwrites, label, button and line builders, strike-line geometry from PXLabelLines
 * and StrikeThroughLabel, the error HUD, and empty base views. The tests share no state beyond the
 * temporary folders and the host views they create.
 */
#include "PXDevLib/PXUILib/PXBaseViewController/PXBaseUIViewController.h"
#include "PXDevLib/PXUILib/PXStrikeLabel/PXStrikeLabel.h"
#include "PXDevLib/PXUILib/PXTiledBgView/PXTiledBgView.h"
#include "PXDevLib/PXUILib/UIFactory/UIFactory.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/PXPaths.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using Widgets2Factory = PXTestCase;

TEST_F(Widgets2Factory, ValueForKeyOfURL)
{
    // The query repeats key a, has c with no '=' and a percent-encoded d.
    const QString url = QStringLiteral("http://m.example.com/p?a=1&b=2&c&a=9&d=%E4%B8%AD");
    struct Case { QString key; QString value; bool found; };
    // The first a wins (1, not 9); c with no '=' counts as not found; d comes back still encoded.
    const Case cases[] = {{"b", "2", true}, {"c", "", false}, {"a", "1", true}, {"d", "%E4%B8%AD", true}, {"z", "", false}};
    for (const Case &c : cases) {
        const QString v = UIFactory::valueForKey(c.key, url);
        // A null result means not found, which the test keeps apart from a found empty value.
        EXPECT_EQ(v.isNull(), !c.found) << c.key.toStdString();
        EXPECT_EQ(v, c.value);
    }
    // A URL without a query and an empty key both give null.
    EXPECT_TRUE(UIFactory::valueForKey("a", "http://m.example.com/p").isNull());
    EXPECT_TRUE(UIFactory::valueForKey("", url).isNull());
}

TEST_F(Widgets2Factory, SaveImageNeverOverwrites)
{
    QTemporaryDir dir;
    // The nested folder does not exist yet; saveImage creates it, since the saved file is read
    // back below.
    const QString folder = dir.path() + "/deep/er";
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    QImage(4, 4, QImage::Format_ARGB32).save(&buf, "PNG");
    // Repeated saves of the same PNG bytes get _2 and _3 suffixes instead of replacing image.png.
    EXPECT_EQ(UIFactory::saveImage(png, folder), folder + "/image.png");
    EXPECT_EQ(UIFactory::saveImage(png, folder), folder + "/image_2.png");
    EXPECT_EQ(UIFactory::saveImage(png, folder), folder + "/image_3.png");
    // Bytes that are not a PNG, saved under a given name, get the .jpg extension.
    EXPECT_EQ(UIFactory::saveImage("not a picture", folder, "note"), folder + "/note.jpg");
    QFile f(folder + "/image_3.png");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds exactly the bytes passed in, not a re-encoded image.
    EXPECT_EQ(f.readAll(), png);
    // a name never leads out of the folder
    EXPECT_EQ(UIFactory::saveImage("x", folder, "../../escape"), folder + "/escape.jpg");

    // Feedback images go under the documents folder's feedbackImage, and deleteFeedbackImagePath
    // removes that whole folder.
    const QString saved = UIFactory::savefeedbackImage(png);
    EXPECT_TRUE(saved.startsWith(PXPaths::documentsDirectory() + "/feedbackImage/"));
    UIFactory::deleteFeedbackImagePath();
    EXPECT_FALSE(QDir(UIFactory::feedbackImageFolder()).exists());
}

TEST_F(Widgets2Factory, LabelsButtonsAndLines)
{
    // An invalid colour falls back to (100,100,100); the argument 5 gives centred text and 2 gives
    // right-aligned.
    std::unique_ptr<UILabel> centred(UIFactory::commonUILabelWithTitle("x", QRectF(0, 0, 50, 20), QColor(), 5, QFont()));
    EXPECT_EQ(centred->textAlignment(), NSTextAlignment::Center);
    EXPECT_EQ(centred->textColor(), QColor(100, 100, 100));
    std::unique_ptr<UILabel> right(UIFactory::commonUILabelWithTitle("x", QRectF(), Qt::red, 2, QFont()));
    EXPECT_EQ(right->textAlignment(), NSTextAlignment::Right);

    UIView host(QRectF(0, 0, 320, 80));
    // Lines are full width and 2 high, ending at the given y: -1 means the bottom (80-2=78), 40
    // gives 38, and 0 stays at 0 rather than -2.
    EXPECT_EQ(UIFactory::addLine(&host, -1)->frame(), QRectF(0, 78, 320, 2));
    EXPECT_EQ(UIFactory::addLine(&host, 40)->frame(), QRectF(0, 38, 320, 2));
    EXPECT_EQ(UIFactory::addLine(&host, 0)->frame(), QRectF(0, 0, 320, 2));

    int taps = 0;
    QObject target;
    std::unique_ptr<UIButton> orange(UIFactory::getOrangeButtonWithTarget(
        &target, [&](UIControl *, UIEvent *) { ++taps; }, QPointF(10, 20), "OK"));
    // The orange button is its bold 14-point text width plus 20 wide and 29 high, placed at the
    // given origin.
    const double w = PXTextMeasure::sizeOfText("OK", UIFont::boldSystemFontOfSize(14), 320).width();
    EXPECT_EQ(orange->frame(), QRectF(10, 20, w + 20, 29));
    EXPECT_FALSE(orange->backgroundImageForState(UIControlStateNormal).isNull());
    // Sending touch-up-inside runs the target lambda exactly once.
    orange->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(taps, 1);
    std::unique_ptr<UIButton> normal(UIFactory::getNormalButtonWithTarget(nullptr, {}, QPointF(), "取消"));
    EXPECT_DOUBLE_EQ(normal->frame().height(), 30);
    // An empty string measures 0 high, and three lines measure taller than one.
    EXPECT_EQ(UIFactory::GetTextViewHeightForString("", UIFont::systemFontOfSize(12), 100), 0.f);
    EXPECT_GT(UIFactory::GetTextViewHeightForString("a\nb\nc", UIFont::systemFontOfSize(12), 100),
              UIFactory::GetTextViewHeightForString("a", UIFont::systemFontOfSize(12), 100));
}

TEST_F(Widgets2Factory, StrikeAndSpecialLineGeometry)
{
    // With width 100, height 20 and text width 40, the strike is 1 high at y 10: centred x is
    // (100-40)/2=30, right is 100-40=60, left is 0.
    EXPECT_EQ(PXLabelLines::strikeRect(100, 20, 40, NSTextAlignment::Center), QRectF(30, 10, 40, 1));
    EXPECT_EQ(PXLabelLines::strikeRect(100, 20, 40, NSTextAlignment::Right), QRectF(60, 10, 40, 1));
    EXPECT_EQ(PXLabelLines::strikeRect(100, 20, 40, NSTextAlignment::Left), QRectF(0, 10, 40, 1));
    // Special lines leave a gap of 5 beside the text and take the given thickness: centred gives
    // 0..25 and 75..100, right gives 0..55 and left gives 45..100.
    EXPECT_EQ(PXLabelLines::specialLines(100, 20, 40, 1, NSTextAlignment::Center),
              QList<QRectF>({QRectF(0, 10, 25, 1), QRectF(75, 10, 25, 1)}));
    EXPECT_EQ(PXLabelLines::specialLines(100, 20, 40, 2, NSTextAlignment::Right), QList<QRectF>({QRectF(0, 10, 55, 2)}));
    EXPECT_EQ(PXLabelLines::specialLines(100, 20, 40, 2, NSTextAlignment::Left), QList<QRectF>({QRectF(45, 10, 55, 2)}));

    StrikeThroughLabel label(QRectF(0, 0, 100, 20));
    label.setText("￥99");
    label.setTextAlignment(NSTextAlignment::Center);
    label.setStrikeThroughEnabled(true);
    EXPECT_EQ(label.text(), "￥99");
    // Drawing records lastStrikeRect, whose width equals the measured width of the text.
    label.displayIfNeeded();
    const double t = PXTextMeasure::widthOfText("￥99", label.font());
    EXPECT_NEAR(label.lastStrikeRect().width(), t, 1e-9);
    EXPECT_FALSE(label.lastStrikeRect().isEmpty());
}

TEST_F(Widgets2Factory, ShowErrorMsgUsesOneHudThatHidesItself)
{
    auto w = pxui::makeWindow();
    auto *host = new UIView(QRectF(0, 0, 400, 300));
    w->addSubview(host);
    // A second message on the same host reuses the single HUD and relabels it, even with empty
    // text; the HUD then removes itself within six seconds.
    UIFactory::showErrorMsg("网络不给力", host);
    MBProgressHUD *hud = MBProgressHUD::HUDForView(host);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "网络不给力");
    UIFactory::showErrorMsg("", host);
    EXPECT_EQ(MBProgressHUD::allHUDsForView(host).size(), 1);
    EXPECT_EQ(hud->labelText(), "");
    EXPECT_TRUE(pxui::runUntil([&] { return MBProgressHUD::HUDForView(host) == nullptr; }, 6000));
}

TEST_F(Widgets2Factory, EmptyBases)
{
    // The base table controller has a table view but reports zero sections.
    PXBaseTableViewController c;
    UITableView *t = c.tableView();
    ASSERT_TRUE(t);
    EXPECT_EQ(c.numberOfSectionsInTableView(t), 0);
    // The tiled view starts with an empty frame, and one displayIfNeeded after a frame is set
    // draws exactly once.
    PXTiledBgView tiled(UIImage::imageWithColor(Qt::red, QSizeF(2, 2)));
    EXPECT_EQ(tiled.frame(), QRectF());
    tiled.setFrame(QRectF(0, 0, 10, 10));
    tiled.displayIfNeeded();
    EXPECT_EQ(tiled.drawCount(), 1);
}

TEST_F(Widgets2Factory, StretchableButtonAndTopAlignedLabel)
{
    const UIImage bg = UIImage::imageWithColor(Qt::gray, QSizeF(20, 20));
    // With true the title is black and caps are 5; with false the title is white and the cap
    // values 7.9 and 3.2 end up as 7 and 3.
    std::unique_ptr<UIButton> dark(UIFactory::newButtonWithTitle("确定", nullptr, {}, QRectF(0, 0, 80, 30), bg, bg, true));
    EXPECT_EQ(dark->titleColorForState(UIControlStateNormal), QColor(Qt::black));
    EXPECT_EQ(dark->backgroundImageForState(UIControlStateNormal).capInsets().left(), 5);
    std::unique_ptr<UIButton> light(UIFactory::newButtonWithTitle("x", nullptr, {}, QRectF(), bg, bg, 7.9f, 3.2f, false));
    EXPECT_EQ(light->titleColorForState(UIControlStateNormal), QColor(Qt::white));
    EXPECT_EQ(light->backgroundImageForState(UIControlStateHighlighted).capInsets().left(), 7);
    EXPECT_EQ(light->backgroundImageForState(UIControlStateHighlighted).capInsets().top(), 3);

    // The top-aligned label keeps the requested two lines, its text and a clear background.
    std::unique_ptr<UILabel> top(UIFactory::getVerticallyAlignedLabelWithTitle("上", QRectF(0, 0, 100, 200), 2,
                                                                                UIFont::systemFontOfSize(12)));
    EXPECT_EQ(top->numberOfLines(), 2);
    EXPECT_EQ(top->text(), "上");
    EXPECT_EQ(top->backgroundColor(), clearColor());
}
