/*
 * Turns the server's cart list into the groups the cart screen shows, and keeps them current. A
 * reload notification or call sends "cart_list_product". Only the answer of the latest reload is
 * kept; it is checked for errors and unreadable lines, then rebuilt into top-level collect and
 * shop groups sorted by their latest added line, with unavailable lines placed last and split by
 * shop. After a rebuild, the shops' coupons are fetched in one request and set on every matching
 * group. The delegate and didReload hear of every reload that is answered and not superseded,
 * whether it failed or not.
 */
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"

#include "Classes/Cart/NewCart/Common/PXCartCollectGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartDisableCheckGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartShopGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"
#include "Classes/Cart/NewCart/Common/PXShopCoupon.h"
#include "Classes/Main/PXUIUtils.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXDispatch.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <cstdio>

namespace {

// Id of the single unavailable group that rebuild creates for an answer that has unavailable
// lines.
const QString kCartStorageUnavailableKey = QStringLiteral("disableCheckGroup");

// Posts from the main thread whichever thread calls; userInfo is captured by value so it outlives
// the caller's map.
void cartStoragePost(const QVariantMap &userInfo)
{
    dispatch_main_async([userInfo] {
        NSNotificationCenter::defaultCenter()->postNotificationName(
            QString::fromLatin1(PXCartStorage::kCartNeedReloadNotification), nullptr, userInfo);
    });
}

// The latest date of each group's lines. The texts are compared as they come (their fixed
// width makes text order time order) and each group's latest becomes a time once: a local time
// asks the time zone, which dominated the rebuild when it was asked for every line.
class CartStorageLatestDates
{
public:
    // The line's date counts when it parses and is later than the group's latest so far.
    void take(PXCartGroup *group, const PXJson &element)
    {
        const QString text = cartText(element, "add_cart_date").trimmed();
        QDate date;
        QTime time;
        if (!cartDateFields(text, &date, &time))
            return;
        // The entry is created empty on a group's first parsed date, so that line always sets it;
        // later lines replace it only when their text sorts later.
        QString &latest = texts_[group];
        if (latest.isEmpty() || latest < text)
            latest = text;
    }
    // Sets every group's date from its latest line.
    void apply() const
    {
        // Only groups that took at least one parsed date are set; groups whose lines had no
        // readable date keep whatever date they had.
        for (auto it = texts_.cbegin(); it != texts_.cend(); ++it)
            it.key()->setAddedDate(cartDate(it.value()));
    }

private:
    QHash<PXCartGroup *, QString> texts_;
};

template <class G>
void cartStorageSortLatestFirst(QList<std::shared_ptr<G>> &groups)
{
    // Stable, so groups with equal dates keep the order in which they were first seen in the
    // answer.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto &a, const auto &b) { return a->addedDate() > b->addedDate(); });
}

// Splits a collect or unavailable group into shop subgroups, latest first.
void cartStorageSubgroup(PXCartGroup *group)
{
    // Keyed by "<shop>_s" so every line of one shop lands in one subgroup; the list keeps
    // first-seen order for the stable sort.
    QMap<QString, std::shared_ptr<PXCartShopGroup>> byShop;
    QList<std::shared_ptr<PXCartShopGroup>> subgroups;
    CartStorageLatestDates dates;
    for (const auto &line : group->products()) {
        const QString key = QStringLiteral("%1_s").arg(cartText(line->info(), "shop_id"));
        std::shared_ptr<PXCartShopGroup> &shop = byShop[key];
        if (!shop) {
            shop = std::make_shared<PXCartShopGroup>(cartText(line->info(), "shop_id"), cartText(line->info(), "shop_name"));
            shop->setParent(group);
            subgroups.append(shop);
        }
        dates.take(shop.get(), line->info());
        shop->addProduct(line);
    }
    dates.apply();
    cartStorageSortLatestFirst(subgroups);
    for (const auto &shop : std::as_const(subgroups))
        shop->sortProductsByDate();
    // The new shop subgroups are appended after any subgroups the group already had, not put in
    // their place.
    QList<std::shared_ptr<PXCartShopGroup>> all = group->subgroups();
    all.append(subgroups);
    group->setSubgroups(all);
}

} // namespace

// ---- class operations ----

void PXCartStorage::cartNeedReload()
{
    cartStoragePost(QVariantMap());
}

void PXCartStorage::cartNeedReloadWithOption(quint64 option)
{
    // The option is only logged here; the notification carries it to observers under
    // kPXCartNeedReloadOptionKey.
    std::fprintf(stderr, "cart: reload with option %llu\n", static_cast<unsigned long long>(option));
    cartStoragePost(QVariantMap{{QString::fromLatin1(kPXCartNeedReloadOptionKey), QVariant::fromValue(option)}});
}

void PXCartStorage::cartNeedReloadWithoutLoadingAnimation()
{
    cartStoragePost(QVariantMap{{QString::fromLatin1(kCartWithoutLoadingKey), true}});
}

void PXCartStorage::refreshCartCount()
{
    dispatch_main_async([] {
        PXCartRequestQueue::sendRead(QStringLiteral("cart_product_total"), {}, [](const PXJson &dic) {
            // A failed or error answer leaves the badge as it was; a null total shows "0", and a
            // total that is not a whole count changes nothing.
            if (!dic.isObject() || dic[std::string_view("errorCode")].integerValue() != 0)
                return;
            const PXJson total = dic[std::string_view("product_total")];
            if (total.isNull())
                PXUIUtils::setCartBadge(QStringLiteral("0"));
            // Counts are whole numbers that fit: "1e+23", "2.5" or a negative count is none.
            else if (total.isInteger() && cartCount(total.description()))
                PXUIUtils::setCartBadge(total.description());
        });
    });
}

// ---- instances ----

PXCartStorage::PXCartStorage(QObject *parent) : QObject(parent)
{
    // Every reload notification reloads with option 0, whatever it carries; the observer is
    // removed in the destructor, so the captured this never outlives the storage.
    NSNotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(kCartNeedReloadNotification),
                                                       [this](const NSNotification &) { reloadWithOption(0); });
}

PXCartStorage::~PXCartStorage()
{
    NSNotificationCenter::defaultCenter()->removeObserver(this);
}

void PXCartStorage::reloadWithOption(quint64)
{
    // Numbers each reload. For example, reloads 1 and 2 are in flight and 1's answer arrives after
    // 2 was sent: 1 no longer equals latestReload_ (2), so reloadAnswered drops it.
    const quint64 reload = ++latestReload_;
    if (PXCartStorageDelegate *d = delegate())
        d->cartStorageWillReload(this, QVariantMap{{QString::fromLatin1(kCartWithoutLoadingKey), true}});
    refreshCartCount();
    // The answer may arrive after this storage is destroyed; the guard then drops it.
    QPointer<PXCartStorage> self(this);
    PXCartRequestQueue::sendRead(QStringLiteral("cart_list_product"), {}, [self, reload](const PXJson &answer) {
        if (self)
            self->reloadAnswered(reload, answer);
    });
}

void PXCartStorage::reloadAnswered(quint64 reload, const PXJson &answer)
{
    // A later reload is on its way: this answer may predate changes made since.
    if (reload != latestReload_)
        return;
    // The badge is refreshed again once the list answers, so it follows any change made while the
    // list was in flight.
    refreshCartCount();
    if (!answer.isObject()) {
        reloadFailed(kCartStorageNoAnswerCode, QString());
        return;
    }
    // An error answer carries no cart: parsing it would show the shopper an empty cart.
    if (answer[std::string_view("errorCode")].integerValue() != 0) {
        reloadFailed(kCartStorageErrorAnswerCode, answer[std::string_view("errorMsg")].stringValue().trimmed());
        return;
    }
    // Unreadable lines show as unavailable beside the readable ones; only an answer of nothing
    // but unreadable lines is a broken one, and the rows shown stay.
    if (!cartLinesAreReadable(answer["products"])) {
        reloadFailed(kCartStorageNoAnswerCode, QString());
        return;
    }
    lastErrorMessage_.clear();
    parser(answer);
}

bool PXCartStorage::cartLinesAreReadable(const PXJson &lines)
{
    // A missing or non-array "products" counts as readable and reaches rebuild as an empty cart.
    // For example, [bad, good] is readable, [bad, bad] is not, and [] is.
    if (!lines.isArray())
        return true;
    const QList<PXJson> elements = lines.elements();
    return elements.isEmpty() || std::any_of(elements.begin(), elements.end(), &PXCartProduct::isReadableLine);
}

void PXCartStorage::reloadFailed(int code, const QString &message)
{
    // The message stays empty for no-answer failures. The delegate gets the error and then an
    // empty reload so it stops waiting; didReload fires even when there is no delegate.
    lastErrorMessage_ = message;
    if (PXCartStorageDelegate *d = delegate()) {
        d->cartStorageOpeartionWithError(QString::fromLatin1(kCartStorageErrorDomain), code);
        d->cartStorageDidReload(this, QVariantMap());
    }
    emit didReload();
}

void PXCartStorage::parser(const PXJson &answer)
{
    rebuild(answer);
    // Coupons are fetched only when some line exists, since with none there are no shop ids to
    // send.
    if (!products_.isEmpty())
        getShopGoupon();
    if (PXCartStorageDelegate *d = delegate())
        d->cartStorageDidReload(this, QVariantMap());
    emit didReload();
}

void PXCartStorage::rebuild(const PXJson &answer)
{
    // The previous answer's groups and lines are dropped first, so the rows always mirror a single
    // answer.
    data_.clear();
    products_.clear();
    QHash<QString, std::shared_ptr<PXCartCollectGroup>> collects;
    QHash<QString, std::shared_ptr<PXCartShopGroup>> shops;
    QList<std::shared_ptr<PXCartGroup>> sorted;
    std::shared_ptr<PXCartDisableCheckGroup> unavailable;
    CartStorageLatestDates dates;

    // The server's total counts the lines it holds checked. When it is no amount, or it counts a
    // line the app could not read, the app cannot stand behind it: no total, no checkout.
    const std::optional<qint64> total = pxPriceCents(cartText(answer["price"], "total"));
    // When the total does not parse as an amount, the cents become 0 and the total counts as
    // unknown.
    totalPriceCents_ = total.value_or(0);
    isTotalKnown_ = total.has_value();
    headerData_ = answer["page_head"];
    footerData_ = answer["page_tail"];
    const PXJson showTheme = answer["show_head_tail"];
    // A missing flag leaves the previous setting in place; a present one is true when it is
    // boolean true or a text that cartFlag accepts.
    if (!showTheme.isNull())
        isShowCartTheme_ = showTheme.boolValue() || cartFlag(showTheme.stringValue());

    const PXJson lines = answer["products"];
    // A non-array "products" is read as no lines.
    for (const PXJson &element : lines.isArray() ? lines.elements() : QList<PXJson>()) {
        // An element that is no line at all has nothing to show or remove.
        if (!element.isObject())
            continue;
        auto line = std::make_shared<PXCartProduct>(element);
        // For example, with two checked lines of which one is unreadable, the server's total
        // includes a line the app cannot show, so the total becomes unknown.
        if (!line->isReadable() && line->isChecked())
            isTotalKnown_ = false;
        const PXJson collect = element["collect_promotion"];
        PXCartGroup *group = nullptr;
        // Unavailable wins over a collect promotion, which wins over the shop; each line joins
        // exactly one top-level group.
        if (line->isDisableCheck()) {
            if (!unavailable)
                unavailable = std::make_shared<PXCartDisableCheckGroup>(kCartStorageUnavailableKey, QString());
            group = unavailable.get();
        } else if (collect.isObject()) {
            const QString type = cartText(collect, "promotion_type");
            const QString id = cartText(collect, "promotion_id");
            // Keyed by type and id together, so equal ids of different promotion types make
            // separate groups.
            std::shared_ptr<PXCartCollectGroup> &g = collects[QStringLiteral("%1_%2_c").arg(type, id)];
            if (!g) {
                g = std::make_shared<PXCartCollectGroup>(id, type, cartText(collect, "promotion_name"));
                g->setPromotion(std::make_shared<PXPromotion>(collect, nullptr));
                sorted.append(g);
            }
            group = g.get();
        } else {
            std::shared_ptr<PXCartShopGroup> &g = shops[QStringLiteral("%1_s").arg(line->shop_id())];
            if (!g) {
                g = std::make_shared<PXCartShopGroup>(line->shop_id(), line->shop_name());
                sorted.append(g);
            }
            group = g.get();
        }
        // The unavailable group's date is never set, because it is appended after the sort and
        // always stays last.
        if (!group->isDisableCheckGroup())
            dates.take(group, element);
        group->addProduct(line);
        products_.append(line);
    }
    dates.apply();
    // Runs after dates.apply, so each collect group is already dated when it is split into dated
    // shop subgroups.
    for (const auto &g : std::as_const(collects))
        cartStorageSubgroup(g.get());
    for (const auto &g : std::as_const(shops))
        g->sortProductsByDate();
    cartStorageSortLatestFirst(sorted);
    // Appended after the sort, so unavailable lines show below every other group whatever their
    // dates.
    if (unavailable) {
        cartStorageSubgroup(unavailable.get());
        sorted.append(unavailable);
    }
    data_ = sorted;
    if (!products_.isEmpty())
        initCheckStatus();
}

void PXCartStorage::initCheckStatus()
{
    for (const auto &group : std::as_const(data_)) {
        // Each group's subgroups run reverseCheck before the group itself does.
        for (const auto &sub : group->subgroups())
            sub->reverseCheck();
        group->reverseCheck();
    }
}

void PXCartStorage::getShopGoupon()
{
    // Shared with the answer callback, which outlives this call. A shop id is listed once, with a
    // trailing comma (for example "12,0,"), yet every group of that shop is registered so that all
    // of them get the coupon.
    auto registered = std::make_shared<QMap<qint64, QList<std::shared_ptr<PXCartShopGroup>>>>();
    QString shopids;
    auto take = [&](const std::shared_ptr<PXCartShopGroup> &g) {
        if (!registered->contains(g->shopId()))
            shopids += QString::number(g->shopId()) + QLatin1Char(',');
        (*registered)[g->shopId()].append(g);
    };
    for (const auto &group : std::as_const(data_)) {
        // Groups with subgroups (collect and unavailable) offer only their shop subgroups;
        // top-level shop groups offer themselves.
        if (group->hasSubgroups()) {
            for (const auto &sub : group->subgroups())
                take(sub);
        } else if (auto shop = std::dynamic_pointer_cast<PXCartShopGroup>(group)) {
            take(shop);
        }
    }
    PXCartRequestQueue::sendRead(QStringLiteral("get_coupon_list_by_shopid"), {{QStringLiteral("shopids"), shopids}},
                                 [registered](const PXJson &dic) {
        if (!dic.isObject() || dic["errorCode"].integerValue() != 0 || !dic["coupon"].isArray())
            return;
        for (const PXJson &entry : dic["coupon"].elements()) {
            const PXJson list = entry["itemList"];
            // A shop whose coupon entry has no items gets no coupon, and its groups keep their
            // previous one.
            if (!(list.isObject() || list.isArray()) || list.isEmpty())
                continue;
            for (const auto &group : registered->value(entry["shop_id"].integerValue())) {
                // Each group gets its own coupon object, even when several groups share one shop.
                auto coupon = std::make_shared<PXShopCoupon>(entry);
                const QString ownName = cartText(entry, "shopName");
                // The coupon's own shop name is used when it is valid; otherwise the group's name
                // is used.
                coupon->setShopName(cartValidText(ownName) ? ownName : group->name());
                group->setShopCoupon(coupon);
            }
        }
    });
}

QList<std::shared_ptr<PXCartProduct>> PXCartStorage::selectedProducts() const
{
    QList<std::shared_ptr<PXCartProduct>> selected;
    for (const auto &group : data_) {
        for (const auto &line : group->products()) {
            // A line counts only when it is checked, the server allows checking it, and it is
            // readable, so an unreadable checked line never reaches checkout.
            if (line->isChecked() && cartFlag(line->allow_check()) && line->isReadable())
                selected.append(line);
        }
    }
    return selected;
}

QList<std::shared_ptr<PXCartProduct>> PXCartStorage::allProducts() const
{
    QList<std::shared_ptr<PXCartProduct>> all;
    // Follows the group order of data_, not the answer's line order, and includes unavailable
    // lines.
    for (const auto &group : data_)
        all.append(group->products());
    return all;
}

bool PXCartStorage::hasPresaleProduct() const
{
    const auto selected = selectedProducts();
    // Only selected lines are considered; a presale line that is unchecked or disallowed does not
    // count.
    return std::any_of(selected.cbegin(), selected.cend(), [](const auto &l) { return cartFlag(l->is_presale()); });
}
