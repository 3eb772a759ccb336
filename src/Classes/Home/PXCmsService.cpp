/*
 * Builds the CMS page requests and parses their answers into typed component models. Every URL
 * builder goes through buildUrl, which turns off answer caching, then adds page parameters and, in
 * most cases, an img_size suffix picked by device. Some builders also go through rewritePort, and
 * each list method just hands its URL to asynGet. Parsing runs assembledModel, assembledCmsInfo,
 * assembleRetArray and assembleComponent, which picks a builder by the numeric component_id. Most
 * builders fill a model by key and then add one item model per "value" entry. modifyForBuried
 * returns a copy of a page with a numbered tracking tail appended to each link.
 */
#include "Classes/Home/PXCmsService.h"

#include "Classes/Home/Component104Info.h"
#include "Classes/Home/Component46Info.h"
#include "Classes/Home/Component48info.h"
#include "Classes/Home/Component50info.h"
#include "Classes/Home/Component63Info.h"
#include "Classes/Home/Component65info.h"
#include "Classes/Home/Component87Info.h"
#include "Classes/Home/Component91Info.h"
#include "Classes/Home/Component93Info.h"
#include "Classes/Home/HomePageIconsList.h"
#include "Classes/Home/Outlets.h"
#include "Classes/Home/RoverivProductList.h"
#include "Classes/Home/SuperItem.h"
#include "Classes/ProductPage/Model/ProductInfoNew.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Common/CommonStar.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/Utilities/Utilities.h"

namespace {

const QString kListCmsInfo = QStringLiteral("list_cms_info");
const QString kListCms = QStringLiteral("list_cms");

PXJson contentOf(const PXJson &dic)
{
    // There is no type check here; callers test the result, as valueOf and confOf do before
    // indexing it.
    return dic["content"];
}

// "value" of an object "content" (absent otherwise).
PXJson valueOf(const PXJson &dic)
{
    const PXJson content = contentOf(dic);
    return content.isObject() ? content["value"] : PXJson();
}

PXJson confOf(const PXJson &dic)
{
    const PXJson content = contentOf(dic);
    return content.isObject() ? content["conf"] : PXJson();
}

// The item dictionaries of an array "value" in an object "content".
QList<PXJson> valueEntries(const PXJson &dic)
{
    const PXJson value = valueOf(dic);
    if (!value.isArray())
        return {};
    return value.elements();
}

template <class Item>
std::shared_ptr<Item> filled(const PXJson &dic)
{
    return pxFilledModel<Item>(dic);
}

// The shared list rule: fill the model from the component, then one item per value entry.
template <class Model, class ItemBuilder>
std::shared_ptr<Model> listCompo(const PXJson &dic, ItemBuilder build)
{
    auto model = std::make_shared<Model>();
    Utilities::setValueForModel(model.get(), dic);
    // The generic fill may set the value list from the component's own keys; clearing it
    // afterwards leaves exactly one built item per value entry, in order.
    model->mutableValues().clear();
    for (const PXJson &entry : valueEntries(dic))
        model->addValue(build(entry));
    return model;
}

// A text from a dictionary only when the key is present ("" for present non-text values).
void takeText(const PXJson &dic, const char *key, const std::function<void(const QString &)> &set)
{
    if (dic.isObject() && dic.contains(std::string_view(key)))
        set(Utilities::checkString(dic, key));
}

} // namespace

// ---- page id ----

QString PXCmsService::pageId() const
{
    return m_pageId.get();
}

void PXCmsService::setPageId(const QString &pageId)
{
    m_pageId.set(pageId);
}

// ---- request building ----

QString PXCmsService::imageSizeRuleA()
{
    // A pad gets e when checkIsHighScreenPad holds and h otherwise; other devices take the size
    // returned by chooseImageSizeForCMS.
    if (Utilities::checkIsIPad())
        return Utilities::checkIsHighScreenPad() ? QStringLiteral("&img_size=e") : QStringLiteral("&img_size=h");
    return QStringLiteral("&img_size=") + Utilities::chooseImageSizeForCMS();
}

QString PXCmsService::imageSizeRuleB()
{
    // On a pad this is the same as rule A; every other device always gets e, whatever
    // chooseImageSizeForCMS would return.
    if (Utilities::checkIsIPad())
        return imageSizeRuleA();
    return QStringLiteral("&img_size=e");
}

QString PXCmsService::imageSizeForPad()
{
    // Off a pad this adds nothing, so the pad URL then carries no image size.
    if (!Utilities::checkIsIPad())
        return QString(QLatin1String(""));
    return Utilities::checkIsHighScreenPad() ? QStringLiteral("&img_size=e") : QStringLiteral("&img_size=h");
}

QString PXCmsService::buildUrl(const QString &action, const QString &params)
{
    // CMS pages are always fresh: the answer cache would serve yesterday's campaign.
    setNeedCache(false);
    return assembledUrl(action, params);
}

QString PXCmsService::urlForListCmsInfo(const QString &pageId)
{
    // Replaces the stored page id, a null id included.
    setPageId(pageId);
    QString params;
    // A null id adds no pageid. An empty but non-null id still adds one with an empty value,
    // unlike the two-argument urlForListCms, which tests isEmpty.
    if (!pageId.isNull())
        params += param(QStringLiteral("pageid"), pageId);
    // The image size goes after the assembled URL, so it is the last part of it.
    return buildUrl(kListCmsInfo, params) + imageSizeRuleA();
}

QString PXCmsService::urlForListCms(const QString &pageId)
{
    setPageId(pageId);
    QString params;
    if (!pageId.isNull())
        params += param(QStringLiteral("pageid"), pageId);
    return buildUrl(kListCms, params) + imageSizeRuleA();
}

QString PXCmsService::urlForListCms(const QString &pageId, const QString &withPage_no)
{
    setPageId(pageId);
    QString params;
    if (!pageId.isEmpty())
        params += param(QStringLiteral("pageid"), pageId);
    if (!withPage_no.isEmpty())
        params += param(QStringLiteral("page_no"), withPage_no);
    return buildUrl(kListCms, params) + imageSizeRuleA();
}

QString PXCmsService::urlForListCmsInfoWithoutImgSizeParm(const QString &pageId)
{
    setPageId(pageId);
    QString params;
    if (!pageId.isNull()) {
        params += param(QStringLiteral("pageid"), pageId);
        // Only page id "0" also asks for screen info, with the same extra parameter
        // urlForListCmsInfoWithScreen sends.
        if (pageId == QLatin1String("0"))
            params += QStringLiteral("&get_screen=1");
    }
    // This variant leaves the image size out entirely.
    return buildUrl(kListCmsInfo, params);
}

QString PXCmsService::urlForListCmsInfo(const QString &pageId, const QString &page_no)
{
    // Unlike the one-argument builders, this one does not store the page id, so pageId() keeps the
    // previous request's id.
    QString params;
    if (!pageId.isNull())
        params += param(QStringLiteral("pageid"), pageId);
    if (!page_no.isNull())
        params += param(QStringLiteral("page_no"), page_no);
    // The finished URL, image size included, goes through rewritePort with 8585.
    return rewritePort(buildUrl(kListCmsInfo, params) + imageSizeRuleA(), QStringLiteral("8585"));
}

QString PXCmsService::urlForListCmsInfo(const QString &pageId, const QString &page_no, const QVariantMap &filterParams)
{
    QString params;
    if (!pageId.isNull())
        params += param(QStringLiteral("pageid"), pageId);
    if (!page_no.isNull())
        params += param(QStringLiteral("page_no"), page_no);
    // QVariantMap iterates in key order, so filters are appended sorted by key: {"size": 2,
    // "color": "red"} adds color before size. pxDescription renders each value as text.
    for (auto it = filterParams.constBegin(); it != filterParams.constEnd(); ++it)
        params += param(it.key(), pxDescription(it.value()));
    QString url = buildUrl(kListCmsInfo, params);
    // If the assembled text already holds "&img_size=", for example from a filter of that name, no
    // second size is added.
    if (!url.contains(QStringLiteral("&img_size=")))
        url += imageSizeRuleB();
    return url;
}

QString PXCmsService::urlForListCmsInfoWithBtnstr(const QString &pageId, const QString &page_no,
                                                  const QString &withBtnstr)
{
    QString params;
    if (!pageId.isNull())
        params += param(QStringLiteral("pageid"), pageId);
    if (!page_no.isNull())
        params += param(QStringLiteral("page_no"), page_no);
    // The button string is appended raw after '&' without going through param, so it must already
    // be in query form.
    if (!withBtnstr.isNull())
        params += QLatin1Char('&') + withBtnstr;
    return buildUrl(kListCmsInfo, params) + imageSizeRuleA();
}

QString PXCmsService::urlForListCmsInfoPad(const QString &pageId, const QString &page_no, const QString &page_size)
{
    QString params;
    if (!pageId.isNull())
        params += param(QStringLiteral("pageid"), pageId);
    if (!page_no.isNull())
        params += param(QStringLiteral("page_no"), page_no);
    if (!page_size.isNull())
        params += param(QStringLiteral("page_size"), page_size);
    // Pad requests use imageSizeForPad and rewrite the port to 8285.
    return rewritePort(buildUrl(kListCmsInfo, params) + imageSizeForPad(), QStringLiteral("8285"));
}

QString PXCmsService::urlForListCmsInfoWithScreen()
{
    // The parameters are fixed: page 0, with screen info requested.
    return rewritePort(buildUrl(kListCmsInfo, QStringLiteral("&pageid=0&get_screen=1")) + imageSizeRuleA(),
                       QStringLiteral("8585"));
}

void PXCmsService::listCmsInfo(const QString &pageId)
{
    // Each list method only builds its URL and starts asynGet with it.
    asynGet(urlForListCmsInfo(pageId));
}

void PXCmsService::listCms(const QString &pageId)
{
    asynGet(urlForListCms(pageId));
}

void PXCmsService::listCms(const QString &pageId, const QString &withPage_no)
{
    asynGet(urlForListCms(pageId, withPage_no));
}

void PXCmsService::listCmsInfoWithoutImgSizeParm(const QString &pageId)
{
    asynGet(urlForListCmsInfoWithoutImgSizeParm(pageId));
}

void PXCmsService::listCmsInfo(const QString &pageId, const QString &page_no)
{
    asynGet(urlForListCmsInfo(pageId, page_no));
}

void PXCmsService::listCmsInfo(const QString &pageId, const QString &page_no, const QVariantMap &filterParams)
{
    asynGet(urlForListCmsInfo(pageId, page_no, filterParams));
}

void PXCmsService::listCmsInfoWithBtnstr(const QString &pageId, const QString &page_no, const QString &withBtnstr)
{
    asynGet(urlForListCmsInfoWithBtnstr(pageId, page_no, withBtnstr));
}

void PXCmsService::listCmsInfoPad(const QString &pageId, const QString &page_no, const QString &page_size)
{
    asynGet(urlForListCmsInfoPad(pageId, page_no, page_size));
}

void PXCmsService::listCmsInfoWithScreen()
{
    asynGet(urlForListCmsInfoWithScreen());
}

// ---- parsing ----

PXModelPtr PXCmsService::assembledModel(const PXJson &dic, int)
{
    // The int argument is ignored; every answer parses as a PXCmsInfo.
    return assembledCmsInfo(dic);
}

PXCmsInfoPtr PXCmsService::assembledCmsInfo(const PXJson &dic)
{
    auto info = std::make_shared<PXCmsInfo>();
    // A non-object answer yields an empty PXCmsInfo, never a null pointer.
    if (!dic.isObject())
        return info;
    const QString url = Utilities::checkString(dic, "originalURL");
    // Components are parsed only when the answer records its request URL as "originalURL", which
    // is passed down for component 87's current page. Without it "ret" is not parsed at all.
    if (!url.isEmpty() && Utilities::checkArray(dic, "ret"))
        info->setCompoAry(assembleRetArray(dic["ret"], url));
    // templetInfo and screenInfo are kept raw, and only when they are arrays.
    if (Utilities::checkArray(dic, "templetInfo"))
        info->setTempletInfo(dic["templetInfo"]);
    if (Utilities::checkArray(dic, "screenInfo"))
        info->setScreenInfo(dic["screenInfo"]);
    return info;
}

QList<PXModelPtr> PXCmsService::assembleRetArray(const PXJson &ret, const QString &withURL)
{
    QList<PXModelPtr> out;
    for (const PXJson &entry : ret.elements()) {
        if (!entry.isObject())
            continue;
        // Unknown ids give nullptr and are dropped, so compoAry can be shorter than "ret". Its
        // positions then need not match the floor indices that modifyForBuried uses.
        if (PXModelPtr model = assembleComponent(entry, withURL))
            out.append(std::move(model));
    }
    return out;
}

PXModelPtr PXCmsService::assembleComponent(const PXJson &dic, const QString &withURL)
{
    // Numbers count like their text: "22" and 22 choose the same model.
    switch (pxIntValue(Utilities::checkString(dic, "component_id"))) {
    case 6: case 19: return assembleLoadingCompo(dic);
    case 8: case 20: case 112: case 130: return assembleFlowCompo(dic);
    case 89: return assembleBtn2Compo(dic);
    case 114: return assembleStringcompo2(dic);
    case 12: case 22: return assembleProductListCompo(dic);
    case 14: case 23: return assemblePromListCompo(dic);
    case 10: case 21: return assembleBtnCompo(dic);
    case 4: case 18: return assembleHtmlcompo(dic);
    case 16: case 24: return assembleStringcompo(dic);
    case 142: return assembleOutlets(dic);
    case 46: return assembleComponent46(dic);
    case 65: return assembleComponent65(dic);
    case 48: return assembleComponent48(dic);
    case 50: return assembleComponent50(dic);
    // 87, 116 and 118 take the request URL for their current page; 97 builds the same model but
    // reads the page from page_id.
    case 87: case 116: case 118: return assembleComponent87(dic, withURL);
    case 97: return assembleComponent97(dic);
    case 93: return assembleComponent93(dic);
    case 91: return assembleComponent91(dic);
    case 106: return assembleSuperItem(dic);
    case 110: return assembleRoverivProductList(dic);
    case 108: return assembleSuperItemList(dic);
    case 63: case 308: case 310: case 312: return assembleComponent63(dic);
    case 104: return assembleComponent104(dic);
    case 198: return assembleComponent198(dic);
    case 230: case 314: return assembleHomePageIconsList(dic);
    // Any other id produces no model, including a non-numeric one, which reads as 0.
    default: return nullptr;
    }
}

QString PXCmsService::currentPageFromURL(const QString &url)
{
    // A null result means no page number: the URL is empty or has no "page_no=" at all.
    if (url.isEmpty())
        return QString();
    const qsizetype at = url.indexOf(QStringLiteral("page_no="));
    if (at < 0)
        return QString();
    // Eight characters skip "page_no="; up to five of the characters that follow decide the
    // result.
    const QString five = url.mid(at + 8, 5);
    // "page_no=3&x" gives "3" and "page_no=12&x" gives "12". A value at the very end of the URL,
    // or one of three or more digits such as "page_no=123&", gives "" rather than null.
    if (five.size() > 1 && five.at(1) == QLatin1Char('&'))
        return five.left(1);
    if (five.size() > 2 && five.at(2) == QLatin1Char('&'))
        return five.left(2);
    return QString(QLatin1String(""));
}

// ---- link tracking ----

namespace {

QString cmsTextAt(const boost::json::object &o, const char *key)
{
    const boost::json::value *v = o.if_contains(key);
    // A missing key reads as a null text, which callers test with isEmpty.
    return v ? Utilities::textOfJsonValue(*v) : QString();
}

void setText(boost::json::object &o, const char *key, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // The JSON object keeps its own copy of the text, so the temporary UTF-8 buffer may go away
    // afterwards.
    o[key] = boost::json::string_view(utf8.constData(), size_t(utf8.size()));
}

bool isLink(const QString &link)
{
    // "" and "-1" both mean no link.
    return !link.isEmpty() && link != QLatin1String("-1");
}

QString withY(QString tail, int y)
{
    // Every 'y' in the tail becomes the number: "&floor=2-y#comid=22" with 5 gives
    // "&floor=2-5#comid=22".
    return tail.replace(QLatin1Char('y'), QString::number(y));
}

} // namespace

int PXCmsService::modifyLinkUrl(boost::json::array &items, const QString &withName, int withYValue,
                                const QString &withBuriedStr)
{
    // With no items or no key name nothing changes and the counter passes through.
    if (items.empty() || withName.isEmpty())
        return withYValue;
    const QByteArray key = withName.toUtf8();
    // Item j gets number withYValue + j, so non-object or linkless items still use up a number.
    // Only empty links are left alone; a "-1" link gets the tail too.
    for (std::size_t j = 0; j < items.size(); ++j) {
        boost::json::object *item = items[j].if_object();
        if (!item)
            continue;
        const QString link = cmsTextAt(*item, key.constData());
        if (!link.isEmpty())
            setText(*item, key.constData(), link + withY(withBuriedStr, withYValue + int(j)));
    }
    // The counter advances by the full item count: starting at 2 with three items numbers them 2,
    // 3 and 4 and returns 5.
    return withYValue + int(items.size());
}

PXJson PXCmsService::modifyForBuried(const PXJson &page)
{
    if (!page.isObject())
        return page;
    // The page is deep-copied into default storage, so the caller's answer is never edited.
    boost::json::value copy(*page.raw(), boost::json::storage_ptr());
    boost::json::value *ret = copy.as_object().if_contains("ret");
    // A page without an array "ret" comes back as an unchanged copy.
    if (!ret || !ret->is_array())
        return PXJson::fromValue(std::move(copy));
    boost::json::array &components = ret->as_array();
    for (std::size_t i = 0; i < components.size(); ++i) {
        boost::json::object *component = components[i].if_object();
        if (!component)
            continue;
        boost::json::object *content = component->contains("content") ? component->at("content").if_object() : nullptr;
        if (!content)
            continue;
        // The floor index is the position in "ret", counting every entry: position 3 with
        // component_id "22" gives "&floor=3-y#comid=22". Without an id the 'w' stays.
        QString tail = QStringLiteral("&floor=%1-y#comid=w").arg(i);
        const QString componentId = cmsTextAt(*component, "component_id");
        if (!componentId.isEmpty())
            tail.replace(QLatin1Char('w'), componentId);
        // n numbers the links of this floor from 0, and each floor starts again.
        int n = 0;
        if (boost::json::object *conf = content->contains("conf") ? content->at("conf").if_object() : nullptr) {
            const QString modelName = cmsTextAt(*conf, "model_name");
            // A model name is appended as "+name" after the id.
            if (!modelName.isEmpty())
                tail += QLatin1Char('+') + modelName;
            const QString floorLink = cmsTextAt(*conf, "floor_link_url");
            const QString link = cmsTextAt(*conf, "link_url");
            // A floor link takes priority over link_url. With a floor title, the new title link
            // gets 0 and the floor link 1, so items start at 2; without a title the floor link
            // gets 0 and items start at 1.
            if (isLink(floorLink)) {
                if (!cmsTextAt(*conf, "floor_title").isEmpty()) {
                    setText(*conf, "floor_title_link_url", floorLink + withY(tail, 0));
                    setText(*conf, "floor_link_url", floorLink + withY(tail, 1));
                    n = 2;
                } else {
                    setText(*conf, "floor_link_url", floorLink + withY(tail, 0));
                    n = 1;
                }
            } else if (isLink(link)) {
                setText(*conf, "title_link_url", link + withY(tail, 0));
                setText(*conf, "link_url", link + withY(tail, 1));
                n = 2;
            }
        }
        boost::json::value *value = content->if_contains("value");
        if (!value)
            continue;
        // An object value holds up to three item lists, rewritten in the order channel, shop,
        // products with one running count. After a floor link numbered 0, two channels get 1 and 2
        // and the first shop gets 3.
        if (boost::json::object *groups = value->if_object()) {
            const struct {
                const char *array;
                const char *key;
            } lists[] = {{"channel", "channel_link_url"}, {"shop", "shop_link_url"}, {"products", "link_url"}};
            for (const auto &l : lists) {
                boost::json::value *items = groups->if_contains(l.array);
                if (items && items->is_array())
                    n = modifyLinkUrl(items->as_array(), QString::fromLatin1(l.key), n, tail);
            }
        } else if (value->is_array()) {
            n = modifyLinkUrl(value->as_array(), QStringLiteral("link_url"), n, tail);
        }
    }
    return PXJson::fromValue(std::move(copy));
}

// ---- builders ----

void PXCmsService::assembleCompo(PXModel *model, const PXJson &dic)
{
    Utilities::setValueForModel(model, dic);
}

std::shared_ptr<LoadingCompo> PXCmsService::assembleLoadingCompo(const PXJson &dic)
{
    // Top-level keys are filled first and conf keys second, so a conf key overrides a same-named
    // top-level one.
    auto model = filled<LoadingCompo>(dic);
    const PXJson conf = confOf(dic);
    if (conf.isObject())
        Utilities::setValueForModel(model.get(), conf);
    const PXJson value = valueOf(dic);
    if (value.isArray()) {
        for (const PXJson &entry : value.elements()) {
            const PXJson img = entry["img_url"];
            // Only text or number img_url values become image addresses and others are skipped.
            // The images follow anything the fills already put in the list.
            if (img.isString() || img.isNumber())
                model->mutableImgs().append(Utilities::stringFromJsonValue(img));
        }
    }
    return model;
}

std::shared_ptr<FlowCompo> PXCmsService::assembleFlowCompo(const PXJson &dic)
{
    return listCompo<FlowCompo>(dic, &PXCmsService::assembleFlowCompoValue);
}

std::shared_ptr<BtnCompo2> PXCmsService::assembleBtn2Compo(const PXJson &dic)
{
    return listCompo<BtnCompo2>(dic, &PXCmsService::assebmbleBtn2);
}

std::shared_ptr<StringCompo2> PXCmsService::assembleStringcompo2(const PXJson &dic)
{
    return listCompo<StringCompo2>(dic, &PXCmsService::assebmbleStr);
}

std::shared_ptr<ProductListCompo> PXCmsService::assembleProductListCompo(const PXJson &dic)
{
    auto model = listCompo<ProductListCompo>(dic, &PXCmsService::assembleCommonProduct);
    // is_show_stock is read from a component-level "conf" (the page format nests it in
    // "content"; both are harmless to read, this keeps the component-level one).
    if (dic["conf"].isObject())
        Utilities::setValueForModel(model.get(), dic["conf"]);
    return model;
}

std::shared_ptr<PromListCompo> PXCmsService::assemblePromListCompo(const PXJson &dic)
{
    auto model = listCompo<PromListCompo>(dic, &PXCmsService::assembleProductInfoNew);
    // Same component-level conf rule as ProductListCompo.
    if (dic["conf"].isObject())
        Utilities::setValueForModel(model.get(), dic["conf"]);
    return model;
}

std::shared_ptr<BtnCompo> PXCmsService::assembleBtnCompo(const PXJson &dic)
{
    return listCompo<BtnCompo>(dic, &PXCmsService::assebmbleBtn);
}

std::shared_ptr<HtmlCompo> PXCmsService::assembleHtmlcompo(const PXJson &dic)
{
    auto model = filled<HtmlCompo>(dic);
    const PXJson value = valueOf(dic);
    // The HTML is read only from an object value; any other value leaves it unset.
    if (value.isObject())
        model->setHtml(Utilities::checkString(value, "html"));
    return model;
}

std::shared_ptr<StringCompo> PXCmsService::assembleStringcompo(const PXJson &dic)
{
    return listCompo<StringCompo>(dic, &PXCmsService::assebmbleStr);
}

std::shared_ptr<Outlets> PXCmsService::assembleOutlets(const PXJson &dic)
{
    auto model = filled<Outlets>(dic);
    for (const PXJson &entry : valueEntries(dic))
        Utilities::setValueForModel(model.get(), entry);
    return model;
}

std::shared_ptr<Component46Info> PXCmsService::assembleComponent46(const PXJson &dic)
{
    return listCompo<Component46Info>(dic, &PXCmsService::assembleComponent46Item);
}

std::shared_ptr<Component65info> PXCmsService::assembleComponent65(const PXJson &dic)
{
    auto model = filled<Component65info>(dic);
    model->mutableValues().clear();
    const PXJson value = valueOf(dic);
    // Here value is a single object that gives exactly one item; an array or a missing value gives
    // none.
    if (value.isObject())
        model->addValue(assembleComponent65Item(value));
    return model;
}

namespace {

// 48 and 50: one item from the first entry of an array value; an empty array gives one
// empty item.
template <class Model, class Item>
std::shared_ptr<Model> firstItemCompo(const PXJson &dic)
{
    auto model = std::make_shared<Model>();
    Utilities::setValueForModel(model.get(), dic);
    model->mutableValues().clear();
    const PXJson value = valueOf(dic);
    if (!value.isArray())
        return model;
    auto item = std::make_shared<Item>();
    // Only the first entry counts: [{a}, {b}] gives one item filled from {a}. A non-object or
    // empty first entry gives an unfilled item.
    const PXJson first = value.at(0);
    if (first.isObject() && first.count() > 0)
        Utilities::setValueForModel(item.get(), first);
    model->addValue(item);
    return model;
}

} // namespace

std::shared_ptr<Component48info> PXCmsService::assembleComponent48(const PXJson &dic)
{
    return firstItemCompo<Component48info, Component48Item>(dic);
}

std::shared_ptr<Component50info> PXCmsService::assembleComponent50(const PXJson &dic)
{
    return firstItemCompo<Component50info, Component50Item>(dic);
}

namespace {

void fillKillElements(Component87Info &model, const PXJson &dic)
{
    model.mutableSectionArray().clear();
    const PXJson value = valueOf(dic);
    // A value with no elements leaves the section list empty; otherwise every element becomes a
    // NewKillElement, whether it is an object or not.
    if (value.count() < 1)
        return;
    for (const PXJson &entry : value.elements())
        model.mutableSectionArray().append(filled<NewKillElement>(entry));
}

} // namespace

std::shared_ptr<Component87Info> PXCmsService::assembleComponent87(const PXJson &dic, const QString &withURL)
{
    auto model = filled<Component87Info>(dic);
    const QString page = currentPageFromURL(withURL);
    // A URL without "page_no=" leaves the component's own current_page.
    if (!page.isNull())
        model->setCurrent_page(page);
    fillKillElements(*model, dic);
    return model;
}

std::shared_ptr<Component87Info> PXCmsService::assembleComponent97(const PXJson &dic)
{
    auto model = filled<Component87Info>(dic);
    // Component 97 uses its page_id as the current page.
    model->setCurrent_page(Utilities::checkString(dic, "page_id"));
    fillKillElements(*model, dic);
    return model;
}

std::shared_ptr<Component93Info> PXCmsService::assembleComponent93(const PXJson &dic)
{
    auto model = std::make_shared<Component93Info>();
    // These three raw values are copied before the content check, so they survive an empty
    // content.
    model->pageCount = dic["page_count"];
    model->pageName = dic["page_name"];
    model->page_id = dic["page_id"];
    const PXJson content = contentOf(dic);
    // Empty content leaves pageSize unset and the sections untouched.
    if (content.count() == 0)
        return model;
    model->pageSize = confOf(dic)["page_size"];
    model->sections.clear();
    for (const PXJson &entry : valueEntries(dic)) {
        auto section = filled<Section93>(entry);
        const PXJson products = entry["product_list"];
        // product_list is rebuilt only when it has elements; otherwise the section keeps what its
        // own fill gave it.
        if (products.count() > 0) {
            section->mutableProduct_list().clear();
            for (const PXJson &p : products.elements())
                section->mutableProduct_list().append(filled<RoverivProduct>(p));
        }
        model->sections.append(section);
    }
    return model;
}

std::shared_ptr<Component91Info> PXCmsService::assembleComponent91(const PXJson &dic)
{
    auto model = std::make_shared<Component91Info>();
    const PXJson content = contentOf(dic);
    const PXJson value = valueOf(dic);
    // If the component, its content or its value is empty, the model comes back unfilled; no key
    // fill from the component happens here at all.
    if (dic.count() == 0 || content.count() == 0 || value.count() == 0)
        return model;
    model->keyArray.clear();
    for (const PXJson &entry : value.elements())
        model->keyArray.append(filled<CMSHotKey>(entry));
    return model;
}

std::shared_ptr<SuperItem> PXCmsService::assembleSuperItem(const PXJson &dic)
{
    return listCompo<SuperItem>(dic, &PXCmsService::assembleSuperItemInfo);
}

std::shared_ptr<RoverivProductList> PXCmsService::assembleRoverivProductList(const PXJson &dic)
{
    return listCompo<RoverivProductList>(dic, &PXCmsService::assembleRoverivProductListInfo);
}

std::shared_ptr<SuperItem> PXCmsService::assembleSuperItemList(const PXJson &dic)
{
    // 106 and 108 build the same model the same way.
    return listCompo<SuperItem>(dic, &PXCmsService::assembleSuperItemInfo);
}

std::shared_ptr<Component63Info> PXCmsService::assembleComponent63(const PXJson &dic)
{
    auto model = std::make_shared<Component63Info>();
    // An empty component gives an unfilled model.
    if (dic.count() == 0)
        return model;
    Utilities::setValueForModel(model.get(), dic);
    model->component63ItemsArray.clear();
    const PXJson conf = confOf(dic);
    if (conf.isObject() && conf.count() > 0) {
        // These four conf values are copied raw, and only when conf is a non-empty object;
        // otherwise they keep what the fill from the component gave.
        model->model_name = conf["model_name"];
        model->title_icon = conf["title_icon"];
        model->title_name = conf["title_name"];
        model->floor_identification = conf["floor_identification"];
    }
    const PXJson value = valueOf(dic);
    // Every value element becomes an item, whether it is an object or not.
    if (value.count() > 0)
        for (const PXJson &entry : value.elements())
            model->component63ItemsArray.append(filled<Component63Item>(entry));
    return model;
}

std::shared_ptr<Component104Info> PXCmsService::assembleComponent104(const PXJson &dic)
{
    auto model = std::make_shared<Component104Info>();
    if (dic.count() == 0)
        return model;
    Utilities::setValueForModel(model.get(), dic);
    // promo_word is taken raw from value, after the key fill from the component.
    model->promo_word = valueOf(dic)["promo_word"];
    return model;
}

CompoPtr PXCmsService::assembleComponent198(const PXJson &)
{
    auto model = std::make_shared<Compo>();
    // 198 carries no data: the dictionary is ignored and only the id is set.
    model->setComponent_id(QStringLiteral("198"));
    return model;
}

std::shared_ptr<HomePageIconsList> PXCmsService::assembleHomePageIconsList(const PXJson &dic)
{
    auto model = listCompo<HomePageIconsList>(dic, &PXCmsService::assembleHomePageIconsListInfo);
    const PXJson conf = confOf(dic);
    if (conf.isObject()) {
        HomePageIconsList *m = model.get();
        // These conf texts overwrite the model only when present, so a conf without head_url keeps
        // the value the list fill gave.
        takeText(conf, "model_name", [m](const QString &v) { m->setModel_name(v); });
        takeText(conf, "head_url", [m](const QString &v) { m->setHead_url(v); });
        takeText(conf, "head_url_plus", [m](const QString &v) { m->setHead_url_plus(v); });
    }
    return model;
}

// ---- item builders ----

std::shared_ptr<FlowCompoValue> PXCmsService::assembleFlowCompoValue(const PXJson &dic)
{
    return filled<FlowCompoValue>(dic);
}

std::shared_ptr<Btn> PXCmsService::assebmbleBtn(const PXJson &dic)
{
    return filled<Btn>(dic);
}

std::shared_ptr<Btn2> PXCmsService::assebmbleBtn2(const PXJson &dic)
{
    return filled<Btn2>(dic);
}

std::shared_ptr<Str> PXCmsService::assebmbleStr(const PXJson &dic)
{
    return filled<Str>(dic);
}

std::shared_ptr<Component46Item> PXCmsService::assembleComponent46Item(const PXJson &dic)
{
    return filled<Component46Item>(dic);
}

std::shared_ptr<Component65Item> PXCmsService::assembleComponent65Item(const PXJson &dic)
{
    return filled<Component65Item>(dic);
}

std::shared_ptr<Component48Item> PXCmsService::assembleComponent48Item(const PXJson &dic)
{
    return filled<Component48Item>(dic);
}

std::shared_ptr<Component50Item> PXCmsService::assembleComponent50Item(const PXJson &dic)
{
    return filled<Component50Item>(dic);
}

std::shared_ptr<RoverivProductListInfo> PXCmsService::assembleRoverivProductListInfo(const PXJson &dic)
{
    return filled<RoverivProductListInfo>(dic);
}

std::shared_ptr<SuperItemInfo> PXCmsService::assembleSuperItemInfo(const PXJson &dic)
{
    return filled<SuperItemInfo>(dic);
}

std::shared_ptr<HomePageIconsListInfo> PXCmsService::assembleHomePageIconsListInfo(const PXJson &dic)
{
    return filled<HomePageIconsListInfo>(dic);
}

std::shared_ptr<CommonProduct> PXCmsService::assembleCommonProduct(const PXJson &dic)
{
    auto product = filled<CommonProduct>(dic);
    // Stars are built only for an object "stars"; otherwise setStars is not called.
    if (dic["stars"].isObject())
        product->setStars(assembleStars(dic["stars"]));
    return product;
}

std::shared_ptr<ProductInfoNew> PXCmsService::assembleProductInfoNew(const PXJson &dic)
{
    // Promotion-list items use ProductInfoNew's own JSON reader instead of the generic key fill.
    return ProductInfoNew::fromJson(dic);
}

std::shared_ptr<PublishInfo> PXCmsService::assemblePublishInfo(const PXJson &dic)
{
    return PublishInfo::fromJson(dic);
}

std::shared_ptr<CategoryInfo> PXCmsService::assembleCategoryInfo(const PXJson &dic)
{
    return CategoryInfo::fromJson(dic);
}

std::shared_ptr<StockInfo> PXCmsService::assembleStockInfo(const PXJson &dic)
{
    return StockInfo::fromJson(dic);
}

std::shared_ptr<CommInfo> PXCmsService::assembleCommInfo(const PXJson &dic)
{
    return CommInfo::fromJson(dic);
}

std::shared_ptr<CommonStar> PXCmsService::assembleStars(const PXJson &dic)
{
    return filled<CommonStar>(dic);
}

std::shared_ptr<PromotionInfo> PXCmsService::assemblePromotionInfo(const PXJson &dic)
{
    return PromotionInfo::fromJson(dic);
}
