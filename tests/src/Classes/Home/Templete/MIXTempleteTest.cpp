// The MIX template engine: the stack built from the bundle catalogue, the fixed view table,
// heights, flows and the hidden-view dependences of nested templates, and tap reports.

#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "Classes/Home/MIXTemplete/MIXButton.h"
#include "Classes/Home/MIXTemplete/MIXImageView.h"
#include "Classes/Home/MIXTemplete/MIXLabel.h"
#include "Classes/Home/MIXTemplete/MIXSpecialView.h"
#include "Classes/Home/MIXTemplete/MIXSubView.h"
#include "Classes/Home/MIXTemplete/MIXVerticalTitlesView.h"
#include "Classes/Home/MIXTemplete/MiddleWare.h"
#include "Classes/Home/MIXTemplete/TemplateAnalyzer.h"
#include "Classes/Home/MIXTemplete/UIBuilder.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UIScrollView.h"

#include <boost/json.hpp>
#include <memory>

namespace {

// Short alias for the template scale; the MIX tests convert between points on screen and template
// units with it.
constexpr double kMixS = kCMSTempleteScale;

PXJson mixJson(boost::json::value v)
{
    return PXJson::fromValue(std::move(v));
}

// Divides each value by the template scale so that the rectangle, once scaled by the builder,
// lands at the given points; std::to_string writes six decimals, which is why later checks compare
// within 1e-3.
std::string mixRect(double x, double y, double w, double h)
{
    return "local.{" + std::to_string(x / kMixS) + "," + std::to_string(y / kMixS) + "," + std::to_string(w / kMixS) +
           "," + std::to_string(h / kMixS) + "}";
}

// Takes ownership of the built view so each test frees it; a type the builder refuses yields an
// empty pointer, which the EXPECT_FALSE checks rely on.
std::unique_ptr<UIView> mixBuild(boost::json::object o, const PXJson &data, CMSTempleteTarget *target = nullptr)
{
    return std::unique_ptr<UIView>(UIBuilder::mixDrawElementWithCompoDic(mixJson(std::move(o)), data, target));
}

// Keeps every link handed to actionJumpByUrl in call order, so a test can compare the whole
// sequence of taps at once.
class MixDelegate : public MiddleWareDelegate
{
public:
    QStringList links;
    void actionJumpByUrl(const QString &linkURL) override { links << linkURL; }
};

// A small non-empty data dictionary for builds whose result must not depend on the data.
const PXJson kMixData = mixJson(boost::json::object{{"x", 1}});

} // namespace

// Two catalogue items stack at y 0 and below the first; the content is as high as both; items
// of unknown types are left out; a data source format gets the item's index.
TEST(MIXTemplete, StackFollowsCatalogue)
{
    MiddleWare middleware;
    MixDelegate delegate;
    // The delegate is set before the template is built, so the banner's later tap can reach the
    // link list.
    middleware.setDelegate(&delegate);
    // The bundle catalogue must load as a dictionary; without it no data type would be known and
    // nothing would stack.
    ASSERT_TRUE(MiddleWare::getAllMixComponents().isObject());
    // Of the four items, "banner" and "divider" are known types; "no_such_type" and the empty type
    // are dropped, so two compositions remain.
    const PXJson data = mixJson(boost::json::object{{"mix_data", boost::json::array{
        boost::json::object{{"type", "banner"}, {"img_url", "refresh.png"}, {"link_url", "product://pid=1001"}},
        boost::json::object{{"type", "no_such_type"}},
        boost::json::object{{"type", "divider"}},
        boost::json::object{{"type", ""}}}}});
    const QList<PXJson> compos = middleware.getCurrentCompo_forData(data);
    ASSERT_EQ(compos.size(), 2);
    // The data source carries the item's index, 0 here for the first item kept.
    EXPECT_EQ(compos[0]["data_source"].toString(), QStringLiteral("mix.mix_data.0"));
    UIScrollView container(QRectF(0, 0, 950, 600));
    middleware.createTemplate(&container, data);
    ASSERT_EQ(container.subviews().size(), 2);
    // The banner is 80 template units high, so on screen it takes 80 times the scale.
    const double first = 80 * kMixS;
    EXPECT_DOUBLE_EQ(container.subviews()[0]->frame().y(), 0);
    // The divider starts where the banner ends and is 10 points high, so the content height is the
    // banner's height plus 10.
    EXPECT_DOUBLE_EQ(container.subviews()[1]->frame().y(), first);
    EXPECT_DOUBLE_EQ(container.subviews()[1]->frame().height(), 10);
    EXPECT_DOUBLE_EQ(container.contentSize().height(), first + 10);
    auto *banner = pxui::find<MIXImageView>(container.subviews()[0]);
    ASSERT_TRUE(banner);
    EXPECT_DOUBLE_EQ(container.subviews()[0]->frame().height(), first);
    EXPECT_FALSE(banner->photo().isNull());
    // A point inside the banner sends its link_url through the middleware to the delegate.
    banner->tapActionAtPoint(QPointF(1, 1));
    EXPECT_EQ(delegate.links, QStringList{QStringLiteral("product://pid=1001")});
    // No data, or data that is no dictionary: nothing.
    UIScrollView empty(QRectF(0, 0, 950, 600));
    // An array is no dictionary, so createTemplate adds no view.
    middleware.createTemplate(&empty, mixJson(boost::json::array{}));
    EXPECT_TRUE(empty.subviews().isEmpty());
}

// Only the eight MIX views are made; a separator halves its "height"; a button reports its link.
TEST(MIXTemplete, BuilderTableAndViews)
{
    EXPECT_EQ(UIBuilder::viewClassNames().size(), 8);
    // Base classes, other components' names, a lower-case name and the empty name all fall outside
    // the table; the streamed type names the failing case.
    for (const char *type : {"UIView", "QObject", "CMSButton", "MiddleWare", "mixbutton", ""})
        EXPECT_FALSE(mixBuild({{"component_type", type}, {"rect", "local.{0,0,10,10}"}}, kMixData)) << type;
    // A known type with no "rect" builds nothing.
    EXPECT_FALSE(mixBuild({{"component_type", "MIXLabel"}}, kMixData));
    auto special = mixBuild({{"component_type", "MIXSpecialView"}, {"rect", "local.{0,0,100,100}"}, {"height", "local.25"}},
                            kMixData);
    ASSERT_TRUE(special);
    // The height of 12 comes from "height" 25, not from the rectangle's 100.
    EXPECT_EQ(special->frame().height(), 12);
    MiddleWare middleware;
    MixDelegate delegate;
    middleware.setDelegate(&delegate);
    // "mix." keys read from the data, giving the title "看看" and the link; the middleware is the
    // target, so the tap reaches the delegate.
    auto button = mixBuild({{"component_type", "MIXButton"}, {"rect", "local.{0,0,50,10}"}, {"title", "mix.name"},
                            {"link_url", "mix.link"}},
                           mixJson(boost::json::object{{"name", "看看"}, {"link", "cms://page_id=2807"}}), &middleware);
    auto *b = qobject_cast<MIXButton *>(button.get());
    ASSERT_TRUE(b);
    // The rectangle of 50 by 10 comes out at 120 by 24, scaled 2.4 times.
    EXPECT_EQ(b->frame(), QRectF(0, 0, 120, 24));
    EXPECT_TRUE(b->bRoundRect());
    b->touchUpAction();
    EXPECT_EQ(delegate.links, QStringList{QStringLiteral("cms://page_id=2807")});
    // Values resolve to whole objects; numbers to their text; "plugin." stays unevaluated.
    const PXJson dic = mixJson(boost::json::object{{"a", "mix.list"}, {"n", "mix.count"}, {"p", "plugin.getValue_Y:mix.x"},
                                                   {"d", "mix.nothing.local.fallback"}});
    const PXJson data = mixJson(boost::json::object{{"list", boost::json::array{1, 2}}, {"count", 7}});
    EXPECT_TRUE(TemplateAnalyzer::getUseableValueInCompoDic(dic, QStringLiteral("a"), data).isArray());
    EXPECT_EQ(TemplateAnalyzer::getUseableTextInCompoDic(dic, QStringLiteral("n"), data), QStringLiteral("7"));
    EXPECT_TRUE(TemplateAnalyzer::getUseableValueInCompoDic(dic, QStringLiteral("p"), data).isNil());
    // "mix.nothing" finds no value in the data, so the part after "local." is used.
    EXPECT_EQ(TemplateAnalyzer::getUseableTextInCompoDic(dic, QStringLiteral("d"), data), QStringLiteral("fallback"));
    EXPECT_EQ(TemplateAnalyzer::getBreakmodeFormClipString(QStringLiteral("clip")), NSLineBreakMode::ByClipping);
    // Any string other than "clip", such as "word", truncates the tail.
    EXPECT_EQ(TemplateAnalyzer::getBreakmodeFormClipString(QStringLiteral("word")), NSLineBreakMode::ByTruncatingTail);
}

// "row_height" spaces the label's lines by its value; the label fits its text and is then 20
// points taller.
TEST(MIXTemplete, LabelRowHeightSpacesTheLines)
{
    // Twenty-five characters, enough to wrap at a width of 120 points.
    const QString text = QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五");
    // "lines_num" 0 leaves the line count open, so the whole text is laid out.
    auto view = mixBuild({{"component_type", "MIXLabel"}, {"rect", mixRect(0, 0, 120, 20)}, {"text", "mix.t"},
                          {"lines_num", "local.0"}, {"row_height", "local.8"}},
                         mixJson(boost::json::object{{"t", text.toStdString()}}));
    auto *label = qobject_cast<MIXLabel *>(view.get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->lineSpacing(), 8);
    // The same text measured with no line spacing, at the label's width, font and break mode, is
    // the base for the expected size.
    const PXTextMeasure::Layout plain = PXTextMeasure::layout(text, label->font(), 120, label->lineBreakMode(), 0);
    // With a single line the spacing would add nothing and the check would prove nothing.
    ASSERT_GT(plain.lines.size(), 1);
    // For three lines, say, the height is the plain height plus 2 × 8 = 16 between lines, plus 20.
    EXPECT_DOUBLE_EQ(label->frame().height(), plain.size.height() + 8 * (plain.lines.size() - 1) + 20);
    EXPECT_DOUBLE_EQ(label->frame().width(), plain.size.width());
    EXPECT_EQ(label->visibleLines().size(), plain.lines.size());
}

// A 300-point flow with offsets 10, 10, 5, 5 and items of 100 by 40: two a row, the third at
// (10, 55); the flow takes the height of its rows.
TEST(MIXTemplete, FlowWrapsRows)
{
    boost::json::array items;
    for (int i = 0; i < 3; ++i)
        items.push_back(boost::json::object{{"n", i}});
    // The item template is built once for each entry of "items".
    auto flow = mixBuild({{"component_type", "MIXVerticalTitlesView"}, {"rect", mixRect(0, 0, 300, 20)},
                          {"offsets", "local.{10,10,5,5}"}, {"data_source", "mix.items"},
                          {"compo_templete", {{"component_type", "MIXSpecialView"}, {"rect", mixRect(0, 0, 100, 40)}}}},
                         mixJson(boost::json::object{{"items", items}}));
    ASSERT_TRUE(flow);
    ASSERT_EQ(flow->subviews().size(), 3);
    // The first row sits at x 10 and 10 + 100 + 5 = 115; a third item at 220 would end at 320,
    // past the 300-point width, so it wraps to y 10 + 40 + 5 = 55.
    const QList<QPointF> origins{{10, 10}, {115, 10}, {10, 55}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(flow->subviews()[i]->frame().x(), origins[i].x(), 1e-3) << i;
        EXPECT_NEAR(flow->subviews()[i]->frame().y(), origins[i].y(), 1e-3) << i;
    }
    // The last row ends at 55 + 40 = 95, and 5 more below it gives 100.
    EXPECT_NEAR(flow->frame().height(), 55 + 40 + 5, 1e-3);
}

// Hidden views lend their place and change heights; height expressions add, subtract and
// replace, a key first in the expression replacing.
TEST(MIXTemplete, SubViewDependences)
{
    // "0" hides the first nested view, whose "display_depen" reads "show".
    const PXJson data = mixJson(boost::json::object{{"show", "0"}});
    auto sub = mixBuild({{"component_type", "MIXSubView"}, {"rect", mixRect(0, 0, 300, 200)},
                         {"height_depen", "local.+2+3"}, {"depend_compoIndex", "local.1"},
                         {"compo_templete", {{"layoutInfo", boost::json::array{
                             boost::json::object{{"component_type", "MIXSpecialView"}, {"rect", mixRect(0, 30, 300, 50)},
                                                 {"display_depen", "mix.show"}},
                             boost::json::object{{"component_type", "MIXSpecialView"}, {"rect", mixRect(0, 90, 300, 20)},
                                                 {"frameY_depen", "local.1"}},
                             boost::json::object{{"component_type", "MIXSpecialView"}, {"rect", mixRect(0, 120, 300, 70)},
                                                 {"depend_compoIndex", "local.1"}, {"height_depen", "local.2-2+1"}}}}}}},
                        data);
    ASSERT_TRUE(sub);
    // The hidden view is not added, so only the second and third views remain.
    ASSERT_EQ(sub->subviews().size(), 2);
    // The second view, written at y 90, takes the place of view 1 at y 30.
    EXPECT_NEAR(sub->subviews()[0]->frame().y(), 30, 1e-3);
    // "2-2+1" starts with view 2's 20, takes off 20 and adds view 1's 50, giving 50.
    EXPECT_NEAR(sub->subviews()[1]->frame().height(), 50, 1e-3);
    // The sub's "+2+3" adds view 2's 20 and view 3's 50, giving 70 in place of the written 200.
    EXPECT_NEAR(sub->frame().height(), 20 + 50, 1e-3);

    UIView a(QRectF(0, 0, 10, 10)), b(QRectF(0, 0, 10, 25)), c(QRectF(0, 0, 10, 4));
    const QHash<QString, UIView *> views{{"1", &a}, {"2", &b}, {"3", &c}};
    // With heights 10, 25 and 4: "+1+2-3" gives 10 + 25 - 4 = 31; "+1+9" skips the unknown key 9;
    // the empty expression gives no height at all.
    const QList<std::pair<const char *, std::optional<double>>> cases{
        {"+1+2-3", 31}, {"1+2", 35}, {"+1+9", 10}, {"+1*3", 4}, {"", std::nullopt}, {"-2", -25}};
    for (const auto &[expr, height] : cases)
        EXPECT_EQ(MIXSubView::heightOfExpression(QString::fromLatin1(expr), views), height) << expr;
}
