#include "MallCartActions.h"

#include "MallServer.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace {

// The items in the sample cart: the sum of the lines' product_count (texts or numbers).
qint64 cartItemCount(const json::value &cart)
{
    const auto *root = cart.if_object();
    const auto *info = root ? root->if_contains("cartinfo") : nullptr;
    const auto *infoObject = info ? info->if_object() : nullptr;
    const auto *products = infoObject ? infoObject->if_contains("products") : nullptr;
    if (!products || !products->is_array())
        return 0;
    qint64 total = 0;
    for (const json::value &line : products->as_array()) {
        const auto *l = line.if_object();
        const auto *count = l ? l->if_contains("product_count") : nullptr;
        if (!count)
            continue;
        if (count->is_int64())
            total += count->as_int64();
        else if (count->is_string())
            total += QString::fromUtf8(count->as_string().data(), int(count->as_string().size())).toLongLong();
    }
    return total;
}

} // namespace

void registerCartActions(MallServer &server)
{
    server.registerFileAction(QStringLiteral("list_cart"), true, QStringLiteral("cart.json"));
    MallServer *s = &server;
    server.registerAction(QStringLiteral("cart_product_total"), true, [s](const MallRequest &) -> json::value {
        return json::object{{"product_total", cartItemCount(s->dataFile(QStringLiteral("cart.json")))}};
    });
    // The sign-in flag lives on the client; syncing the cart after a sign-in has nothing to merge here.
    server.registerAction(QStringLiteral("cart_sync"), true,
                          [](const MallRequest &) -> json::value { return json::object{}; });
}
