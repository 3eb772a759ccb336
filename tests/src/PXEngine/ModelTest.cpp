#include "EngineTestSupport.h"

#include "Classes/MyPelora/Address/PXAddressInfo.h"
#include "PXEngine/Common/CommonPageInfo.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/OldService/PXTimestampService/PXTimestampService.h"
#include "PXEngine/Utilities/Utilities.h"

namespace {
PXJson modelJson(const char *text)
{
    return PXJson::parse(QByteArray(text));
}
} // namespace

TEST(ModelFill, TextRulesIdMappingAndSkippedValues)
{
    struct Case {
        const char *answer;
        const char *field;     // px_id or name
        const char *expected;  // nullptr: stays absent
    } cases[] = {
        {R"({"id":5})", "px_id", "5"},
        {R"({"ID":"7"})", "px_id", "7"},
        {R"({"Id":12.5})", "px_id", "12.5"},
        {R"({"name":true})", "name", "1"},
        {R"({"name":"YES"})", "name", "1"},
        {R"({"name":"NO"})", "name", "0"},
        {R"({"name":false})", "name", "0"},
        {R"({"name":"say &#34;hi&#34;"})", "name", "say \"hi\""},
        {R"({"name":"&amp;"})", "name", "&amp;"},
        {R"({"name":null})", "name", nullptr},
        {R"({"name":""})", "name", nullptr},
        {R"({"name":[1]})", "name", nullptr},
        {R"({"name":{"a":1}})", "name", nullptr},
        {R"({"Name":"x"})", "name", nullptr},
        {R"({"px_id":"direct"})", "px_id", "direct"},
        {R"({"name":9007199254740993})", "name", "9007199254740993"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        PXAddressInfo info;
        Utilities::setValueForModel(&info, modelJson(c.answer));
        const QString got = QLatin1String(c.field) == QLatin1String("px_id") ? info.px_id() : info.name();
        if (c.expected)
            EXPECT_EQ(got, QString::fromUtf8(c.expected));
        else
            EXPECT_TRUE(got.isNull()) << got.toStdString();
    }
}

TEST(ModelFill, SecondFillKeepsEarlierValuesAndUnknownKeysAreIgnored)
{
    PXAddressInfo info;
    Utilities::setValueForModel(&info, modelJson(R"({"name":"a","parent_id":"1","unknown":"z"})"));
    Utilities::setValueForModel(&info, modelJson(R"({"name":null,"parent_id":""})"));
    EXPECT_EQ(info.name(), QStringLiteral("a"));
    EXPECT_EQ(info.parent_id(), QStringLiteral("1"));
    // Absent model or a non-object answer: nothing happens.
    Utilities::setValueForModel(static_cast<PXModel *>(nullptr), modelJson(R"({"name":"a"})"));
    Utilities::setValueForModel(&info, modelJson(R"([{"name":"b"}])"));
    EXPECT_EQ(info.name(), QStringLiteral("a"));
}

TEST(ModelFill, ArrayVariantCopiesArraysIntoArrayFieldsOnly)
{
    CommonProduct product;
    const PXJson answer = modelJson(R"({"gift_list":[{"g":1}],"prod_sale_attrib":[],"name":["x"],"promotion":{"a":1},"id":3})");
    Utilities::setValueForModel(&product, answer);
    EXPECT_TRUE(product.gift_list().isAbsent()) << "the plain rule never fills arrays";
    Utilities::setValueForModelForArray(&product, answer);
    ASSERT_TRUE(product.gift_list().isArray());
    EXPECT_EQ(product.gift_list().count(), 1);
    EXPECT_TRUE(product.prod_sale_attrib().isArray());
    EXPECT_TRUE(product.name().isNull());
    EXPECT_TRUE(product.promotion().isAbsent());
    EXPECT_EQ(product.px_id(), QStringLiteral("3"));
}

TEST(ModelFill, TypeGuards)
{
    const PXJson dic = modelJson(R"({"s":"x","n":3,"y":"YES","z":null,"a":[1],"d":{"k":1}})");
    EXPECT_EQ(Utilities::checkString(dic, "s"), QStringLiteral("x"));
    EXPECT_EQ(Utilities::checkString(dic, "n"), QStringLiteral("3"));
    EXPECT_EQ(Utilities::checkString(dic, "y"), QStringLiteral("1"));
    for (const char *k : {"z", "a", "d", "missing"}) {
        const QString v = Utilities::checkString(dic, k);
        EXPECT_TRUE(v.isEmpty() && !v.isNull()) << k;
    }
    EXPECT_EQ(Utilities::checkString(modelJson("[1,2]"), "s"), QString(QLatin1String("")));
    EXPECT_TRUE(Utilities::checkStr(dic, "z"));
    EXPECT_TRUE(Utilities::checkStr(dic, "n"));
    EXPECT_FALSE(Utilities::checkStr(dic, "a"));
    EXPECT_FALSE(Utilities::checkStr(dic, "missing"));
    EXPECT_TRUE(Utilities::checkDictionary(dic, "d"));
    EXPECT_FALSE(Utilities::checkDictionary(dic, "a"));
    EXPECT_TRUE(Utilities::checkArray(dic, "a"));
    EXPECT_FALSE(Utilities::checkArray(dic, "z"));
    EXPECT_FALSE(Utilities::checkArray(modelJson("null"), "a"));
    EXPECT_TRUE(Utilities::valueFromJsonValue(dic["z"]).isAbsent());
    EXPECT_EQ(Utilities::stringFromJsonValue(dic["n"]), QStringLiteral("3"));
    EXPECT_TRUE(Utilities::stringFromJsonValue(dic["a"]).isNull());
}

TEST(ModelErrorMsg, FallbackTexts)
{
    struct Case {
        bool transport;
        qint64 code;
        const char *stored;
        const char *shown;
    } cases[] = {
        {true, -2, "x", "请检查您的设备是否已经联网"},
        {true, -1, "x", "抱歉，您的网络不给力哦，再试试吧~"},
        {false, 95, "服务器说了别的", "加载失败，请稍后重试"},
        {false, 12, "   ", "加载失败，请稍后重试"},
        {false, 12, nullptr, "加载失败，请稍后重试"},
        {false, 12, " \n 库存不足 \n", "库存不足"},
        {false, 0, nullptr, "加载失败，请稍后重试"},
    };
    for (const Case &c : cases) {
        PXModel m;
        m.setErrorCode(c.code);
        if (c.transport)
            m.setError(QStringLiteral("connection refused"));
        if (c.stored)
            m.setErrorMsg(QString::fromUtf8(c.stored));
        EXPECT_EQ(m.errorMsg(), QString::fromUtf8(c.shown)) << c.code;
    }
    PXModel trimmed;
    trimmed.setErrorMsg(QStringLiteral("  a  "));
    trimmed.errorMsg();
    EXPECT_EQ(trimmed.storedErrorMsg(), QStringLiteral("a")) << "the getter keeps the trimmed text";
}

TEST(ModelDescription, ErrorsNameTheModelClassAndGoodAnswersPrintTheDictionary)
{
    PXTimestamp error;
    error.setHasError(true);
    error.setErrorCode(1002);
    error.setErrorMsg(QStringLiteral("缺少参数"));
    EXPECT_EQ(error.description(), QStringLiteral("<<PXModel:PXTimestamp, errorCode:1002, errorMsg:缺少参数>>"));
    PXModel good;
    good.setDictOriginalData(modelJson(R"({"a":1})"));
    EXPECT_EQ(good.description(), modelJson(R"({"a":1})").description());
}

TEST(CommonProductRecord, SynonymsReadAndWriteTheCanonicalFields)
{
    struct Case {
        const char *answer;
        QString (*read)(const CommonProduct &);
        const char *expected;
    } cases[] = {
        {R"({"product_id":"123"})", [](const CommonProduct &p) { return p.px_id(); }, "123"},
        {R"({"product_id":"123"})", [](const CommonProduct &p) { return p.product_id(); }, "123"},
        {R"({"sale_price":"9.90"})", [](const CommonProduct &p) { return p.price(); }, "9.90"},
        {R"({"sale_price":"9.90"})", [](const CommonProduct &p) { return p.pxprice(); }, "9.90"},
        {R"({"pxprice":8})", [](const CommonProduct &p) { return p.sale_price(); }, "8"},
        {R"({"ProductName":"书"})", [](const CommonProduct &p) { return p.name(); }, "书"},
        {R"({"productName":"书"})", [](const CommonProduct &p) { return p.product_name(); }, "书"},
        {R"({"product_name":"书"})", [](const CommonProduct &p) { return p.ProductName(); }, "书"},
        {R"({"image_url":"http://i"})", [](const CommonProduct &p) { return p.img_url(); }, "http://i"},
        {R"({"product_points":"40"})", [](const CommonProduct &p) { return p.productpoints(); }, "40"},
        {R"({"Quantity":"2"})", [](const CommonProduct &p) { return p.Quantity(); }, "2"},
    };
    for (const Case &c : cases) {
        CommonProduct p;
        Utilities::setValueForModel(&p, modelJson(c.answer));
        EXPECT_EQ(c.read(p), QString::fromUtf8(c.expected)) << c.answer;
    }
    CommonProduct fresh;
    EXPECT_FALSE(fresh.is_ads());
    EXPECT_EQ(fresh.cellHeight(), 0.0f);
    EXPECT_EQ(fresh.cellType(), 0);
    EXPECT_TRUE(fresh.px_id().isNull());
    EXPECT_EQ(fresh.stars(), nullptr);
    EXPECT_GE(fresh.fieldRegistry().size(), 120u);
}

// The field table grows as names come, keeps a later entry of a name in place of the earlier,
// and a copy extended for a subclass leaves its base's table as it was.
struct ModelFieldTableModel : PXModel {
    QString m_text;
    PXJson m_list;
};

TEST(ModelFieldTable, GrowsReplacesAndCopiesApart)
{
    using M = ModelFieldTableModel;
    PXModelFieldRegistry base;
    for (int i = 0; i < 300; ++i)
        base.text<M, &M::m_text>("field" + std::to_string(i));
    base.array<M, &M::m_list>("field7");   // a synonym entry replaces
    PXModelFieldRegistry derived = base;
    derived.text<M, &M::m_text>("extra");
    EXPECT_EQ(base.size(), 300u);
    EXPECT_EQ(derived.size(), 301u);
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(base.has("field" + std::to_string(i))) << i;
    EXPECT_EQ(base.find("field7")->setText, nullptr);
    EXPECT_NE(base.find("field7")->setArray, nullptr);
    EXPECT_NE(base.find("field8")->setText, nullptr);
    for (const char *missing : {"", "field", "field300", "Field1", "extra"})
        EXPECT_FALSE(base.has(missing)) << missing;
    EXPECT_TRUE(derived.has("extra"));
    EXPECT_FALSE(PXModelFieldRegistry().has("field1"));
}

TEST(CommonProductRecord, ExtraInfoRoundTrip)
{
    CommonProduct p;
    p.setCallback_url(QStringLiteral("http://cb"));
    p.setPx_id(QStringLiteral("5"));
    EXPECT_TRUE(p.extraInfo().isEmpty()) << "no ad id";
    p.setAd_id(QStringLiteral("ad"));
    p.setIs_ads(true);
    const QVariantMap info = p.extraInfo();
    EXPECT_EQ(info.size(), 4);
    auto back = CommonProduct::generateFromExtraInfo(info);
    EXPECT_EQ(back->px_id(), QStringLiteral("5"));
    EXPECT_EQ(back->ad_id(), QStringLiteral("ad"));
    EXPECT_TRUE(back->is_ads());
    info.value(QStringLiteral("x"));
    QVariantMap noFlag = info;
    noFlag.remove(QStringLiteral("is_ads"));
    EXPECT_FALSE(CommonProduct::generateFromExtraInfo(noFlag)->is_ads());
}

TEST(CommonPageInfoRecord, CurrentPageFallsBackAndSynonymsFill)
{
    struct Case {
        const char *answer;
        const char *currentPage;  // nullptr: absent
    } cases[] = {{R"({"page":"2"})", "2"},
                 {R"({"current_page":"3","page":"2"})", "3"},
                 {R"({"pageindex":"4"})", "4"},
                 {R"({})", nullptr}};
    for (const Case &c : cases) {
        CommonPageInfo info;
        Utilities::setValueForModel(&info, modelJson(c.answer));
        if (c.currentPage)
            EXPECT_EQ(info.current_page(), QString::fromLatin1(c.currentPage)) << c.answer;
        else
            EXPECT_TRUE(info.current_page().isNull());
    }
    CommonPageInfo page;
    Utilities::setValueForModel(&page, modelJson(R"({"page":"2","pagecount":"7","total":"70","pages_num":"9"})"));
    EXPECT_TRUE(page.storedCurrentPage().isNull());
    EXPECT_EQ(page.page_total(), QStringLiteral("7"));
    EXPECT_EQ(page.page_count(), QStringLiteral("7"));
    EXPECT_EQ(page.total_num(), QStringLiteral("70"));
    EXPECT_EQ(page.total(), QStringLiteral("70"));
    EXPECT_EQ(page.pages_num(), QStringLiteral("9"));
    CommonPageInfo onlyPagesNum;
    Utilities::setValueForModel(&onlyPagesNum, modelJson(R"({"pages_num":"9"})"));
    EXPECT_TRUE(onlyPagesNum.page_total().isNull());
}

TEST_F(EngineTest, TimestampParsesByKind)
{
    auto service = std::make_shared<PXTimestampService>(static_cast<QObject *>(nullptr), PXServiceAction());
    // Kind 1: the rule, and a permanent id longer than one character is kept.
    auto stamp = std::static_pointer_cast<PXTimestamp>(service->assembledModel(
        modelJson(R"({"version":"3.5.0","updateMsg":null,"timestamp":1700000000,"permanent_id":"PX9"})"), 1));
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->timestamp(), QStringLiteral("1700000000"));
    EXPECT_TRUE(stamp->updateMsg().isNull());
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("PermanentID")), QStringLiteral("PX9"));
    service->assembledModel(modelJson(R"({"permanent_id":"Q"})"), 1);
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("PermanentID")), QStringLiteral("PX9"));

    // Kind 0: null sets the empty text, region rows in order, no permanent id stored.
    auto update = std::static_pointer_cast<PXTimestamp>(service->assembledModel(
        modelJson(R"({"updateMsg":null,"address_result":[{"id":1,"name":"北京"},{"id":2,"name":"上海"}],"permanent_id":"ZZZ"})"),
        0));
    ASSERT_TRUE(update);
    EXPECT_TRUE(update->updateMsg().isEmpty() && !update->updateMsg().isNull());
    ASSERT_EQ(update->address_result().size(), 2);
    EXPECT_EQ(update->address_result().at(0)->px_id(), QStringLiteral("1"));
    EXPECT_EQ(update->address_result().at(1)->name(), QStringLiteral("上海"));
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("PermanentID")), QStringLiteral("PX9"));
    EXPECT_EQ(service->assembledModel(modelJson("{}"), 7), nullptr);
}
