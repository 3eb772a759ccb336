#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

class CommonProduct;

// The shopper's browsing history on the device, in two property-list files of the documents
// folder:
// - BrowseHistory.plist: the products whose pages were opened, entries {ID, Name, Price,
//   original_price, ImageURL} (empty texts left out), newest first, at most 40, no two IDs equal
//   without regard to case. An older version wrote the same list to BrowseHistory.txt; the
//   first read copies it over and deletes it.
// - ShopBrowseHistory.plist: the shops that were opened, the dictionaries as given ({shop_id,
//   shop_logo, shop_name, averagePoint}), newest first, no two with the same integer shop_id.
// No instances and no cached copy: every operation reads its file afresh and writes it whole
// and atomically (a failed write leaves the previous file). The product page saves each product
// whose data has loaded, the shop screen each shop it resolves; the history screens read and
// clear both. Main thread only.
class PXObject
{
public:
    PXObject() = delete;

    static constexpr int kProductHistoryLimit = 40;

    // Puts the product at the head of the history (an entry with the same ID, compared without
    // regard to case, is removed first; entries with an empty ID are never matched); false for
    // a product without px_id or a failed write.
    static bool pxProductBrowseHistorySave(const CommonProduct *product);
    // The entries newest first (a missing key gives ""); nullopt when there is no history file
    // or it is not an array.
    static std::optional<QList<std::shared_ptr<CommonProduct>>> pxProductBrowseHistoryRead();
    // Writes the empty list; false when the write failed.
    static bool pxProductBrowseHistoryClear();

    // Puts the shop at the head of the shop history, replacing the last entry whose "shop_id"
    // has the same integer value; false when the write failed.
    static bool addShopHistory(const QVariantMap &shop);
    // The shops newest first; nullopt when there is no shop history file or it is not an array.
    static std::optional<QVariantList> shopBrowseHistory();
    // Deletes the shop history file; false when it could not be deleted (or was not there).
    static bool clearShopBrowseHistory();

    static QString productHistoryPath();
    static QString legacyProductHistoryPath();
    static QString shopHistoryPath();
    // The integer value of a shop id: a number as it is, a text by its leading digits, else 0.
    static qint64 shopIdValue(const QVariant &shopId);
};
