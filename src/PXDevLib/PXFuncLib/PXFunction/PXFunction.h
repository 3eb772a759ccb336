#pragma once

#include "platform/foundation/PXJson.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

// The in-house helper set every layer calls: key paths in parsed JSON, link, URL and form-body
// parameters, percent coding, JSON text, text checks, hex colours, dates and the book-category
// list. Class operations only. "Nothing" is an absent PXJson, a null QString, an invalid
// QDateTime.
class PXFunction
{
public:
    // ---- JSON data ----
    // The value at a dotted path ("content.value.0.title"); absent when any step fails or
    // meets null.
    static PXJson valueOfData(const PXJson &data, const QString &path);
    // Every value stored under `key` anywhere in the data, as an array; absent for a bad key or
    // data that is neither an object nor an array.
    static PXJson findValuesForKey(const QString &key, const PXJson &data);
    // The key's values over the component's "content"."value" items; absent when missing.
    static PXJson valueOfComponentForDictionary(const PXJson &dictionary, const QString &key);
    // A copy of the dictionary with the object stored at the path (absent for absent data).
    // JSON values here are immutable, so the given data never changes.
    static PXJson insertAnObjet(const PXJson &object, const PXJson &data, const QString &path);
    // Compact JSON text of an object or array; null QString for anything else.
    static QString jsonStringFormData(const PXJson &data);
    // The object or array parsed from the text; absent for anything else.
    static PXJson dataFromJsonString(const QString &text);

    // ---- links, URLs and bodies ----
    // The value of `key` in an in-app link (scheme://k=v&k2=v2) or, when it has one, its query.
    static QString getProperty(const QString &key, const QString &link);
    // The first query parameter named exactly `key`, undecoded.
    static QString valueForKey(const QString &key, const QString &url);
    static QString getQueryValueForKey(const QString &key, const QUrl &url);
    // Like valueForKey, over the whole text instead of the query.
    static QString valueForKeyForAlipay(const QString &key, const QString &text);
    // The value of `key` in a form body (valueForKey:ofRequestBody:).
    static QString valueForKeyOfRequestBody(const QString &key, const QString &body);
    static QString URLEncodedString(const QString &text);
    static QString URLDecodedString(const QString &text);
    // The mall's redirect service prefix.
    static QString redirectPrefix();
    static bool shouldLoadRequestWithUrl(const QString &url);
    static QString getExactStringFromUrlString(const QString &url);
    static QString getExactSchemeFromUrlString(const QString &url);
    static QString getSelfDefinedProtocolFromUrlString(const QString &text);

    // ---- texts, numbers, colours, dates, categories ----
    // true for a text that is neither "" nor "(null)".
    static bool checkStringValid(const QVariant &object);
    static bool checkStringValid(const PXJson &object);
    static bool isPureInt(const QString &text);
    static QColor colorFromHexString(const QString &text);
    static QDateTime dateFromString(const QString &text, const QString &format);
    static QString stringFromDate(const QDateTime &date, const QString &format);
    static void refreshBookCategoryList(const QStringList &ids);
    static bool isCategoryIDBook(const QString &categoryId);
};
