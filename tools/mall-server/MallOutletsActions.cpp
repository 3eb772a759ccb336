/*
 * Serves the outlet sale answers from outlets.json and products.json, both read through
 * MallServer::dataFile on each request: the category list, one category's brands in pages, and a
 * made-up product page for one brand. Brands carry no stored ids; a brand's id is its category id
 * times 100 plus its position in the category's "brands" name array. outletsBrand computes it when
 * listing and outletsFindBrand when looking up, so the two must stay in step. A product page is
 * cut from products.json repeated in a cycle up to "products_per_sale" items. OutletsPaging holds
 * the page checks both paged actions share.
 */
#include "MallOutletsActions.h"

#include "MallJsonText.h"
#include "MallServer.h"

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// Brand images cycle through this many files, numbered from 1.
constexpr int kOutletsBrandPictures = 8;

// page and size keep their defaults when the parameters are absent; ok turns false when either
// fails to parse or is out of range.
struct OutletsPaging {
    qint64 page = 1;
    qint64 size = 0;
    bool ok = true;
};

OutletsPaging outletsPaging(const MallRequest &r, qint64 defaultSize)
{
    OutletsPaging p;
    p.size = defaultSize;
    // One flag serves both parses. p.ok captures the page result before the size parse can
    // overwrite it.
    bool ok = true;
    if (r.hasParam(QStringLiteral("page")))
        p.page = r.param(QStringLiteral("page")).toLongLong(&ok);
    p.ok = ok && p.page >= 1;
    if (r.hasParam(QStringLiteral("page_size")))
        p.size = r.param(QStringLiteral("page_size")).toLongLong(&ok);
    // Sizes must lie within 1 to 100. For example, page_size=101 or page=0 makes the request fail
    // with 1002.
    p.ok = p.ok && ok && p.size >= 1 && p.size <= 100;
    return p;
}

json::object outletsPageInfo(const OutletsPaging &p, qint64 total)
{
    // Ceiling division, which is safe because callers only get here once size is at least 1. A
    // total of 31 with size 15 gives 3 pages, and a total of 0 gives 0.
    const QString pages = QString::number((total + p.size - 1) / p.size);
    return json::object{{"page", jstr(QString::number(p.page))},
                        {"pagesize", jstr(QString::number(p.size))},
                        {"page_count", jstr(pages)},
                        {"pagecount", jstr(pages)},
                        {"total_num", jstr(QString::number(total))}};
}

json::object outletsBrand(const QString &categoryId, qsizetype index, const QString &name, const QString &base)
{
    // Category "3" at index 4 gives brand 304 and active id "5304". Non-numeric category text
    // parses as 0, leaving just the index.
    const QString brandId = QString::number(categoryId.toLongLong() * 100 + index);
    return json::object{{"is_display", "1"},
                        {"brand_id", jstr(brandId)},
                        {"shop_id", "7"},
                        {"active_id", jstr(QStringLiteral("5") + brandId)},
                        {"img_url", jstr(QStringLiteral("%1/images/outlet_brand_%2.jpg").arg(base).arg(index % kOutletsBrandPictures + 1))},
                        {"img_alt", jstr(name)}};
}

// The brand of a brand id, with its name; false when no category has it.
bool outletsFindBrand(const json::value &data, const QString &brandId, QString *name)
{
    const json::object *o = data.if_object();
    const json::array *categories = o && o->contains("categories") ? o->at("categories").if_array() : nullptr;
    if (!categories)
        return false;
    for (const json::value &c : *categories) {
        const json::object *category = c.if_object();
        const json::array *brands = category && category->contains("brands") ? category->at("brands").if_array() : nullptr;
        if (!brands)
            continue;
        const qint64 categoryId = qstr(category->if_contains("category_id")).toLongLong();
        for (size_t i = 0; i < brands->size(); ++i) {
            // The id is compared as text using the same formula as outletsBrand, with the category
            // id taken from the stored data.
            if (QString::number(categoryId * 100 + qint64(i)) == brandId) {
                *name = qstr(&(*brands)[i]);
                return true;
            }
        }
    }
    return false;
}

json::value outletsCategories(MallServer *s)
{
    json::array out;
    const json::value data = s->dataFile(QStringLiteral("outlets.json"));
    if (const json::object *o = data.if_object(); o && o->contains("categories") && o->at("categories").is_array()) {
        for (const json::value &c : o->at("categories").as_array()) {
            if (const json::object *category = c.if_object())
                out.push_back(json::object{{"category_id", category->at("category_id")}, {"title", category->at("title")}});
        }
    }
    return json::object{{"categories", std::move(out)}};
}

json::value outletsBrands(MallServer *s, const MallRequest &r)
{
    const QString categoryId = r.param(QStringLiteral("category_id"));
    // The brand page defaults to 15 per page.
    if (categoryId.isEmpty())
        return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: category_id"));
    const OutletsPaging p = outletsPaging(r, 15);
    if (!p.ok)
        return MallServer::errorAnswer(1002, QStringLiteral("参数错误: page"));
    json::array all;
    const json::value data = s->dataFile(QStringLiteral("outlets.json"));
    if (const json::object *o = data.if_object(); o && o->contains("categories") && o->at("categories").is_array()) {
        for (const json::value &c : o->at("categories").as_array()) {
            const json::object *category = c.if_object();
            // Categories match by exact text of the stored id against the request parameter.
            if (!category || qstr(category->if_contains("category_id")) != categoryId)
                continue;
            if (const json::array *names = category->contains("brands") ? category->at("brands").if_array() : nullptr) {
                for (size_t i = 0; i < names->size(); ++i)
                    all.push_back(outletsBrand(categoryId, qsizetype(i), qstr(&(*names)[i]), s->baseUrl()));
            }
        }
    }
    json::array page;
    // The same page slice as the order list: page 2 with size 15 copies indices 15 to 29.
    for (qint64 i = (p.page - 1) * p.size; i < qint64(all.size()) && i < p.page * p.size; ++i)
        page.push_back(all[size_t(i)]);
    return json::object{{"brands", std::move(page)}, {"pageinfo", outletsPageInfo(p, qint64(all.size()))}};
}

json::value outletsProducts(MallServer *s, const MallRequest &r)
{
    if (r.param(QStringLiteral("shop_id")).isEmpty())
        return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: shop_id"));
    const OutletsPaging p = outletsPaging(r, 40);
    if (!p.ok)
        return MallServer::errorAnswer(1002, QStringLiteral("参数错误: page"));
    const json::value data = s->dataFile(QStringLiteral("outlets.json"));
    QString brand;
    const bool known = outletsFindBrand(data, r.param(QStringLiteral("brand_id")), &brand);
    const json::object *o = data.if_object();
    // An unknown brand, or no "products_per_sale", makes total 0. The answer then has no products,
    // an empty title and zero pages.
    const qint64 total = known && o && o->contains("products_per_sale") ? o->at("products_per_sale").to_number<qint64>() : 0;
    const json::value catalogue = s->dataFile(QStringLiteral("products.json"));
    const json::array *products = catalogue.if_array();
    json::array page;
    // Indices wrap modulo the catalogue size, so a total above the catalogue repeats products.
    // With 10 products, page 2 of size 10 reuses products 0 to 9.
    for (qint64 i = (p.page - 1) * p.size; products && !products->empty() && i < total && i < p.page * p.size; ++i) {
        const json::object &source = (*products)[size_t(i) % products->size()].as_object();
        // Priced at 40 per cent of "sale_price", matching the fixed "4.0" discount; "99.00"
        // becomes "39.60".
        const double price = qstr(source.if_contains("sale_price")).toDouble() * 0.4;
        page.push_back(json::object{{"id", source.at("product_id")},
                                    {"name", jstr(QStringLiteral("%1 %2").arg(brand, qstr(source.if_contains("product_name"))))},
                                    {"price", jstr(QString::number(price, 'f', 2))},
                                    {"original_price", source.at("original_price")},
                                    {"stock", i % 7 == 6 ? "0" : "20"},
                                    {"img_url", source.at("img_url")},
                                    {"discount", "4.0"}});
    }
    return json::object{{"title", jstr(known ? QStringLiteral("%1 品牌特卖").arg(brand) : QString())},
                        {"products", std::move(page)},
                        {"pageinfo", outletsPageInfo(p, total)}};
}

} // namespace

void registerOutletsActions(MallServer &server)
{
    MallServer *s = &server;
    server.registerAction(QStringLiteral("get_outlets_categories"), true,
                          [s](const MallRequest &) { return outletsCategories(s); });
    server.registerAction(QStringLiteral("get_outlets_brands"), true,
                          [s](const MallRequest &r) { return outletsBrands(s, r); });
    server.registerAction(QStringLiteral("get_outlets_products"), true,
                          [s](const MallRequest &r) { return outletsProducts(s, r); });
}
