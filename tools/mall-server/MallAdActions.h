#pragma once

// The advertisement side of the mall and the advertising network's conversion ping, answered
// from data/products.json:
// - "ad_cpc" ("position", "refer" required, else 1002; "product_id", "extra", "keyword",
//   "page", "pagesize", "img_size"): {"isbook", "ad_style", "logUrl", "products"} of the slot.
//   Position 206 is the book slot ("isbook" 1); its product page ("refer" "appProduct") also
//   answers "products_t" and "products_b" (two each, the asked product left out). "keyword"
//   keeps the products whose name holds it; "extra" (a category id) puts its products first.
//   Pages of "pagesize" (4 by default, at most 20) from "page" (1 by default); the home banner
//   ("appBanner_Home") answers the single page-th advertisement, round the catalogue.
//   Every product carries "ad_id": "7<product id>" for the first of each three catalogue
//   products, "0" for the second, none for the third, so answers mix advertisements and not.
// - "get_product_alsobuy_and_adlist" ("product_id" required): {"products": six others,
//   "products_b": two advertisements, "isbook": 0, "ad_style", "logUrl"}.
// - "/dz.zb": the conversion ping; answers {"status": 0} and keeps its query as sent, which
//   MallConversionStore::of(server) and the control command "dz-zb" ({"queries": [...]};
//   "dz-zb?clear=1" empties the list first) give back.

#include "MallKeptList.h"

#include <QStringList>

class MallServer;

// The conversion pings' queries, as sent.
class MallConversionStore : public MallKeptList<QString>
{
public:
    static MallConversionStore *of(const MallServer *server);
    QStringList queries() const { return items(); }

private:
    explicit MallConversionStore(QObject *parent);
    friend void registerAdActions(MallServer &server);
};

void registerAdActions(MallServer &server);
