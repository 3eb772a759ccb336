// The twelve value transformers of template plug-ins, and their fixed name table.

#include "Classes/Home/CMSTemplete/CMSPlugIn.h"
#include "support/PXTestSupport.h"

namespace {

// Wraps a UTF-8 literal as a JSON string value, so that non-ASCII inputs such as "是" reach the
// transformers intact.
PXJson text(const char *t)
{
    return PXJson::fromString(QString::fromUtf8(t));
}

// Parses a JSON text. It is used for item dictionaries and for the empty object "{}", which some
// transformers must treat differently from an absent value.
PXJson dic(const char *json)
{
    return PXJson::parse(json);
}

// One table row: a transformer name, whose trailing colon is part of the name, the value handed
// in, and the value expected back.
struct PlugCase {
    const char *name;
    PXJson input;
    PXJson expected;   // absent: nothing
};

} // namespace

// Worked rows: the price comes from yb_kill_price when apply_id is not "-1" and the kill price is
// non-empty ("9.9"). Otherwise it falls back to sale_price ("19.9"). getImgUrl returns the bundle
// placeholder only for an absent or empty address and returns nothing for a real one.
TEST(CMSPlugIn, TransformersGiveTheTableResults)
{
    const PXJson item = dic(R"({"apply_id":"12","yb_kill_price":"9.9","sale_price":"19.9"})");
    const PXJson noApply = dic(R"({"apply_id":"-1","yb_kill_price":"9.9","sale_price":"19.9"})");
    const PXJson emptyKill = dic(R"({"apply_id":"12","yb_kill_price":"","sale_price":"19.9"})");
    // The raw-string delimiter is x because the text contains "(null)", whose ")" followed by a
    // quote would end a plain R"( literal early.
    const PXJson floor = dic(R"x({"floor_link_url":"cms://page_id=1","floor_title":"-1","gg_title":"(null)"})x");
    const QList<PlugCase> cases = {
        {"getPriceValueInCompo166:", item, text("9.9")},
        {"getPriceValueInCompo166:", noApply, text("19.9")},
        {"getPriceValueInCompo166:", emptyKill, text("19.9")},
        {"getPriceValueInCompo166:", PXJson(), PXJson()},
        {"getMoreBtnConfInCompo168:", floor, floor},
        {"getMoreBtnConfInCompo168:", dic("{}"), PXJson()},
        {"getTitleConfInCompo188GuanList:", floor, PXJson()},
        {"getTitleConfInCompo328GuanIndex:", floor, PXJson()},
        {"getIs_SKInCompo200:", text("N"), text("0")},
        {"getIs_SKInCompo200:", text("Y"), text("1")},
        {"getIs_SKInCompo200:", text("maybe"), text("1")},
        {"getIs_SKInCompo200:", text("(null)"), PXJson()},
        {"getImgUrl:", PXJson(), text("local.cms_expect.png")},
        {"getImgUrl:", text(""), text("local.cms_expect.png")},
        {"getImgUrl:", text("http://x/a.png"), PXJson()},
        {"getLinkUrl:", text(""), text("seckill://page_id=0")},
        {"getLinkUrl:", text("cms://page_id=3"), text("cms://page_id=3")},
        {"getColorValueInCompo328GuanIndex:", PXJson(), PXJson()},
        {"getColorValueInCompo328GuanIndex:", text(""), text("{255,70,60,1}")},
        {"getColorValueInCompo328GuanIndex:", text("是"), text("{255,70,60,1}")},
        {"getColorValueInCompo328GuanIndex:", text("12"), text("{60,60,60,1}")},
        {"getColorValueInCompo328GuanIndex:", dic("{}"), text("{60,60,60,1}")},
        {"getSeckillCMSConfIn305GuanIndex:", text("0"), PXJson()},
        {"getSeckillCMSConfIn305GuanIndex:", text("3"), text("3")},
        {"getSeckillDefaultConfIn305GuanIndex:", text("0"), text("0")},
        {"getSeckillDefaultConfIn305GuanIndex:", text("3"), PXJson()},
        {"getSeckillDefaultConfIn305GuanIndex:", PXJson(), PXJson()},
        {"getNilWhenEqualMinus1:", text("-1"), PXJson()},
        {"getNilWhenEqualMinus1:", dic("{}"), PXJson()},
        {"getNilWhenEqualMinus1:", text("5"), text("5")},
        {"getPromotionImageHiddenIn329:", text("3"), text("local.guan_promotions.png")},
        {"getPromotionImageHiddenIn329:", text("-1"), text("")},
        {"getPromotionImageHiddenIn329:", PXJson(), text("")},
    };
    // The object is const, so every transformer is reached through a const transform call.
    const CMSPlugIn plugIn;
    // On failure, the message names the transformer and describes the input, so a failing row can
    // be found among the repeated names.
    for (const PlugCase &c : cases)
        EXPECT_EQ(plugIn.transform(QString::fromLatin1(c.name), c.input), c.expected) << c.name << " " << c.input.description().toStdString();
}

// The two flash-sale switches never both pass the same input on.
TEST(CMSPlugIn, FlashSaleSwitchesAreExclusiveAndNamesAreExact)
{
    // For each input, including negatives and text that is not a number, exactly one switch
    // returns a value. In the table, "0" passes only the default switch and "3" passes only the
    // CMS switch.
    const CMSPlugIn plugIn;
    for (const char *v : {"-2", "0", "1", "7", "abc"}) {
        const PXJson in = text(v);
        // Comparing the two isAbsent flags with EXPECT_NE fails both when both pass and when
        // neither passes.
        EXPECT_NE(plugIn.getSeckillCMSConfIn305GuanIndex(in).isAbsent(), plugIn.getSeckillDefaultConfIn305GuanIndex(in).isAbsent()) << v;
    }
    // Lookup is exact and case-sensitive: the colon is required, and a lowercase spelling is
    // rejected.
    EXPECT_TRUE(CMSPlugIn::hasTransformer(QStringLiteral("getImgUrl:")));
    EXPECT_FALSE(CMSPlugIn::hasTransformer(QStringLiteral("getImgUrl")));
    EXPECT_FALSE(CMSPlugIn::hasTransformer(QStringLiteral("getimgurl:")));
    // A name outside the table is not a transformer, even when it names a method.
    EXPECT_FALSE(CMSPlugIn::hasTransformer(QStringLiteral("deleteLater")));
    // Asking transform for "transform:" gives nothing, so the dispatcher never routes to itself.
    EXPECT_TRUE(plugIn.transform(QStringLiteral("transform:"), text("x")).isAbsent());
}
