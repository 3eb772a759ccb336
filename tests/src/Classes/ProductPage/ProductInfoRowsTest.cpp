// The information rows of the product body (details row, variant entrance, book description
// blocks, online rows, the author's other works), the book description block's fold, the HTML
// page with its buy bar, and the full-screen gallery.

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/ProductPage/BigPictureView.h"
#include "Classes/ProductPage/BookDescView.h"
#include "Classes/ProductPage/DetailWebView.h"
#include "Classes/ProductPage/GeneralProductView.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "Classes/ProductPage/ProductWebViewCtrlor.h"
#include "MallServer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "Classes/ProductPage/ProductRowControl.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIView+Categories.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "ProductPageTestSupport.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWebView.h"
#include "platform/uikit/UIWindow.h"
#include "shell/PXShellFixture.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "ProductShellTest.h"

namespace {

// Tests for the product body's information rows, the book description block's fold, the HTML
// page's buy bar and the full-screen gallery. Each InfoRowsTest case builds a GeneralProductView
// from a JSON answer. A recording delegate captures every action the view sends. The test then
// reads section heights from viewsArray, finds child views by type or tag, and taps rows through
// sendActionsForControlEvents. Gallery and web-page tests run inside a shell fixture window with a
// live event loop, so they wait with runUntil or settle before checking results. Web-page tests
// open product 2001 by link and wait for the slide layer to show it before sending actions.
struct InfoRowsDelegate : public QObject, public GeneralProductViewDelegate {
    // Appends each action in call order, so tests read the most recent one with actions.last() and
    // can check that at least one arrived with isEmpty.
    void GeneralProductViewDidTriggerAction(int action, const QVariant &data) override { actions.append({action, data}); }
    QList<QPair<int, QVariant>> actions;
};

// Collects one height per section, in the order viewsArray holds them; tests compare the end of
// this list with the expected rows.
QList<double> infoHeights(GeneralProductView *body)
{
    QList<double> out;
    for (const auto &section : body->viewsArray())
        out.append(section->frame().height());
    return out;
}

// A book answer (category "01.") with the given description texts and authors.
PXJson infoBook(const char *pub, const char *desc, const char *authors)
{
    // The three placeholders are spliced in as raw JSON text. pub is passed either quoted
    // ("\"1\"", a string) or bare ("1", a number), desc must be a JSON object and authors a JSON
    // array. Malformed fragments would make the whole answer invalid.
    return productAnswer(QStringLiteral(R"({"product_info_new": {"product_id": "77", "category_id": "5",
        "category_info": {"category_path": "01.54.00.00.00.00"}, "is_pub_product": %1, "is_support_mobile_buying": 1,
        "publish_info": {"author_arr": %3}}, "product_desc": %2})")
                             .arg(QString::fromLatin1(pub), QString::fromUtf8(desc), QString::fromUtf8(authors))
                             .toUtf8()
                             .constData());
}

class InfoRowsTest : public PXTestCase
{
protected:
    // Replaces any earlier body, which destroys the previous view. Delegate and answer are set
    // before layoutElements so the layout sees both; owner may be null when no controller is
    // needed.
    GeneralProductView *build(const PXJson &answer, ProductViewCtrlor *owner = nullptr)
    {
        body = std::make_unique<GeneralProductView>(QRectF(60, 0, 588, 748));
        body->setDelegate(&delegate);
        body->setInfoDic(answer);
        body->setProductCtr(owner);
        body->layoutElements();
        return body.get();
    }
    std::unique_ptr<GeneralProductView> body;
    InfoRowsDelegate delegate;
};

TEST_F(InfoRowsTest, RowsOfBooksAndMerchandise)
{
    // Each case lists how many description blocks the answer should produce and the heights that
    // end the body.
    const struct {
        const char *name;
        PXJson answer;
        int blocks;       // BookDescView sections
        QList<double> tail; // the heights after the delivery row and the region notice
    } cases[] = {
        {"catalog only", infoBook("\"1\"", R"({"catalog": " 第一章\n", "content": "  ", "extract": "<p>试读</p>"})", "[]"), 1, {170, 45}},
        {"all four and three rows", infoBook("1", R"({"content": "a", "catalog": "b", "abstract": "c", "authorintro": "d",
            "beautiful_image": "<p>1</p>", "extract": "<p>2</p>", "mediafeeback": "<p>3</p>"})", R"(["甲"])"), 4,
         {170, 170, 170, 170, 45, 45, 45, 45}},
        {"not published", infoBook("\"0\"", R"({"catalog": "b", "extract": "<p>2</p>"})", R"(["甲", "乙"])"), 0, {45}},
    };
    // Only the tail of the height list is compared; the rows above it are shared by every book.
    // ASSERT_GE keeps mid from getting a negative start.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        build(c.answer);
        EXPECT_EQ(pxui::findAll<BookDescView>(body.get()).size(), c.blocks);
        const QList<double> h = infoHeights(body.get());
        ASSERT_GE(h.size(), c.tail.size());
        // For "all four and three rows", the last eight heights must be four 170-high blocks
        // followed by four 45-high rows. For "catalog only", the whitespace-only content is
        // expected to add no block, leaving one block and one row.
        EXPECT_EQ(h.mid(h.size() - c.tail.size()), c.tail);
    }
    // Merchandise: the details row (50) after the price area; with variants also the entrance (50).
    build(productSample(QStringLiteral("2014")));
    const QList<double> h = infoHeights(body.get());
    EXPECT_TRUE(h.contains(50));
    // Counts exact 50.0 heights, so a third 50-high section or a missing entrance fails the test
    // where contains alone would not.
    EXPECT_EQ(std::count(h.cbegin(), h.cend(), 50.0), 2);
}

TEST_F(InfoRowsTest, OnlineRowSendsTheAnswerAndItsHtml)
{
    build(infoBook("1", R"({"extract": "  <p>试读</p>\n"})", "[]"));
    auto rows = pxui::findAll<ProductRowControl>(body.get());
    ASSERT_FALSE(rows.isEmpty());
    body->contentView()->setContentOffset(QPointF(0, 400));
    // The last row control is the online row for the extract, the only online content in this
    // answer.
    rows.last()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_FALSE(delegate.actions.isEmpty());
    EXPECT_EQ(delegate.actions.last().first, GeneralProductView::ActionOnlineRow);
    const QVariantMap data = delegate.actions.last().second.toMap();
    EXPECT_EQ(data.value(QStringLiteral("html")).toString(), QStringLiteral("<p>试读</p>"));
    // infoDict must carry the same answer the body was built from, so the page opened from it can
    // show the product's bar.
    EXPECT_EQ(data.value(QStringLiteral("infoDict")).value<PXJson>(), body->infoDic());
    // This book can be bought on the tablet (is_support_mobile_buying 1), so a stepper exists and
    // the quantity key must be present; only its presence is checked.
    EXPECT_TRUE(data.contains(QStringLiteral("SelectedNumber")));
}

// A book the tablet cannot sell has no quantity stepper: its online rows still send action 9,
// without a quantity.
TEST_F(InfoRowsTest, OnlineRowOfAProductWithoutStepperSendsNoQuantity)
{
    build(productAnswer(R"({"product_info_new": {"product_id": "78", "category_info": {"category_path": "01.54.00.00.00.00"},
        "is_pub_product": 1, "is_support_mobile_buying": 0}, "product_desc": {"beautiful_image": "<p>插画</p>"}})"));
    ASSERT_FALSE(body->numberSelView());
    auto rows = pxui::findAll<ProductRowControl>(body.get());
    ASSERT_FALSE(rows.isEmpty());
    rows.last()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_FALSE(delegate.actions.isEmpty());
    EXPECT_EQ(delegate.actions.last().first, GeneralProductView::ActionOnlineRow);
    const QVariantMap data = delegate.actions.last().second.toMap();
    EXPECT_EQ(data.value(QStringLiteral("html")).toString(), QStringLiteral("<p>插画</p>"));
    // The key must be absent, not merely empty; the web page reads an absent quantity as "not
    // buyable here".
    EXPECT_FALSE(data.contains(QStringLiteral("SelectedNumber")));
}

// The description builders no row calls: a block that also carries its HTML, and the two web
// description builders, which add nothing.
TEST_F(InfoRowsTest, UncalledDescriptionBuilders)
{
    build(infoBook("1", "{}", "[]"));
    // Baseline count, so the next asserts can show that exactly one section was added.
    const qsizetype sections = body->viewsArray().size();
    body->appendDescByTitle(QStringLiteral("目录"), QStringLiteral("第一章"), QStringLiteral("<p>第一章</p>"));
    ASSERT_EQ(body->viewsArray().size(), sections + 1);
    auto *block = dynamic_cast<BookDescView *>(body->viewsArray().last().data());
    ASSERT_TRUE(block);
    EXPECT_EQ(block->descHtml(), QStringLiteral("<p>第一章</p>"));
    // The appended block keeps its starting height; nothing measures it here.
    EXPECT_EQ(block->frame().height(), BookDescView::kInitHeight);
    // These two builders must leave the section count unchanged, so it stays one above the
    // baseline.
    body->appendWebViewDescByTitle(QStringLiteral("目录"), QStringLiteral("第一章"));
    body->addDescWebView();
    EXPECT_EQ(body->viewsArray().size(), sections + 1);
}

TEST_F(InfoRowsTest, AuthorsOneAtOnceSeveralOpenAndClose)
{
    build(infoBook("1", "{}", R"(["甲"])"));
    // With a single author, the more-works action does not unfold; it sends ActionAuthor carrying
    // that author's name.
    body->moreWorkAction();
    ASSERT_FALSE(delegate.actions.isEmpty());
    EXPECT_EQ(delegate.actions.last().first, GeneralProductView::ActionAuthor);
    EXPECT_EQ(delegate.actions.last().second.toString(), QStringLiteral("甲"));

    build(infoBook("1", "{}", R"(["甲", "乙", "丙"])"));
    UIView *three = body->contentView()->viewWithTag(GeneralProductView::TagMoreWork);
    ASSERT_TRUE(three);
    body->moreWorkAction();
    // Opened, the section is 45 points per row, one title row plus one per author: with three
    // authors, 45 × 4 = 180.
    EXPECT_EQ(three->frame().height(), 180);
    EXPECT_TRUE(mutex(three));
    body->moreWorkAction();
    // A second call closes the section back to its single 45-point row.
    EXPECT_EQ(three->frame().height(), 45);

    // The sample book has two authors and the also-bought strip below them.
    build(productSample(QStringLiteral("2001")));
    UIView *section = body->contentView()->viewWithTag(GeneralProductView::TagMoreWork);
    ASSERT_TRUE(section);
    const double below = body->viewsArray().last()->frame().y();
    body->moreWorkAction();
    EXPECT_EQ(section->frame().height(), 135);
    // Two authors open to 45 × 3 = 135, so every later section moves down 135 − 45 = 90
    // immediately, without waiting for an animation.
    EXPECT_EQ(body->viewsArray().last()->frame().y(), below + 90); // re-stacked at once
    body->moreWorkAction();
    EXPECT_EQ(section->frame().height(), 45);
    EXPECT_EQ(body->viewsArray().last()->frame().y(), below);
}

TEST_F(InfoRowsTest, VariantEntranceShowsTheChosenValues)
{
    ProductViewCtrlor owner;
    // The chosen colour is stored on the owner before build, so the entrance can read it when it
    // lays out.
    owner.colorAndSizeDict().insert(QStringLiteral("colorvalue"), QStringLiteral("雾霾蓝"));
    build(productSample(QStringLiteral("2014")), &owner);
    body->contentView()->setContentOffset(QPointF(0, 600));
    // The scroll callback is called by hand after setting the offset, so the body reacts to the
    // new position within this test.
    body->scrollViewDidScroll(body->contentView());
    const QRectF colour = productShownText(body.get(), QStringLiteral("雾霾蓝"));
    EXPECT_EQ(colour.x(), 90);
    // The label's width is the measured width of the text at 17 points within a 450 × 30 box,
    // rounded up.
    const double w = std::ceil(GeneralProductView::getTextSizeWithText(QStringLiteral("雾霾蓝"), UIFont::systemFontOfSize(17), QSizeF(450, 30)).width());
    EXPECT_EQ(colour.width(), w);
    EXPECT_FALSE(productShownText(body.get(), QStringLiteral("颜色")).isEmpty());
    // Only a colour was chosen, so the entrance shows a colour label and no size label.
    EXPECT_TRUE(productShownText(body.get(), QStringLiteral("尺码")).isEmpty());
}

TEST(BookDescFold, FourLinesStayFiveLinesFold)
{
    // Counts frame-change and click callbacks; only the frame changes are checked.
    struct Delegate : BookDescViewDelegate {
        int changed = 0, clicked = 0;
        void BookDescViewDidChangeFrame(BookDescView *) override { ++changed; }
        void BookDescViewDidClicked(BookDescView *) override { ++clicked; }
    };
    const QFont font = UIFont::systemFontOfSize(14);
    // Joins n short lines with newlines: "第1行", "第2行" and so on.
    const auto linesOf = [&](int n) {
        QStringList lines;
        for (int i = 0; i < n; ++i)
            lines.append(QStringLiteral("第%1行").arg(i + 1));
        return lines.join(QLatin1Char('\n'));
    };
    // The height of one line at 14 points, measured 568 points wide, which is the width the
    // expectations below assume for the text.
    const double lineHeight = PXFunction::getHeightForString(QStringLiteral("Hello测试单行"), font, 568);
    // Four lines is the largest text that stays closed and unfoldable; five lines is the smallest
    // that folds.
    for (int n : {4, 5}) {
        SCOPED_TRACE(n);
        Delegate d;
        BookDescView block(QRectF(0, 0, 588, 170));
        block.setDelegate(&d);
        block.setDescTitle(QStringLiteral("目录"));
        block.setDescString(linesOf(n));
        block.measure();
        EXPECT_EQ(block.canOpen(), n > 4);
        EXPECT_EQ(block.moreLabel()->isHidden(), n <= 4);
        // The closed text height is capped at four lines: for n = 5 it is 4 × lineHeight, for n =
        // 4 it is the same.
        EXPECT_DOUBLE_EQ(block.initDescHeight(), lineHeight * std::min(n, 4));
        if (n <= 4)
            continue;
        block.openCloseView();
        const double full = PXFunction::getHeightForString(linesOf(n), font, 568);
        // Opened, the block is the full text height plus 90 points for everything around the text.
        EXPECT_DOUBLE_EQ(block.frame().height(), full + 90);
        EXPECT_EQ(block.moreLabel()->text(), QString());
        EXPECT_EQ(block.arrow()->alpha(), 0);
        block.openCloseView();
        // Closing restores exactly the 170-point frame the block was created with, and the
        // "expand" label returns.
        EXPECT_EQ(block.frame().height(), 170);
        EXPECT_EQ(block.moreLabel()->text(), QStringLiteral("展开全文"));
        // One frame change for opening and one for closing.
        EXPECT_EQ(d.changed, 2);
    }
}

TEST(GalleryRules, PagesSlotsAndAddresses)
{
    const struct {
        double offset;
        int page;
    } pages[] = {{0, 0}, {511, 0}, {512, 1}, {1024, 1}, {1536, 2}, {3 * 1024, 3}};
    for (const auto &c : pages)
        EXPECT_EQ(BigPictureView::pageForOffset(c.offset, 1024), c.page) << c.offset;
    // Only the first "_e.jpg" becomes "_o.jpg"; the second stays. A name without "_e" is returned
    // unchanged.
    EXPECT_EQ(BigPictureView::largestPictureUrl(QStringLiteral("http://h/p_e.jpg_e.jpg")), QStringLiteral("http://h/p_o.jpg_e.jpg"));
    EXPECT_EQ(BigPictureView::largestPictureUrl(QStringLiteral("http://h/p_b.jpg")), QStringLiteral("http://h/p_b.jpg"));
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // A 200 × 100 picture is drawn onto a 1024 × 748 canvas.
    const QImage canvas = BigPictureView::pageCanvas(UIImage(wide)).toImage();
    EXPECT_EQ(canvas.size(), QSize(1024, 748));
    // The red area runs from x 262 to 761 and y 74 to 573, a 500 × 500 square. The 2:1 picture is
    // therefore stretched into that square rather than keeping its shape.
    EXPECT_EQ(canvas.pixelColor(262, 74).red(), 255);   // the square's corner: scaled, whatever the shape
    EXPECT_EQ(canvas.pixelColor(761, 573).red(), 255);
    // The pixels just left of and just below the square stay transparent.
    EXPECT_EQ(canvas.pixelColor(261, 74).alpha(), 0);
    EXPECT_EQ(canvas.pixelColor(262, 574).alpha(), 0);
}

class GalleryTest : public EngineTest
{
protected:
    // The shell is created after engine setup and released before engine teardown, in reverse
    // order, so the window goes away while the engine still exists.
    void SetUp() override
    {
        EngineTest::SetUp();
        shell = std::make_unique<PXShellFixture>();
    }
    void TearDown() override
    {
        shell.reset();
        EngineTest::TearDown();
    }
    // Uses the same address list for thumbnails and small images. The index is set before show and
    // build, so the gallery opens on that picture.
    BigPictureView *open(int thumbs, qint64 initIndex)
    {
        QStringList urls;
        for (int i = 0; i < thumbs; ++i)
            urls.append(QStringLiteral("http://127.0.0.1:1/p%1_e.jpg").arg(i));
        auto *gallery = new BigPictureView();
        gallery->setSmallArr(urls);
        gallery->setSmallImageArr(urls);
        gallery->setInitIndex(initIndex);
        gallery->show();
        gallery->build();
        return gallery;
    }
    std::unique_ptr<PXShellFixture> shell;
};

TEST_F(GalleryTest, TapsAndTheFrame)
{
    BigPictureView *gallery = open(5, 2);
    ASSERT_TRUE(gallery->superview());
    EXPECT_EQ(gallery->index(), 2);
    // Each large page is 1024 wide, so index 2 starts at offset 2048.
    EXPECT_EQ(gallery->scrollViewLarge()->contentOffset().x(), 2048);
    EXPECT_EQ(gallery->smallview()->frame(), QRectF(210, 0, 100, 100));
    EXPECT_EQ(gallery->scrollViewSmall()->contentSize().width(), 550);
    const struct {
        double x;
        int index;
        double offset;
    } taps[] = {
        {10, 0, 0}, {106, 1, 1024}, {420, 4, 4096},
        {540, 4, 4096},   // the 50-point tail behind the last thumbnail: the last picture
        {104.9 * 13 + 50, 4, 4096}, // slot 13 is past the thirteen that react: nothing changes
    };
    // Each tap on the thumbnail strip picks an index and scrolls the large view to index × 1024,
    // e.g. index 4 gives 4096.
    for (const auto &t : taps) {
        gallery->handlesmallTap(t.x);
        EXPECT_EQ(gallery->index(), t.index) << t.x;
        EXPECT_EQ(gallery->scrollViewLarge()->contentOffset().x(), t.offset) << t.x;
    }
    // The offset is set and the deceleration callback is called by hand; the gallery derives page
    // 3 from 3072 / 1024.
    gallery->scrollViewLarge()->setContentOffset(QPointF(3 * 1024, 0));
    gallery->scrollViewDidEndDecelerating(gallery->scrollViewLarge());
    EXPECT_EQ(gallery->index(), 3);
    EXPECT_EQ(gallery->smallview()->frame().x(), 315);
    // Checks the alpha the fade ends on, which the view reports at once even while the animation
    // runs.
    EXPECT_EQ(gallery->smallview()->alpha(), BigPictureView::kFrameAlpha); // the model value of the fade
    pxui::settle();
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("gallery"));
    gallery->close();
    // Closing removes the gallery only after the event loop runs, so the test waits until no
    // BigPictureView is left in the window.
    EXPECT_TRUE(pxui::runUntil([&] { return pxui::findAll<BigPictureView>(shell->window.get()).isEmpty(); }));
}

// The thumbnails' border is light grey (0.8) at opacity 0.8 over what lies under it: on screen,
// the border's pixel is 0.8 of grey 204 and 0.2 of the pixel just outside it.
TEST_F(GalleryTest, ThumbnailBordersAreLightGreyAtEightyPercent)
{
    BigPictureView *gallery = open(3, 0);
    pxui::settle();
    const QImage shot(pxui::saveSnapshot(shell->window.get(), QStringLiteral("gallery_thumbnail_borders")));
    ASSERT_FALSE(shot.isNull());
    // The third thumbnail's frame, in window points.
    const QRectF thumb = pxui::frameInWindow(gallery->imageContentArray().at(2));
    // Converts window points to snapshot pixels, for example a factor of 2 when the snapshot has
    // twice the window's width.
    const double scale = shot.width() / shell->window->bounds().width();
    const int y = int(thumb.center().y() * scale);
    const QColor border = shot.pixelColor(int(thumb.left() * scale), y);
    // Samples 2 pixels left of the border, outside the thumbnail.
    const QColor outside = shot.pixelColor(int(thumb.left() * scale) - 2, y);
    for (int channel : {border.red(), border.green(), border.blue()})
        EXPECT_NEAR(channel, 0.8 * 204 + 0.2 * outside.red(), 3) << "outside " << outside.red();
}

TEST_F(GalleryTest, AnIndexOutsideTheThumbnailsOpensOnTheFirst)
{
    // Index 7 is past the three thumbnails, so the gallery opens on index 0 at offset 0; a later
    // -1 also leaves it at 0.
    BigPictureView *gallery = open(3, 7);
    EXPECT_EQ(gallery->index(), 0);
    EXPECT_EQ(gallery->scrollViewLarge()->contentOffset().x(), 0);
    EXPECT_EQ(gallery->smallview()->frame().x(), 0);
    gallery->selectPhotoByIndex(-1);
    EXPECT_EQ(gallery->index(), 0);
}

using ProductWebPageTest = ProductShellTest;

TEST_F(ProductWebPageTest, BarTitlesForEachProduct)
{
    // Each case gives the quantity passed to the page, the expected cart and buy titles, and
    // whether the cart button is enabled.
    const struct {
        const char *json;
        const char *num;
        const char *cart;
        const char *buy;
        bool enabled;
    } cases[] = {
        {R"({"product_info_new": {"is_support_mobile_buying": 1}})", "10000", "加入购物车 (9999+)", "立即购买 (9999+)", true},
        {R"({"product_info_new": {"is_support_mobile_buying": "1", "stock_info": {"stock_status": 0}}})", "2", "加入购物车 (2)", "立即购买 (2)", true},
        {R"({"product_info_new": {"is_support_mobile_buying": 1, "pre_sale": "1", "stock_info": {"stock_status": "0"}}})", "2", "暂时缺货", "暂时缺货", false},
        {R"({"product_info_new": {"is_support_mobile_buying": 1, "pre_sale": "1"}})", "3", "预订 (3)", "立即预订 (3)", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        ProductWebViewCtrlor page(productAnswer(c.json), QStringLiteral("<p>x</p>"), QString::fromLatin1(c.num));
        auto *cart = dynamic_cast<UIButton *>(page.view()->viewWithTag(ProductWebViewCtrlor::TagCartButton));
        auto *buy = dynamic_cast<UIButton *>(page.view()->viewWithTag(ProductWebViewCtrlor::TagBuyButton));
        ASSERT_TRUE(cart && buy);
        EXPECT_EQ(cart->titleForState(UIControlStateNormal), QString::fromUtf8(c.cart));
        EXPECT_EQ(buy->titleForState(UIControlStateNormal), QString::fromUtf8(c.buy));
        EXPECT_EQ(cart->isEnabled(), c.enabled);
    }
    // Without is_support_mobile_buying there are no buttons, the bar shows the not-buyable notice,
    // and the web view is still created.
    ProductWebViewCtrlor notSold(productAnswer(R"({"product_info_new": {}})"), QString(), QStringLiteral("1"));
    EXPECT_FALSE(notSold.view()->viewWithTag(ProductWebViewCtrlor::TagCartButton));
    EXPECT_TRUE(pxui::findByText(notSold.view(), QStringLiteral("抱歉，该商品暂时不支持在iPad购买")));
    EXPECT_TRUE(notSold.webView());
}

// The online rows of a product that cannot be bought here send no quantity: the page opens all
// the same, its bar showing the not-buyable notice instead of buttons.
TEST_F(ProductWebPageTest, OnlineRowWithoutQuantityOpensThePageUnbuyable)
{
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=2001"));
    ProductViewCtrlor *page = nullptr;
    // Waits up to 8000 ms for the link to put product 2001 on the slide layer with its detail view
    // built.
    ASSERT_TRUE(pxui::runUntil([&] {
        page = qobject_cast<ProductViewCtrlor *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
        return page && page->detailView();
    }, 8000));
    pxui::settle();
    const PXJson info = page->infoDic();
    // Sends the online-row action straight to the controller, with no SelectedNumber key.
    page->GeneralProductViewDidTriggerAction(GeneralProductView::ActionOnlineRow,
                                             QVariantMap{{QStringLiteral("infoDict"), QVariant::fromValue(info)},
                                                         {QStringLiteral("html"), productText(info, QStringLiteral("product_desc.extract"))}});
    ProductWebViewCtrlor *web = nullptr;
    // The web page is pushed onto the slide layer's navigation controller; the test waits until it
    // is on top.
    ASSERT_TRUE(pxui::runUntil([&] {
        UINavigationController *nav = PXSlideLayer::sharedLayer()->slipNav();
        web = nav ? qobject_cast<ProductWebViewCtrlor *>(nav->topViewController()) : nullptr;
        return web != nullptr;
    }));
    // With no quantity sent, num stays empty and neither button is created.
    EXPECT_TRUE(web->num().isEmpty());
    EXPECT_FALSE(web->view()->viewWithTag(ProductWebViewCtrlor::TagCartButton));
    EXPECT_FALSE(web->view()->viewWithTag(ProductWebViewCtrlor::TagBuyButton));
    EXPECT_TRUE(pxui::findByText(web->view(), QStringLiteral("抱歉，该商品暂时不支持在iPad购买")));
    EXPECT_TRUE(web->webView());
}

TEST_F(ProductWebPageTest, OnlineRowOpensThePageWithItsBar)
{
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=2001"));
    ProductViewCtrlor *page = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        page = qobject_cast<ProductViewCtrlor *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
        return page && page->detailView();
    }, 8000));
    pxui::settle();
    const PXJson info = page->infoDic();
    // This time the quantity "2" is sent, so the page gets a buy bar.
    page->GeneralProductViewDidTriggerAction(GeneralProductView::ActionOnlineRow,
                                             QVariantMap{{QStringLiteral("infoDict"), QVariant::fromValue(info)},
                                                         {QStringLiteral("html"), productText(info, QStringLiteral("product_desc.mediafeeback"))},
                                                         {QStringLiteral("SelectedNumber"), QStringLiteral("2")}});
    ProductWebViewCtrlor *web = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        UINavigationController *nav = PXSlideLayer::sharedLayer()->slipNav();
        web = nav ? qobject_cast<ProductWebViewCtrlor *>(nav->topViewController()) : nullptr;
        return web != nullptr;
    }));
    // The web page keeps the product page as its controller; its cart action goes through that
    // page.
    EXPECT_EQ(web->productCtr(), page);
    EXPECT_EQ(web->num(), QStringLiteral("2"));
    // Waits up to 15 s for the HTML to finish loading, then 800 ms more so the snapshot shows the
    // rendered page.
    EXPECT_TRUE(pxui::runUntil([&] { return !web->webView()->isLoading(); }, 15000));
    pxui::runFor(800);
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("product_web_page_2001"));
    // The cart button adds to the cart through the product page (no variants: action 0).
    auto *cart = dynamic_cast<UIButton *>(web->view()->viewWithTag(ProductWebViewCtrlor::TagCartButton));
    ASSERT_TRUE(cart);
    // The cart title carries the quantity sent by the row.
    EXPECT_EQ(cart->titleForState(UIControlStateNormal), QStringLiteral("加入购物车 (2)"));
}

} // namespace
