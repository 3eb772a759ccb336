// The template page's root view and canvas: placing components by number, the dependence
// chain and its re-application, the front-to-back order of a data-driven page, building once
// per template and data, the canvas's height, logos and refresh.

#include "Classes/Home/CMSTemplete/CMSBaseView.h"
#include "Classes/Home/CMSTemplete/CMSScrollView.h"
#include "Classes/Home/CMSTemplete/CMSSubView.h"
#include "Classes/Home/CMSTemplete/CMSTimerLabel.h"
#include "PXDevLib/PXUILib/RefreshView/RefreshView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <boost/json.hpp>

namespace {

class RecordingDelegate : public CMSBaseViewDelegate
{
public:
    QStringList selected;
    QStringList redirects;
    void cmsBaseViewDidSelect(CMSBaseView *, const QString &link) override { selected << link; }
    void cmsBaseViewDidGotRederectURL(CMSBaseView *, const QString &url, const QString &host) override
    {
        redirects << url + QLatin1Char('|') + host;
    }
};

boost::json::object view(int tag, const char *rect, int addTo = 0, int depen = 0)
{
    boost::json::object o{{"component_type", "sdk_view"}, {"tag", "local." + std::to_string(tag)},
                          {"rect", std::string("local.") + rect}};
    if (addTo)
        o["add_totag"] = "local." + std::to_string(addTo);
    if (depen)
        o["depen_totag"] = "local." + std::to_string(depen);
    return o;
}

boost::json::object canvas(const char *rect = "{0,0,100,100}")
{
    return {{"component_type", "cms_scrollview"}, {"tag", "local.2000"}, {"rect", std::string("local.") + rect},
            {"refresh_enable", "local.1"}};
}

QString formal(std::initializer_list<boost::json::object> components)
{
    boost::json::array layout;
    for (const auto &c : components)
        layout.push_back(c);
    return QString::fromStdString(boost::json::serialize(boost::json::object{{"layoutInfo", layout}}));
}

class CMSBaseViewTest : public PXTestCase
{
protected:
    void TearDown() override
    {
        window.reset();
        pxui::settle(500);
        PXTestCase::TearDown();
    }
    CMSBaseView *show(const QString &templete, const PXJson &data = PXJson())
    {
        window = pxui::makeWindow();
        auto *page = new CMSBaseView(QRectF(0, 0, 950, 699), templete, data);
        page->setDelegate(&delegate);
        window->addSubview(page);
        UIView::flushPendingPasses();
        return page;
    }
    std::unique_ptr<UIWindow> window;
    RecordingDelegate delegate;
};

} // namespace

// A (2001), B (2002, below A) and C (2003, below B): C ends up under A and B; when A grows,
// the next re-application moves B and C down by the same amount.
TEST_F(CMSBaseViewTest, DependenceChainPlacesAndFollowsGrowth)
{
    CMSBaseView *page = show(formal({canvas("{0,0,300,300}"), view(2001, "{0,5,100,10}", 2000),
                                     view(2002, "{0,0,100,20}", 2000, 2001), view(2003, "{0,0,100,30}", 2000, 2002)}));
    ASSERT_TRUE(page->isBuilt());
    UIView *a = page->viewWithTag(2001);
    UIView *b = page->viewWithTag(2002);
    UIView *c = page->viewWithTag(2003);
    ASSERT_TRUE(a && b && c);
    EXPECT_DOUBLE_EQ(b->frame().y(), 12 + 24);
    EXPECT_DOUBLE_EQ(c->frame().y(), a->frame().y() + a->frame().height() + b->frame().height());
    QRectF grown = a->frame();
    grown.setHeight(grown.height() + 50);
    a->setFrame(grown);
    page->callTargetFixDependence();
    EXPECT_DOUBLE_EQ(b->frame().y(), 12 + 24 + 50);
    EXPECT_DOUBLE_EQ(c->frame().y(), 12 + 24 + 50 + 48);
    // The canvas's content follows its components.
    auto *scroll = dynamic_cast<CMSScrollView *>(page->viewWithTag(2000));
    EXPECT_DOUBLE_EQ(scroll->scrollView()->contentSize().height(), std::max(720.0, c->frame().bottom()));
}

// Numbers that are not found: a component put into a missing view is not shown, one that
// depends on the canvas or on a missing view keeps its own place.
TEST_F(CMSBaseViewTest, MissingNumbersLeaveComponentsOutOrInPlace)
{
    CMSBaseView *page = show(formal({view(2001, "{0,10,10,10}", 2999), view(2002, "{0,10,10,10}", 0, 2000),
                                     view(2003, "{0,20,10,10}", 0, 2998)}));
    EXPECT_FALSE(page->viewWithTag(2001));
    EXPECT_DOUBLE_EQ(page->viewWithTag(2002)->frame().y(), 24);
    EXPECT_DOUBLE_EQ(page->viewWithTag(2003)->frame().y(), 48);
}

// A data-driven page has its canvas's views reversed (the first component frontmost); the
// page is built once, not at every drawing, and again when template or data change.
TEST_F(CMSBaseViewTest, DataDrivenPageReversesItsCanvasAndBuildsOncePerData)
{
    boost::json::object tpl{{"templete_info", {{"drive_mode", "data_drive"}}},
                            {"canvas_templete", {{"component_type", "cms_scrollview"}, {"tag", "local.%ld"}, {"rect", "local.{0,0,395,291}"}}},
                            {"component_templetes", {{"5", {{"component_type", "sdk_view"}, {"tag", "local.%ld"}, {"add_totag", "local.%ld"},
                                                            {"depen_totag", "local.%ld"}, {"rect", "local.{0,0,395,20}"}}}}}};
    const QString templete = QString::fromStdString(boost::json::serialize(tpl));
    const PXJson data = PXJson::parse(R"({"ret":[{"component_id":"5"},{"component_id":"5"},{"component_id":"5"}]})");
    CMSBaseView *page = show(templete, data);
    auto *canvas = dynamic_cast<CMSScrollView *>(page->subviews().value(0));
    ASSERT_TRUE(canvas);
    QList<int> order;
    for (UIView *v : canvas->scrollView()->subviews())
        order << v->tag();
    EXPECT_EQ(order, (QList<int>{2003, 2002, 2001}));
    EXPECT_DOUBLE_EQ(page->viewWithTag(2003)->frame().y(), 96);

    UIView *first = page->viewWithTag(2001);
    page->setNeedsDisplay();
    UIView::flushPendingPasses();
    EXPECT_EQ(page->viewWithTag(2001), first);
    page->refreshBaseView(templete, PXJson::parse(R"({"ret":[{"component_id":"5"}]})"));
    UIView::flushPendingPasses();
    pxui::runFor(10);
    EXPECT_TRUE(page->viewWithTag(2001));
    EXPECT_FALSE(page->viewWithTag(2002));

    // Without a canvas anywhere, components that name 2000 are not shown.
    page->refreshBaseView(QString::fromStdString(boost::json::serialize(boost::json::object{
                              {"templete_info", {{"drive_mode", "data_drive"}}},
                              {"canvas_templete", boost::json::object{}},
                              {"component_templetes", tpl["component_templetes"]}})),
                          data);
    page->buildIfNeeded();
    EXPECT_TRUE(page->viewWithTag(2000));   // the device's canvas stands in
}

TEST_F(CMSBaseViewTest, ReportsReachTheDelegate)
{
    CMSBaseView *page = show(formal({canvas()}));
    auto *scroll = dynamic_cast<CMSScrollView *>(page->viewWithTag(2000));
    ASSERT_TRUE(scroll);
    scroll->triggerRefresh();
    EXPECT_EQ(delegate.selected, QStringList{QStringLiteral("local_refresh://")});
    EXPECT_TRUE(scroll->isReloading());
    scroll->triggerRefresh();
    EXPECT_EQ(delegate.selected.size(), 1);
    page->doneLoading();
    EXPECT_FALSE(scroll->isReloading());
    page->callTargetRederect({{QStringLiteral("rederect_url"), QStringLiteral("cms://page_id=7")}});
    page->callTargetRederect({{QStringLiteral("rederect_url"), QStringLiteral("pxcart://pid=1")},
                              {QString::fromLatin1(kRederectOriginHostKey), QStringLiteral("evil.test")}});
    EXPECT_EQ(delegate.redirects, (QStringList{QStringLiteral("cms://page_id=7|"), QStringLiteral("pxcart://pid=1|evil.test")}));
    page->callTargetTrigger({});
    EXPECT_EQ(delegate.selected.size(), 1);
}

// A data-driven page of 30 blocks 240 points high (each holding a countdown) on a canvas
// showing 698: every block is placed, numbered and chained at once and the content keeps the
// whole height, but only blocks within half a shown height of the shown area have their
// insides; scrolling builds the blocks it comes near (with the page's server time), before they
// are drawn.
TEST_F(CMSBaseViewTest, BlocksFarBelowBuildTheirInsidesAsTheCanvasScrollsNearThem)
{
    boost::json::object block{{"component_type", "cms_subview"}, {"tag", "local.%ld"}, {"add_totag", "local.%ld"},
                              {"depen_totag", "local.%ld"}, {"data_source", "cms.ret.%ld"}, {"rect", "local.{0,0,395,100}"},
                              {"compo_templete", {{"layoutInfo", boost::json::array{boost::json::object{
                                  {"component_type", "cms_timerlabel"}, {"rect", "local.{0,0,100,20}"}}}}}}};
    boost::json::object tpl{{"templete_info", {{"drive_mode", "data_drive"}}},
                            {"canvas_templete", {{"component_type", "cms_scrollview"}, {"tag", "local.%ld"}, {"rect", "local.{0,0,395,291}"}}},
                            {"component_templetes", {{"1", block}}}};
    boost::json::array ret;
    for (int i = 0; i < 30; ++i)
        ret.push_back(boost::json::object{{"component_id", "1"}});
    window = pxui::makeWindow();
    auto *page = new CMSBaseView(QRectF(0, 0, 950, 699), QString::fromStdString(boost::json::serialize(tpl)),
                                 PXJson::parse(QByteArray::fromStdString(boost::json::serialize(boost::json::object{{"ret", ret}}))));
    page->setServerTimestamp(1.7e9);
    window->addSubview(page);
    UIView::flushPendingPasses();
    auto *canvas = dynamic_cast<CMSScrollView *>(page->viewWithTag(2000));
    ASSERT_TRUE(canvas);
    const double shown = canvas->scrollView()->bounds().height();
    const auto built = [&](int i) { return !page->viewWithTag(2001 + i)->subviews().isEmpty(); };
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(page->viewWithTag(2001 + i));
        EXPECT_DOUBLE_EQ(page->viewWithTag(2001 + i)->frame().y(), 240.0 * i);
        EXPECT_EQ(built(i), 240.0 * i <= shown * 1.5) << i;
    }
    EXPECT_DOUBLE_EQ(canvas->scrollView()->contentSize().height(), 240.0 * 30);

    canvas->scrollView()->setContentOffset(QPointF(0, 240.0 * 20));
    for (int i : {19, 20, 22})
        EXPECT_TRUE(built(i)) << i;
    EXPECT_FALSE(built(10));
    EXPECT_FALSE(built(29));
    auto *countdown = qobject_cast<CMSTimerLabel *>(page->viewWithTag(2021)->subviews().value(0));
    ASSERT_TRUE(countdown);
    EXPECT_DOUBLE_EQ(countdown->serverTimestamp(), 1.7e9);
    // A block the chain moves into sight builds too.
    QRectF far = page->viewWithTag(2030)->frame();
    far.moveTop(240.0 * 21);
    page->viewWithTag(2030)->setFrame(far);
    canvas->fixContentSize();
    EXPECT_TRUE(built(29));
    // A waiting block taken out of the canvas builds at its next display where it is now.
    UIView *moved = page->viewWithTag(2011);
    ASSERT_FALSE(built(10));
    window->addSubview(moved);
    UIView::flushPendingPasses();
    EXPECT_FALSE(moved->subviews().isEmpty());
}

// Blocks of one component on a data-driven page build the component's nested template against
// their own data, and the chain inside it is applied by the page as with any other template;
// the converted template's text still holds each block's nested template whole.
TEST_F(CMSBaseViewTest, BlocksOfOneComponentBuildItsNestedTemplateAndKeepItsChain)
{
    const boost::json::object nested{{"layoutInfo", boost::json::array{
        boost::json::object{{"component_type", "sdk_label"}, {"tag", "local.3001"}, {"rect", "local.{0,0,100,10}"},
                            {"text", "cms.content.title"}},
        boost::json::object{{"component_type", "sdk_view"}, {"tag", "local.3002"}, {"depen_totag", "local.3001"},
                            {"rect", "local.{0,0,100,5}"}}}}};
    boost::json::object tpl{{"templete_info", {{"drive_mode", "data_drive"}}},
                            {"canvas_templete", {{"component_type", "cms_scrollview"}, {"tag", "local.%ld"}, {"rect", "local.{0,0,395,291}"}}},
                            {"component_templetes", {{"7", {{"component_type", "cms_subview"}, {"tag", "local.%ld"},
                                                            {"add_totag", "local.%ld"}, {"depen_totag", "local.%ld"},
                                                            {"data_source", "cms.ret.%ld"}, {"rect", "local.{0,0,395,40}"},
                                                            {"compo_templete", nested}}},
                                                     {"8", {{"component_type", "cms_navigationbar"}, {"tag", "local.%ld"},
                                                            {"add_totag", "local.%ld"}, {"depen_totag", "local.%ld"},
                                                            {"rect", "local.{0,0,395,20}"}, {"compo_templete", nested}}}}}};
    const QString templete = QString::fromStdString(boost::json::serialize(tpl));
    const PXJson data = PXJson::parse(R"({"ret":[{"component_id":"7","content":{"title":"a"}},
        {"component_id":"7","content":{"title":"b"}},{"component_id":"8"}]})");
    CMSBaseView *page = show(templete, data);
    const auto label = [&](int block) { return qobject_cast<UILabel *>(page->viewWithTag(block)->viewWithTag(3001)); };
    for (const auto &[block, text] : {std::pair{2001, "a"}, std::pair{2002, "b"}, std::pair{2003, ""}}) {
        ASSERT_TRUE(label(block)) << block;
        EXPECT_EQ(label(block)->text(), QString::fromUtf8(text)) << block;
        EXPECT_EQ(PXJson::parse(qobject_cast<CMSSubView *>(page->viewWithTag(block))->templeteString().toUtf8()),
                  PXJson::fromValue(nested))
            << block;
    }
    // The page applies the chain to the first views it finds with the numbers (one block's).
    UIView *grown = page->viewWithTag(3001);
    UIView *below = page->viewWithTag(3002);
    ASSERT_EQ(grown->superview(), below->superview());
    grown->setFrame(QRectF(0, 0, 240, 100));
    page->callTargetFixDependence();
    EXPECT_DOUBLE_EQ(below->frame().y(), 100);

    const PXJson layout = PXJson::parse(TempleteEngine::assembleFormalTempleteForData(data, templete).toUtf8())["layoutInfo"];
    for (int i : {1, 2, 3})
        EXPECT_EQ(layout[i]["compo_templete"], PXJson::fromValue(nested)) << i;
}

// A data-driven page of 40 components, blocks 240 points high (each holding a countdown) and
// plain views 60 high in turn, on a canvas showing 698: components far below are planned, not
// made, yet count in the content height and the chain. A jump makes those it comes near, in
// their frames, with their insides and the page's server time of then; the chain moves planned
// ones (and makes those it brings near); the page's search by number makes any; and once all
// are made the canvas holds them in the order a whole build gives (the first frontmost).
TEST_F(CMSBaseViewTest, FarComponentsArePlannedAndMadeAsTheCanvasComesNearThem)
{
    const boost::json::object block{{"component_type", "cms_subview"}, {"tag", "local.%ld"}, {"add_totag", "local.%ld"},
                                    {"depen_totag", "local.%ld"}, {"data_source", "cms.ret.%ld"}, {"rect", "local.{0,0,395,100}"},
                                    {"compo_templete", {{"layoutInfo", boost::json::array{boost::json::object{
                                        {"component_type", "cms_timerlabel"}, {"rect", "local.{0,0,100,20}"}}}}}}};
    const boost::json::object plain{{"component_type", "sdk_view"}, {"tag", "local.%ld"}, {"add_totag", "local.%ld"},
                                    {"depen_totag", "local.%ld"}, {"rect", "local.{0,0,395,25}"}, {"bg_color", "local.#CCCCCC"}};
    boost::json::object tpl{{"templete_info", {{"drive_mode", "data_drive"}}},
                            {"canvas_templete", {{"component_type", "cms_scrollview"}, {"tag", "local.%ld"}, {"rect", "local.{0,0,395,291}"},
                                                 {"refresh_enable", "local.1"}}},
                            {"component_templetes", {{"1", block}, {"2", plain}}}};
    constexpr int kCount = 40;
    boost::json::array ret;
    for (int i = 0; i < kCount; ++i)
        ret.push_back(boost::json::object{{"component_id", i % 2 ? "2" : "1"}});
    window = pxui::makeWindow();
    auto *page = new CMSBaseView(QRectF(0, 0, 950, 699), QString::fromStdString(boost::json::serialize(tpl)),
                                 PXJson::parse(QByteArray::fromStdString(boost::json::serialize(boost::json::object{{"ret", ret}}))));
    window->addSubview(page);
    UIView::flushPendingPasses();
    auto *canvas = qobject_cast<CMSScrollView *>(page->subviews().value(0));
    ASSERT_TRUE(canvas);
    UIScrollView *scroll = canvas->scrollView();
    // Views made so far, found without making any (the scroll view's own search).
    const auto made = [&](int i) { return scroll->viewWithTag(2001 + i); };
    const auto top = [](int i) { return 300.0 * (i / 2) + (i % 2 ? 240 : 0); };
    const auto height = [](int i) { return i % 2 ? 60.0 : 240.0; };
    const double shown = scroll->bounds().height();
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(bool(made(i)), top(i) <= shown * 1.5) << i;
    EXPECT_GT(page->waitingCount(), 25);
    EXPECT_DOUBLE_EQ(scroll->contentSize().height(), 300.0 * kCount / 2);

    // A jump to the middle, with a new server time taken meanwhile.
    page->refreshSeverTimestamp(1.7e9);
    scroll->setContentOffset(QPointF(0, top(20)));
    for (int i : {18, 19, 20, 21, 22, 23}) {
        ASSERT_TRUE(made(i)) << i;
        EXPECT_EQ(made(i)->frame(), QRectF(0, top(i), 948, height(i))) << i;
    }
    auto *countdown = qobject_cast<CMSTimerLabel *>(made(20)->subviews().value(0));
    ASSERT_TRUE(countdown);
    EXPECT_DOUBLE_EQ(countdown->serverTimestamp(), 1.7e9);
    EXPECT_FALSE(made(12));
    EXPECT_FALSE(made(30));

    // A made block grows by 100: planned ones below move with the chain, the content too.
    UIView *first = made(0);
    first->setFrame(QRectF(first->frame().adjusted(0, 0, 0, 100)));
    page->callTargetFixDependence();
    EXPECT_DOUBLE_EQ(made(20)->frame().y(), top(20) + 100);
    EXPECT_DOUBLE_EQ(scroll->contentSize().height(), 300.0 * kCount / 2 + 100);
    ASSERT_FALSE(made(39));
    UIView *last = page->viewWithTag(2039 + 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last, made(39));
    EXPECT_EQ(last->frame(), QRectF(0, top(39) + 100, 948, 60));
    // It shrinks to nothing: the chain brings planned ones near, which are made.
    first->setFrame(QRectF(first->frame().x(), first->frame().y(), first->frame().width(), 0));
    page->callTargetFixDependence();
    for (int i = 1; i < kCount; ++i) {
        if (top(i) - 240 + height(i) >= top(20) - shown * 0.5 && top(i) - 240 <= top(20) + shown * 1.5) {
            EXPECT_TRUE(made(i)) << i;
        }
    }

    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(page->viewWithTag(2001 + i)) << i;
    EXPECT_EQ(page->waitingCount(), 0);
    QList<int> order;
    for (UIView *v : scroll->subviews())
        if (v->tag() > 2000)
            order << v->tag() - 2001;
    QList<int> reversed;
    for (int i = kCount - 1; i >= 0; --i)
        reversed << i;
    EXPECT_EQ(order, reversed);
    EXPECT_DOUBLE_EQ(last->frame().y(), top(39) - 240);
}

// A canvas that shows more without a scroll (its inner scroll view given a taller frame, or
// autoresized with the canvas as a window or parent resize would) makes the planned components
// and builds the waiting blocks its grown area comes near, as a scroll would: what it shows
// then matches, made for made and pixel for pixel, a page whose canvas showed that area from
// its first display.
TEST_F(CMSBaseViewTest, FarComponentsAreMadeWhenTheShownAreaGrows)
{
    const boost::json::object nested{{"layoutInfo", boost::json::array{
        boost::json::object{{"component_type", "sdk_view"}, {"rect", "local.{10,10,150,60}"}, {"bg_color", "local.#3366CC"}},
        boost::json::object{{"component_type", "sdk_label"}, {"rect", "local.{170,10,200,30}"}, {"text", "local.block"}}}}};
    // Blocks of a type the build always makes (their insides wait), planned blocks and planned
    // plain views, in turn.
    const boost::json::object made{{"component_type", "cms_navigationbar"}, {"tag", "local.%ld"}, {"add_totag", "local.%ld"},
                                   {"depen_totag", "local.%ld"}, {"rect", "local.{0,0,395,100}"}, {"bg_color", "local.#EEEEEE"},
                                   {"compo_templete", nested}};
    boost::json::object planned = made;
    planned["component_type"] = "cms_subview";
    const boost::json::object plain{{"component_type", "sdk_view"}, {"tag", "local.%ld"}, {"add_totag", "local.%ld"},
                                    {"depen_totag", "local.%ld"}, {"rect", "local.{0,0,395,25}"}, {"bg_color", "local.#CC3333"}};
    constexpr int kCount = 30;
    boost::json::array ret;
    for (int i = 0; i < kCount; ++i)
        ret.push_back(boost::json::object{{"component_id", std::to_string(i % 3)}});
    const PXJson data = PXJson::parse(QByteArray::fromStdString(boost::json::serialize(boost::json::object{{"ret", ret}})));
    const auto templete = [&](const char *canvasRect) {
        return QString::fromStdString(boost::json::serialize(boost::json::object{
            {"templete_info", {{"drive_mode", "data_drive"}}},
            {"canvas_templete", {{"component_type", "cms_scrollview"}, {"tag", "local.%ld"}, {"rect", canvasRect}}},
            {"component_templetes", {{"0", made}, {"1", planned}, {"2", plain}}}}));
    };
    const auto open = [&](UIWindow *into, const char *canvasRect) {
        auto *page = new CMSBaseView(QRectF(0, 0, 950, 699), templete(canvasRect), data);
        into->addSubview(page);
        UIView::flushPendingPasses();
        return page;
    };
    const auto canvasOf = [](CMSBaseView *page) { return qobject_cast<CMSScrollView *>(page->subviews().value(0)); };
    // Per component: not made (0), made without its insides (1), made whole (2); found without
    // making anything.
    const auto states = [&](CMSBaseView *page) {
        QList<int> out;
        for (int i = 0; i < kCount; ++i) {
            UIView *v = canvasOf(page)->scrollView()->viewWithTag(2001 + i);
            out << (!v ? 0 : i % 3 == 2 || !v->subviews().isEmpty() ? 2 : 1);
        }
        return out;
    };

    auto wholeWindow = pxui::makeWindow();
    CMSBaseView *whole = open(wholeWindow.get(), "local.{0,0,395,582}");
    ASSERT_TRUE(canvasOf(whole));
    const QRectF grownCanvas = canvasOf(whole)->frame();
    const QRectF grownShown = canvasOf(whole)->scrollView()->frame();
    const QList<int> wholeStates = states(whole);
    ASSERT_TRUE(wholeStates.contains(0)) << "the taller canvas still leaves components far below it waiting";
    const QImage wholeShown = canvasOf(whole)->scrollView()->snapshotImage();

    for (const bool autoresized : {false, true}) {
        SCOPED_TRACE(autoresized ? "autoresized with its canvas" : "its frame set");
        window = pxui::makeWindow();
        CMSBaseView *page = open(window.get(), "local.{0,0,395,291}");
        CMSScrollView *canvas = canvasOf(page);
        ASSERT_TRUE(canvas);
        ASSERT_LT(canvas->scrollView()->frame().height(), grownShown.height());
        const QList<int> before = states(page);
        ASSERT_NE(before, wholeStates) << "the shorter canvas makes less at first";
        if (autoresized) {
            canvas->scrollView()->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
            canvas->setFrame(QRectF(canvas->frame().topLeft(),
                                    QSizeF(grownCanvas.width(), canvas->frame().height() + grownShown.height()
                                                                     - canvas->scrollView()->frame().height())));
        } else {
            canvas->setFrame(grownCanvas);
            canvas->scrollView()->setFrame(grownShown);
        }
        ASSERT_EQ(canvas->scrollView()->frame(), grownShown);
        EXPECT_EQ(states(page), wholeStates);
        EXPECT_TRUE(canvas->scrollView()->snapshotImage() == wholeShown) << "the grown area shows what the whole page shows";
    }
}

// A number given twice: the far component carrying it first is made when the second is, in
// front of it in the canvas's order, so a search by the number finds the first, as in a whole
// build.
TEST_F(CMSBaseViewTest, ARepeatedNumberKeepsItsViewsInTemplateOrder)
{
    CMSBaseView *page = show(formal({canvas("{0,0,300,300}"), view(7, "{0,3000,100,10}", 2000), view(7, "{0,0,100,20}", 2000)}));
    auto *scroll = dynamic_cast<CMSScrollView *>(page->viewWithTag(2000))->scrollView();
    QList<double> heights;
    for (UIView *v : scroll->subviews())
        if (v->tag() == 7)
            heights << v->frame().height();
    EXPECT_EQ(heights, (QList<double>{24, 48}));
    EXPECT_DOUBLE_EQ(page->viewWithTag(7)->frame().y(), 7200);
    EXPECT_EQ(page->waitingCount(), 0);
}

// The canvas pulled down by a mouse drag past the header's threshold and let go: the header holds
// the canvas open and the page hears the refresh once; the end of the load closes it, the canvas
// moving back up through the offsets between. On the platform's running clock.
TEST_F(CMSBaseViewTest, APullByADragRefreshesAndTheEndOfTheLoadClosesTheHeader)
{
    CMSBaseView *page = show(formal({canvas("{0,0,400,600}")}));
    auto *canvas = dynamic_cast<CMSScrollView *>(page->viewWithTag(2000));
    ASSERT_TRUE(canvas);
    UIScrollView *scroll = canvas->scrollView();
    const QPointF from = pxui::centerOf(scroll) - QPointF(0, 150);
    pxui::drag(window.get(), from, from + QPointF(0, 220), 22, 10);
    ASSERT_TRUE(pxui::runUntil([&] { return !delegate.selected.isEmpty(); }, 3000)) << "the release refreshes";
    EXPECT_EQ(delegate.selected, QStringList{QStringLiteral("local_refresh://")});
    EXPECT_EQ(canvas->pullRefreshControl()->refreshState(), 2u);
    ASSERT_TRUE(pxui::runUntil([&] { return !scroll->isDecelerating(); }));
    EXPECT_EQ(scroll->contentInset().top(), 70);

    QList<double> closing;
    QObject::connect(scroll, &UIScrollView::contentOffsetChanged, scroll, [&](const QPointF &o) { closing << o.y(); });
    page->doneLoading();
    ASSERT_TRUE(pxui::runUntil([&] { return scroll->contentOffset().y() == 0 && scroll->contentInset().top() == 0; }));
    EXPECT_GT(std::count_if(closing.begin(), closing.end(), [](double y) { return y > -65 && y < -5; }), 2);
    EXPECT_EQ(delegate.selected.size(), 1);
}

// Pulls by mouse drags past the header's threshold, one after another, each let go once the
// canvas has come to rest. Nothing ends the load, so the control itself never calls again: the
// second pull ends the running refresh (the header closes, the page hears nothing) and the third
// refreshes once more. Which rest the loading canvas takes is the scroll view's own business.
TEST_F(CMSBaseViewTest, APullWhileTheCanvasRefreshesEndsItAndTheNextPullRefreshesAgain)
{
    CMSBaseView *page = show(formal({canvas("{0,0,400,600}")}));
    auto *canvas = dynamic_cast<CMSScrollView *>(page->viewWithTag(2000));
    ASSERT_TRUE(canvas);
    UIScrollView *scroll = canvas->scrollView();
    RefreshView *control = canvas->pullRefreshControl();
    const QPointF from = pxui::centerOf(scroll) - QPointF(0, 150);
    const struct {
        const char *name;
        bool refreshing;
        qsizetype refreshesHeard;
    } pulls[] = {{"first pull", true, 1}, {"second pull", false, 1}, {"third pull", true, 2}};
    for (const auto &pull : pulls) {
        SCOPED_TRACE(pull.name);
        pxui::drag(window.get(), from, from + QPointF(0, 220), 22, 10);
        if (pull.refreshing) {
            ASSERT_TRUE(pxui::runUntil([&] { return delegate.selected.size() == pull.refreshesHeard; }, 3000));
            EXPECT_EQ(control->refreshState(), 2u);
            EXPECT_TRUE(control->isLoading());
            EXPECT_TRUE(canvas->isReloading());
            ASSERT_TRUE(pxui::runUntil([&] { return !scroll->isScrollAnimating(); }));
        } else {
            ASSERT_TRUE(pxui::runUntil([&] {
                return scroll->contentOffset().y() == 0 && scroll->contentInset().top() == 0 && !scroll->isScrollAnimating();
            }, 3000));
            EXPECT_EQ(control->refreshState(), 0u);
            EXPECT_FALSE(control->isLoading());
            EXPECT_FALSE(canvas->isReloading());
            pxui::runFor(400);
            EXPECT_EQ(scroll->contentOffset().y(), 0);
        }
        EXPECT_EQ(delegate.selected, QStringList(pull.refreshesHeard, QStringLiteral("local_refresh://")));
    }
}

TEST(CMSScrollView, ContentHeightLogosAndPulls)
{
    auto window = pxui::makeWindow();
    auto *canvas = new CMSScrollView(QRectF(0, 0, 125, 125));   // 300 x 300 on screen
    window->addSubview(canvas);
    canvas->setFrame(QRectF(0, 0, 300, 300));
    EXPECT_EQ(canvas->scrollView()->frame(), QRectF(0, 0, 300, 300));
    // Components ending at 250 leave the content at the canvas's own height.
    canvas->scrollView()->addSubview(new UIView(QRectF(0, 200, 300, 50)));
    canvas->fixContentSize();
    EXPECT_DOUBLE_EQ(canvas->scrollView()->contentSize().height(), 300);

    const UIImage logo = UIImage::imageWithColor(Qt::blue, QSizeF(80, 40));
    canvas->setRefreshEnabled(true);
    canvas->setHeaderLogo(logo);
    EXPECT_FALSE(canvas->headerLogoView()->superview());
    canvas->setRefreshEnabled(false);
    EXPECT_EQ(canvas->headerLogoView()->superview(), canvas->scrollView());
    EXPECT_FALSE(canvas->pullRefreshControl()->superview());
    // Pulled down by 100 points: the 40-point logo sits centred in the strip, 30 above the top.
    canvas->scrollView()->setContentOffset(QPointF(0, -100));
    canvas->scrollViewDidScroll(canvas->scrollView());
    const QRectF logoFrame = canvas->headerLogoView()->convertRectToView(canvas->headerLogoView()->logoView()->frame(), canvas->scrollView());
    EXPECT_DOUBLE_EQ(logoFrame.top(), -70);
    EXPECT_DOUBLE_EQ(logoFrame.bottom(), -30);

    // A footer logo shows only once the content is at least as high as the canvas.
    auto *shortCanvas = new CMSScrollView(QRectF(0, 0, 125, 125));
    window->addSubview(shortCanvas);
    shortCanvas->scrollView()->setContentSize(QSizeF(300, 100));
    shortCanvas->setFooterLogo(logo);
    EXPECT_FALSE(shortCanvas->footerLogoView()->superview());
    shortCanvas->scrollView()->addSubview(new UIView(QRectF(0, 0, 300, 400)));
    shortCanvas->fixContentSize();
    EXPECT_TRUE(shortCanvas->footerLogoView()->superview());
    EXPECT_DOUBLE_EQ(shortCanvas->footerLogoView()->frame().y(), 400);

    // The tap-to-retry cover is made when first shown, over the canvas as it is then; a tap on
    // it refreshes and the end of the load takes it away.
    EXPECT_FALSE(canvas->refreshCoverView());
    canvas->setRefreshEnabled(true);
    canvas->showTapRefreshCover();
    ASSERT_TRUE(canvas->refreshCoverView());
    EXPECT_EQ(canvas->refreshCoverView()->superview(), canvas);
    EXPECT_EQ(canvas->refreshCoverView()->frame(), QRectF(0, 0, 300, 300));
    canvas->refreshCoverViewDidTapTrigger();
    EXPECT_TRUE(canvas->isReloading());
    canvas->doneLoading();
    EXPECT_FALSE(canvas->refreshCoverView()->superview());

    // A second pull while a refresh runs ends the control's refresh instead of starting one.
    canvas->setRefreshEnabled(true);
    canvas->triggerRefresh();
    EXPECT_TRUE(canvas->pullRefreshControl()->isLoading());
    canvas->pullRefreshAction();
    EXPECT_FALSE(canvas->pullRefreshControl()->isLoading());
    EXPECT_TRUE(canvas->isReloading());
    EXPECT_EQ(CMSScrollView::lastRefreshDateAttributed({{QStringLiteral("placeholder"), QStringLiteral("下拉")}}, true), QStringLiteral("下拉"));
    EXPECT_TRUE(CMSScrollView::lastRefreshDateAttributed({}, false).isNull());
}
