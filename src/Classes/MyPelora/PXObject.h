#pragma once

#include <QList>

#include <memory>
#include <optional>

class CommonProduct;

// The shopper's product browsing history on the device: Documents/BrowseHistory.plist, a
// property-list array of entries {ID, Name, Price, original_price, ImageURL}, newest first, at
// most 40. No instances and no cached copy: every operation reads the file afresh and writes it
// atomically. The product page saves each product whose data has loaded; the history screens
// read it. Main thread only.
class PXObject
{
public:
    PXObject() = delete;

    static constexpr int kProductHistoryLimit = 40;

    // Puts the product at the head of the history (an entry with the same ID, compared without
    // regard to case, is removed first); false for a product without px_id or a failed write.
    static bool pxProductBrowseHistorySave(const CommonProduct *product);
    // The entries newest first; nullopt when there is no history file or it is not an array.
    static std::optional<QList<std::shared_ptr<CommonProduct>>> pxProductBrowseHistoryRead();

    static QString productHistoryPath();
};
