// The template engine: value grammar and resolution, the readers, the data-driven conversion
// and its numbering, links, and a randomized run over resolver and conversion.

#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "platform/foundation/PXClock.h"
#include "platform/uikit/UIFont.h"
#include "support/PXTestSupport.h"

#include <QRandomGenerator>
#include <boost/json.hpp>

namespace {

// Parses literal JSON text into a PXJson for the fixtures below.
PXJson json(const char *text)
{
    return PXJson::parse(text);
}

// One component whose first value holds text, an integer, a double, an empty string, a dictionary
// and a list, one of each kind the resolver meets.
const PXJson kPage = json(R"({"ret":[{"component_id":"801","content":{"value":[
    {"title":"茶具","price":12,"ratio":0.5,"empty":"","nested":{"a":"b"},"list":[1,2]}]}}]})");

// A null text means the resolver gives nothing, which is distinct from an empty text.
struct ValueCase {
    const char *name;
    const char *value;     // the component's "v"
    QString text;          // resolved as text (null: nothing)
};

} // namespace

// Every form of the value grammar read as text, against the page data.
TEST(TempleteEngineValues, ResolvesEachFormAsText)
{
    // Grammar as tested: "local." gives the literal after it, and "cms." follows a path through
    // the page with numeric array indices. A ".local." tail is the fallback when the path yields
    // nothing, empty text or a dictionary; "plugin.name:path" calls a named plug-in. A value with
    // none of these prefixes gives nothing.
    const QList<ValueCase> cases = {
        {"literal with dots", "local.a.b.c", QStringLiteral("a.b.c")},
        {"bare literal", "hello", QString()},
        {"path to text", "cms.ret.0.content.value.0.title", QStringLiteral("茶具")},
        {"path to integer", "cms.ret.0.content.value.0.price", QStringLiteral("12")},
        {"path to double", "cms.ret.0.content.value.0.ratio", QStringLiteral("0.5")},
        {"path to dictionary", "cms.ret.0.content.value.0.nested", QString()},
        {"path with fallback, found", "cms.ret.0.content.value.0.title.local.无", QStringLiteral("茶具")},
        {"path with fallback, empty text", "cms.ret.0.content.value.0.empty.local.无", QStringLiteral("无")},
        {"path with fallback, dictionary", "cms.ret.0.content.value.0.nested.local.无", QStringLiteral("无")},
        {"path with fallback, missing", "cms.ret.9.title.local.无", QStringLiteral("无")},
        {"index past the end", "cms.ret.0.content.value.5.title", QString()},
        {"path without cms", "ret.0.content.value.0.title", QString()},
        {"plug-in with data", "plugin.getLinkUrl:cms.ret.0.content.value.0.title", QStringLiteral("茶具")},
        {"plug-in name without colon", "plugin.getLinkUrl", QString()},
        {"plug-in unknown name", "plugin.exit:cms.ret.0.content.value.0.title", QString()},
        {"plug-in giving a dictionary", "plugin.getMoreBtnConfInCompo168:cms.ret.0.content.value.0", QString()},
        {"plug-in with three parts", "plugin.getLinkUrl:cms.a:cms.b", QString()},
        // The path is what follows the value's first four characters, wherever "cms." stands.
        {"cms not at the start", "x.cms.ret.0.content.value.0.title", QString()},
        {"wide text before the path", "茶cms.ret.0.content.value.0.title.local.无", QStringLiteral("无")},
        {"wide text in the path", "cms.ret.0.content.value.0.茶.local.无", QStringLiteral("无")},
    };
    // Both equality and nullness are checked, because QString treats a null and an empty string as
    // equal.
    for (const ValueCase &c : cases) {
        // Each value is placed under key "v" of a one-entry component.
        boost::json::object dic{{"v", c.value}};
        const PXJson compo = PXJson::fromValue(dic);
        const QString text = TempleteEngine::getUseableValueInCompoDic(compo, QStringLiteral("v"), kPage);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(text.isNull(), c.text.isNull()) << c.name;
    }
    // An empty literal is present (empty, not nothing); key paths reach into the component.
    const PXJson compo = PXJson::fromValue(boost::json::object{{"e", "local."}, {"k", {{"v", "local.深"}}}});
    const QString empty = TempleteEngine::getUseableValueInCompoDic(compo, "e", kPage);
    EXPECT_TRUE(empty.isEmpty() && !empty.isNull());
    EXPECT_EQ(TempleteEngine::getUseableValueInCompoDic(compo, QStringLiteral("k.v"), kPage), QStringLiteral("深"));
}

// As data a path yields the object itself; a plug-in without data source and a literal without
// a data source behave as the grammar says; literals name bundle resources by plain names only.
TEST(TempleteEngineValues, ResolvesAsDataAndGuardsResourceNames)
{
    // Resolves a value as data rather than text, so a path can return a number, object or array as
    // it stands.
    auto data = [](const char *v, const PXJson &source) {
        return TempleteEngine::getUseableDataInCompoDic(PXJson::fromValue(boost::json::object{{"v", v}}),
                                                        QStringLiteral("v"), source);
    };
    EXPECT_TRUE(data("cms.ret.0.content.value.0.price", kPage).isInteger());
    EXPECT_EQ(data("cms.ret.0.content.value.0.price", kPage).toInt64(), 12);
    EXPECT_TRUE(data("cms.ret.0.content.value.0.nested", kPage).isObject());
    EXPECT_TRUE(data("cms.ret.0.content.value.0.list", kPage).isArray());
    // A path past the end of "ret" gives an absent value, not an error.
    EXPECT_TRUE(data("cms.ret.4.missing", kPage).isAbsent());
    EXPECT_TRUE(data("plugin.getImgUrl:cms.x", PXJson()).isAbsent());
    // A literal names a JSON resource of the bundle: the device's component templates.
    EXPECT_TRUE(data("local.compo_templetes_for_ipad", PXJson()).isObject());
    EXPECT_TRUE(data("local.compo_templetes_for_ipad.json", PXJson()).isObject());
    EXPECT_TRUE(data("local.../resources/compo_templetes_for_ipad.json", PXJson()).isAbsent());
    EXPECT_TRUE(data("local./etc/passwd", PXJson()).isAbsent());
    EXPECT_TRUE(data("local.a.b.json", PXJson()).isAbsent());
    // As text, no data source gives the literal; a plug-in gives nothing.
    const PXJson compo = PXJson::fromValue(boost::json::object{{"v", "cms.a.local.x"}, {"p", "plugin.getImgUrl"}});
    // With no data source, "cms.a.local.x" gives its fallback "x"; a plug-in with no colon gives a
    // null text.
    EXPECT_EQ(TempleteEngine::getUseableValueInCompoDic(compo, QStringLiteral("v"), PXJson()), QStringLiteral("x"));
    EXPECT_TRUE(TempleteEngine::getUseableValueInCompoDic(compo, QStringLiteral("p"), PXJson()).isNull());
}

TEST(TempleteEngineValues, HelpersOfTheGrammar)
{
    // Everything after ".local." is kept, dots included ("x.y"); with no ".local." the result is
    // null.
    EXPECT_EQ(TempleteEngine::localValueOfCompoValue(QStringLiteral("cms.a.local.x.y")), QStringLiteral("x.y"));
    EXPECT_TRUE(TempleteEngine::localValueOfCompoValue(QStringLiteral("cms.a")).isNull());
    // The path lies between "cms." and ".local."; a value not starting with "cms." gives null.
    EXPECT_EQ(TempleteEngine::cmsPathOfCompoValue(QStringLiteral("cms.a.b.local.x")), QStringLiteral("a.b"));
    EXPECT_TRUE(TempleteEngine::cmsPathOfCompoValue(QStringLiteral("local.cms.x")).isNull());
    // The prefix is stripped only when present; other text comes back unchanged, and null stays
    // null.
    EXPECT_EQ(TempleteEngine::valueFromString(QStringLiteral("local.x"), QStringLiteral("local.")), QStringLiteral("x"));
    EXPECT_EQ(TempleteEngine::valueFromString(QStringLiteral("abc"), QStringLiteral("local.")), QStringLiteral("abc"));
    EXPECT_TRUE(TempleteEngine::valueFromString(QString(), QStringLiteral("local.")).isNull());
    // One index token is replaced; every other "%" stays as written.
    EXPECT_EQ(TempleteEngine::formatIndex(QStringLiteral("local.%ld"), 2001), QStringLiteral("local.2001"));
    EXPECT_EQ(TempleteEngine::formatIndex(QStringLiteral("cms.ret.%d"), 3), QStringLiteral("cms.ret.3"));
    EXPECT_EQ(TempleteEngine::formatIndex(QStringLiteral("%s%@ %d %ld"), 7), QStringLiteral("%s%@ 7 %ld"));
    EXPECT_EQ(TempleteEngine::formatIndex(QStringLiteral("100%"), 7), QStringLiteral("100%"));
}

TEST(TempleteEngineReaders, RectanglesNodesInsetsAlignments)
{
    // Removing braces from "{{10,20},{100,50.5}}" leaves four numbers. Three numbers give an empty
    // rectangle.
    EXPECT_EQ(TempleteEngine::combineRectForString(QStringLiteral("{{10,20},{100,50.5}}")), QRectF(10, 20, 100, 50.5));
    EXPECT_EQ(TempleteEngine::combineRectForString(QStringLiteral("{1,2,3}")), QRectF());
    // Braces are taken out wherever they stand, joining what they separated.
    EXPECT_EQ(TempleteEngine::combineRectForString(QStringLiteral("{1{0},2,3,4}")), QRectF(10, 2, 3, 4));
    // Node indices count from 0 over the comma-separated parts; an index of 2 or -1 falls outside
    // "{14,b}" and gives null.
    EXPECT_EQ(TempleteEngine::getNodeFormBraceString(QStringLiteral("{14,b}"), 1), QStringLiteral("b"));
    EXPECT_TRUE(TempleteEngine::getNodeFormBraceString(QStringLiteral("{14,b}"), 2).isNull());
    EXPECT_TRUE(TempleteEngine::getNodeFormBraceString(QStringLiteral("{14,b}"), -1).isNull());
    // Insets need the braces; the bare "1,2,3,4" gives zero insets.
    EXPECT_EQ(TempleteEngine::getEdgeInsets(QStringLiteral("{1,2,3,4}")), UIEdgeInsetsMake(1, 2, 3, 4));
    EXPECT_EQ(TempleteEngine::getEdgeInsets(QStringLiteral("1,2,3,4")), UIEdgeInsets());
    // Alignment names are case-sensitive: "Right" is not recognised and falls back to left.
    EXPECT_EQ(TempleteEngine::getAlignmentFormAlignString(QStringLiteral("right")), NSTextAlignment::Right);
    EXPECT_EQ(TempleteEngine::getAlignmentFormAlignString(QStringLiteral("Right")), NSTextAlignment::Left);
    EXPECT_EQ(TempleteEngine::getBreakmodeFormClipString(QStringLiteral("head")), NSLineBreakMode::ByTruncatingHead);
    EXPECT_EQ(TempleteEngine::getBreakmodeFormClipString(QStringLiteral("middle")), NSLineBreakMode::ByTruncatingMiddle);
    // With no clip text the break mode is tail truncation; an unknown horizontal name falls back
    // to centre.
    EXPECT_EQ(TempleteEngine::getBreakmodeFormClipString(QString()), NSLineBreakMode::ByTruncatingTail);
    EXPECT_EQ(TempleteEngine::getContentHorizontalAlignment(QStringLiteral("fill")), UIControlContentHorizontalAlignment::Fill);
    EXPECT_EQ(TempleteEngine::getContentHorizontalAlignment(QStringLiteral("x")), UIControlContentHorizontalAlignment::Center);
    EXPECT_EQ(TempleteEngine::getContentVerticalAlignment(QStringLiteral("bottom")), UIControlContentVerticalAlignment::Bottom);
}

TEST(TempleteEngineReaders, ColoursAndFonts)
{
    // A colour needs four components, so three give none. Short and long hex forms are read, but
    // colour names and empty text give none.
    EXPECT_EQ(TempleteEngine::combineColorForString(QStringLiteral("{255,0,0,1}")), QColor(255, 0, 0));
    EXPECT_EQ(TempleteEngine::combineColorForString(QStringLiteral("{255,0,0,0.5}"))->alpha(), 0);
    EXPECT_FALSE(TempleteEngine::combineColorForString(QStringLiteral("{255,0,0}")));
    EXPECT_EQ(TempleteEngine::combineColorForString(QStringLiteral("#f00")), QColor(255, 0, 0));
    EXPECT_EQ(TempleteEngine::combineColorForString(QStringLiteral("#FF463C")), QColor(255, 70, 60));
    EXPECT_FALSE(TempleteEngine::combineColorForString(QStringLiteral("red")));
    EXPECT_FALSE(TempleteEngine::combineColorForString(QString()));
    // A list of one colour gives it; with a trailing ";" the pick covers every colour, without
    // one the last is never picked.
    EXPECT_EQ(TempleteEngine::combineColorForString(QStringLiteral("[#00ff00]")), QColor(0, 255, 0));
    // The pick from a list follows the clock, so fixing 20 consecutive millisecond values samples
    // it the same way on every run. The system clock is restored afterwards.
    QSet<QRgb> picked;
    for (qint64 ms = 0; ms < 20; ++ms) {
        PXClock::setFixed(1700000000000 + ms);
        picked << TempleteEngine::combineColorForString(QStringLiteral("[#ff0000;#0000ff;]"))->rgb();
        EXPECT_EQ(TempleteEngine::combineColorForString(QStringLiteral("[#ff0000;#0000ff]")), QColor(255, 0, 0));
    }
    PXClock::useSystemClock();
    EXPECT_EQ(picked, (QSet<QRgb>{QColor(255, 0, 0).rgb(), QColor(0, 0, 255).rgb()}));

    // "{14}" gives a regular 14-point font. A second part of lower-case "b" makes it bold; "B" and
    // empty text do not.
    const auto regular = TempleteEngine::combineFontForString(QStringLiteral("{14}"));
    ASSERT_TRUE(regular);
    EXPECT_EQ(UIFont::pointSize(*regular), 14);
    EXPECT_FALSE(regular->bold());
    EXPECT_TRUE(TempleteEngine::combineFontForString(QStringLiteral("{14,b}"))->bold());
    EXPECT_FALSE(TempleteEngine::combineFontForString(QStringLiteral("{14,B}"))->bold());
    EXPECT_FALSE(TempleteEngine::combineFontForString(QString()));
}

TEST(TempleteEngineLinks, CombinesLinksAndReadsParameters)
{
    struct Case {
        boost::json::object dic;
        QString link;
    };
    const QList<Case> cases = {
        {{{"link_property", "local.7"}}, QStringLiteral("cms://page_id=7")},
        {{{"link_property", "local.7"}, {"sequence", "local.3"}}, QStringLiteral("cms://page_id=7&seq=3")},
        {{{"link_url", "local.product://pid="}, {"link_property", "local.9"}}, QStringLiteral("product://pid=9")},
        {{{"link_url", "local.product://pid=1"}, {"sequence", "local.2"}}, QStringLiteral("product://pid=1&seq=2")},
        {{{"sequence", "local.2"}}, QString()},
        {{}, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TempleteEngine::linkURLCombineFormCompoDic(PXJson::fromValue(c.dic), PXJson()), c.link);

    // Parameters are read after the scheme; a text with no "=" after "://", or with no scheme,
    // gives null.
    EXPECT_EQ(TempleteEngine::getProperty(QStringLiteral("page_id"), QStringLiteral("cms://page_id=5&seq=2")), QStringLiteral("5"));
    EXPECT_EQ(TempleteEngine::getProperty(QStringLiteral("id"), QStringLiteral("cms://page_id=5")), QStringLiteral("5"));
    EXPECT_TRUE(TempleteEngine::getProperty(QStringLiteral("x"), QStringLiteral("cms://")).isNull());
    EXPECT_TRUE(TempleteEngine::getProperty(QStringLiteral("x"), QStringLiteral("page_id=5")).isNull());
    EXPECT_EQ(TempleteEngine::getHeaderFromLinkURL(QStringLiteral("cms://page_id=5")), QStringLiteral("cms://"));
    EXPECT_EQ(TempleteEngine::combineLinkURLWithHead(QStringLiteral("cms://"), QString()), QStringLiteral("cms://"));
    EXPECT_EQ(TempleteEngine::headFromString(QStringLiteral("local.x")), QStringLiteral("local."));
}

namespace {

// Builds a data-driven template: an optional scroll-view canvas, a template for component "1" and
// one for component "3" with model "grid". The tag fields carry index tokens that the conversion
// fills.
QString driveTemplete(bool withCanvas)
{
    boost::json::object t{{"templete_info", {{"drive_mode", "data_drive"}}}};
    if (withCanvas)
        t["canvas_templete"] = {{"component_type", "cms_scrollview"}, {"tag", "local.%ld"}, {"add_totag", "local.%ld"},
                                {"depen_totag", "local.%ld"}, {"rect", "local.{0,0,320,400}"}};
    t["component_templetes"] = {
        {"1", {{"component_type", "sdk_view"}, {"tag", "local.%ld"}, {"add_totag", "local.%ld"},
               {"depen_totag", "local.%ld"}, {"data_source", "cms.ret.%ld"}, {"rect", "local.{0,0,320,10}"}}},
        {"3+grid", {{"component_type", "sdk_view"}, {"tag", "local.%d"}, {"rect", "local.{0,0,320,10}"}}},
    };
    return QString::fromStdString(boost::json::serialize(t));
}

PXJson driveData(std::initializer_list<std::pair<const char *, const char *>> components)
{
    boost::json::array ret;
    for (const auto &[id, model] : components) {
        boost::json::object conf;
        if (*model)
            conf["model_name"] = model;
        ret.push_back(boost::json::object{{"component_id", id}, {"content", {{"conf", conf}}}});
    }
    return PXJson::fromValue(boost::json::object{{"ret", ret}});
}

} // namespace

// The conversion numbers placed components from 2001 (2000 without canvas), skips components
// without template, chains each below the one placed before, and drops undeclared or unfilled
// index keys.
TEST(TempleteEngineConversion, NumbersAndChainsComponents)
{
    // The second component has no template anywhere ("2"), the third takes "3+grid".
    const QString formal = TempleteEngine::assembleFormalTempleteForData(
        driveData({{"1", ""}, {"2", ""}, {"3", "grid"}, {"1", ""}}), driveTemplete(true));
    // The converted template is JSON text whose "layoutInfo" array lists the canvas first, then
    // each placed component.
    const PXJson layout = PXJson::parse(formal.toUtf8())["layoutInfo"];
    ASSERT_EQ(layout.count(), 4);
    // Four entries from four inputs: the canvas takes 2000, then 2001, 2002 and 2003. Component
    // "2" has no template, so it is left out and takes no number.
    EXPECT_EQ(layout[0]["tag"].toString(), QStringLiteral("local.2000"));
    EXPECT_FALSE(layout[0].contains(std::string_view("add_totag")));
    EXPECT_FALSE(layout[0].contains(std::string_view("depen_totag")));
    EXPECT_EQ(layout[1]["tag"].toString(), QStringLiteral("local.2001"));
    EXPECT_EQ(layout[1]["add_totag"].toString(), QStringLiteral("local.2000"));
    EXPECT_FALSE(layout[1].contains(std::string_view("depen_totag")));
    // The data source keeps the position in "ret": the last component was fourth there, so it
    // reads cms.ret.3 although only three were placed.
    EXPECT_EQ(layout[1]["data_source"].toString(), QStringLiteral("cms.ret.0"));
    EXPECT_EQ(layout[2]["tag"].toString(), QStringLiteral("local.2002"));
    // The "3+grid" template has only a tag, so no add_totag or depen_totag appears for it.
    EXPECT_FALSE(layout[2].contains(std::string_view("add_totag")));
    EXPECT_EQ(layout[3]["tag"].toString(), QStringLiteral("local.2003"));
    // The second "1" depends on 2002, the component placed just before it, not on the skipped one.
    EXPECT_EQ(layout[3]["depen_totag"].toString(), QStringLiteral("local.2002"));
    EXPECT_EQ(layout[3]["data_source"].toString(), QStringLiteral("cms.ret.3"));

    // Without a canvas in the template the device's canvas is used; a template without one
    // anywhere would number from 2000.
    const PXJson deviceCanvas = PXJson::parse(
        TempleteEngine::assembleFormalTempleteForData(driveData({{"1", ""}}), driveTemplete(false)).toUtf8())["layoutInfo"];
    EXPECT_EQ(deviceCanvas[0]["component_type"].toString(), QStringLiteral("cms_scrollview"));

    // Empty "ret", absent data, or a template that is not data-driven each give a null result.
    EXPECT_TRUE(TempleteEngine::assembleFormalTempleteForData(driveData({}), driveTemplete(true)).isNull());
    EXPECT_TRUE(TempleteEngine::assembleFormalTempleteForData(PXJson(), driveTemplete(true)).isNull());
    EXPECT_TRUE(TempleteEngine::assembleFormalTempleteForData(driveData({{"1", ""}}), QStringLiteral("{\"layoutInfo\":[]}")).isNull());
    EXPECT_TRUE(TempleteEngine::isDataDriveTemplete(driveTemplete(true)));
    EXPECT_FALSE(TempleteEngine::isDataDriveTemplete(QStringLiteral("{\"templete_info\":{\"drive_mode\":\"x\"}}")));
    EXPECT_FALSE(TempleteEngine::isDataDriveTemplete(QStringLiteral("not json")));
}

// Each lookup returns a fresh copy: filling the tag and dropping add_totag in one copy leaves the
// next lookup with "local.%ld" and add_totag.
TEST(TempleteEngineConversion, LookupCopiesAndFillingKeepsTheTemplete)
{
    const QString t = driveTemplete(true);
    auto first = TempleteEngine::compoDicForComponentID(QStringLiteral("1"), t);
    ASSERT_TRUE(first);
    // Only tag is given an index, so add_totag, left unfilled, is removed from the copy.
    TempleteEngine::addIndexToCompoDic(*first, {{QStringLiteral("tag"), 2005}});
    EXPECT_EQ(first->at("tag").as_string(), "local.2005");
    EXPECT_FALSE(first->contains("add_totag"));
    auto again = TempleteEngine::compoDicForComponentID(QStringLiteral("1"), t);
    EXPECT_EQ(again->at("tag").as_string(), "local.%ld");
    EXPECT_TRUE(again->contains("add_totag"));
    // An empty id finds nothing; id "803", absent from this template, is found in the device's
    // templates.
    EXPECT_FALSE(TempleteEngine::compoDicForComponentID(QString(), t));
    EXPECT_TRUE(TempleteEngine::compoDicForComponentID(QStringLiteral("803"), t));  // from the device
}

// Random texts and random data never crash the resolver or the conversion.
TEST(TempleteEngineConversion, RandomInputsDoNotCrash)
{
    // A fixed seed keeps the 3000 random rounds the same on every run.
    QRandomGenerator rng(28);
    // The pieces mix grammar prefixes, separators, index tokens, braces and list marks, plug-in
    // names, a full path, a wide character, "../" and a space.
    const QStringList pieces = {QStringLiteral("local."), QStringLiteral("cms."), QStringLiteral("plugin."),
                                QStringLiteral(":"), QStringLiteral("."), QStringLiteral("ret"), QStringLiteral("0"),
                                QStringLiteral("%d"), QStringLiteral("%ld"), QStringLiteral("%@"), QStringLiteral("{"),
                                QStringLiteral("}"), QStringLiteral(","), QStringLiteral("["), QStringLiteral(";"),
                                QStringLiteral("]"), QStringLiteral("getImgUrl:"), QStringLiteral("getLinkUrl:"),
                                QStringLiteral("cms.ret.0.content.value.0.title"), QStringLiteral("茶"), QStringLiteral("#"),
                                QStringLiteral("../"), QStringLiteral(" ")};
    auto randomText = [&] {
        QString s;
        // Each text joins 0 to 7 random pieces.
        const int n = int(rng.bounded(8));
        for (int i = 0; i < n; ++i)
            s += pieces.at(int(rng.bounded(pieces.size())));
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const QString v = randomText();
        const PXJson compo = PXJson::fromValue(boost::json::object{{"v", v.toStdString()}});
        const QString text = TempleteEngine::getUseableValueInCompoDic(compo, QStringLiteral("v"), kPage);
        // For "plugin." values, the text answer must match the general plug-in call: its string,
        // or null when that call yields no string.
        if (v.startsWith(QLatin1String("plugin."))) {
            // Plain plug-in values are read from the template's bytes, the same as the general way.
            const PXJson general = TempleteEngine::getUseableValueForPlugin(v, kPage);
            EXPECT_EQ(text, general.isString() ? general.toString() : QString()) << v.toStdString();
        }
        TempleteEngine::getUseableDataInCompoDic(compo, QStringLiteral("v"), kPage);
        TempleteEngine::combineColorForString(v);
        TempleteEngine::combineRectForString(v);
        TempleteEngine::combineFontForString(v);
        TempleteEngine::linkURLCombineFormCompoDic(compo, kPage);
        // The random text serves as both the component key and its tag, and depen_totag holds two
        // index tokens.
        boost::json::object t{{"templete_info", {{"drive_mode", "data_drive"}}},
                              {"component_templetes", {{v.toStdString(), {{"tag", v.toStdString()}, {"depen_totag", "%ld%ld"}}}}}};
        boost::json::array ret;
        // The bound is drawn again on every pass, so the count varies but always stays below 4.
        for (int i = 0; i < int(rng.bounded(4)); ++i)
            ret.push_back(boost::json::object{{"component_id", v.toStdString()}});
        TempleteEngine::assembleFormalTempleteForData(PXJson::fromValue(boost::json::object{{"ret", ret}}),
                                                      QString::fromStdString(boost::json::serialize(t)));
    }
    // Getting through every round without a crash is the pass.
    SUCCEED();
}
