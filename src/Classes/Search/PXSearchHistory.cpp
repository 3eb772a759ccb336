/*
 * Keeps the search history as a property-list array of dictionaries in the documents folder, and
 * reads the file again on every call. A write reads the whole array, drops the keyword's old
 * entry, puts the new entry first, trims the array to kMaxEntries and writes it all back. A read
 * fills a CommonWord from each dictionary to get its key.
 */
#include "Classes/Search/PXSearchHistory.h"

#include "Classes/Filter/Model/PXkey.h"
#include "Common/StoredFiles/PXStoredFile.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"

#include <QFile>
#include <QVariantList>

namespace {

const QString kSearchHistoryFileName = QStringLiteral("SearchHistory.txt");
const QString kSearchHistoryKey = QStringLiteral("key");
const QString kSearchHistoryCount = QStringLiteral("count");

// The file's array; a missing file reads as empty, an unreadable or non-array one is replaced by
// an empty list at once.
QVariantList searchHistoryEntries()
{
    return pxReadStoredPropertyList(PXSearchHistory::filePath(), QMetaType::QVariantList).value_or(QVariantList()).toList();
}

bool searchHistoryHasKey(const QVariant &entry, const QString &keyword)
{
    // An element that is not a dictionary never matches, so a write leaves it where it is.
    if (entry.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap map = entry.toMap();
    return map.contains(kSearchHistoryKey) && map.value(kSearchHistoryKey).toString() == keyword;
}

} // namespace

QString PXSearchHistory::filePath()
{
    return PXPaths::childPath(PXPaths::documentsDirectory(), kSearchHistoryFileName);
}

void PXSearchHistory::writesearchhistory(const QString &keyword, const QString &strcount)
{
    QVariantList entries = searchHistoryEntries();
    QVariantMap fresh{{kSearchHistoryKey, keyword}};
    if (!strcount.isNull())
        fresh.insert(kSearchHistoryCount, strcount);

    // The last entry of this key goes, with every entry equal to it in key and count.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        // The list is newest first, so scanning from the end finds the oldest entry that holds
        // this keyword.
        if (!searchHistoryHasKey(entries.at(i), keyword))
            continue;
        const QVariant old = entries.at(i);
        // Removal by value drops every exact copy of that entry. For example, two {key:"a",
        // count:"3"} entries both go, while {key:"a", count:"5"} stays.
        entries.removeIf([&old](const QVariant &entry) { return entry == old; });
        break;
    }
    // The new entry goes in before the trim, so it always survives. With 40 entries stored and a
    // new key added, the oldest entry, now the 41st, is cut.
    entries.prepend(fresh);
    while (entries.size() > kMaxEntries)
        entries.removeLast();
    // Creates the documents folder first, so the write does not fail when the folder does not
    // exist yet.
    PXPaths::ensureDirectory(PXPaths::documentsDirectory());
    pxWriteStoredPropertyList("search history", filePath(), entries);
}

QStringList PXSearchHistory::getAllSearchHistoryKeywords()
{
    QStringList keywords;
    for (const QVariant &entry : searchHistoryEntries()) {
        const PXJson dic = PXJson::fromVariant(entry);
        // Skips elements that are not dictionaries or that have no "key".
        if (!Utilities::checkDictionary(dic) || !dic.toVariant().toMap().contains(kSearchHistoryKey))
            continue;
        CommonWord word;
        Utilities::setValueForModel(&word, dic);
        // Also skips a key that reads as empty once the CommonWord is filled.
        if (word.key().isEmpty())
            continue;
        keywords.append(word.key());
    }
    return keywords;
}

void PXSearchHistory::clearHistory()
{
    QFile::remove(filePath());
}
