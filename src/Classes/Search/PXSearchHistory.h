#pragma once

#include <QString>
#include <QStringList>

// The one search-history file, Documents/SearchHistory.txt: an XML property list of
// {"key", "count"} dictionaries, newest first, at most 40, one entry per key (keys compared
// exactly, case and accents included), replaced atomically on every write. The search panel,
// the keyword results screen and its suggestion drop-down all record and read through this
// class, so the three callers can never disagree about the file. Main thread only.
class PXSearchHistory
{
public:
    static constexpr int kMaxEntries = 40;

    // The file's path under the current documents folder.
    static QString filePath();

    // Records a search: the keyword moves to the front with the given count (a null count
    // leaves "count" out). Counts are replaced, never added. Elements the reader skips
    // (entries without "key", non-dictionaries) are kept in place. A failed write is ignored.
    static void writesearchhistory(const QString &keyword, const QString &strcount);
    // The recorded keywords, newest first; entries without a "key" are skipped.
    static QStringList getAllSearchHistoryKeywords();
    // Deletes the file; a failure is ignored.
    static void clearHistory();
};
