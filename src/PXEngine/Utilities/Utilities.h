#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXJson.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class PXCmsInfo;

// The engine's helper set: the device identifier and digest behind every signature, the
// start-up defaults of the client identity, the JSON-to-model rule and the type guards that
// parsers read answers with. Class operations only; no state.
class Utilities
{
public:
    // MD5 of the UTF-8 bytes as 32 upper-case hexadecimal digits.
    static QString md5(const QString &text);

    // The device identifier (32 upper-case hex digits), or "" when the store has none.
    // Cached in PXMessageCenter for the run and under "UDID_KEY" for the installation.
    static QString pxUniqueIdentifier();
    // The same; `replaced` tells whether this call made the identifier anew because the store
    // that held the earlier one was damaged (a session of the old identifier is not this
    // device's). Only the call that makes it says so.
    static QString pxUniqueIdentifier(bool *replaced);

    // Writes "API_PREFIX" when the argument is empty, then every prefix of the bundle
    // prefix list's entry for the entry URL.
    static void setupPrefixsWith(const QString &apiPrefix);
    static void initializationForiPad();
    static void initializationForiPhone();
    // 1 when `version` is newer than the stored "client_version", 0 when equal, -1 when older
    // or when either has fewer than three parts.
    static int compareVersionStr(const QString &version);

    // The production API entry URL (from the settings file).
    static QString productionApiPrefix();
    // The signature salt for a "user_client" value (from the settings file).
    static QString signatureSalt(const QString &userClient);

    // The JSON-to-model rule: every key whose value reads as a non-empty text fills the field
    // of the same name ("id" in any case fills px_id) when the model's registry has it.
    static void setValueForModel(PXModel *model, const PXJson &dic);
    static void setValueForModel(const PXModelPtr &model, const PXJson &dic) { setValueForModel(model.get(), dic); }
    // The same, and array values also fill array fields named exactly like their keys.
    static void setValueForModelForArray(PXModel *model, const PXJson &dic);
    static void setValueForModelForArray(const PXModelPtr &model, const PXJson &dic)
    {
        setValueForModelForArray(model.get(), dic);
    }

    // Type guards for parsers.
    static QString checkString(const PXJson &dic, std::string_view key);
    static QString checkString(const PXJson &dic, const QString &key) { return checkString(dic, key.toStdString()); }
    static QString checkString(const PXJson &dic, const char *key) { return checkString(dic, std::string_view(key)); }
    static PXJson checkString(const PXJson &value);
    static bool checkDictionary(const PXJson &object);
    static bool checkDictionary(const PXJson &dic, std::string_view key);
    static bool checkArray(const PXJson &dic, std::string_view key);
    static bool checkArray(const PXJson &object);
    static bool checkStr(const PXJson &dic, std::string_view key);
    static PXJson valueFromJsonValue(const PXJson &value);
    // A text unchanged, a number as its decimal text, anything else absent (null QString).
    static QString stringFromJsonValue(const PXJson &value);

    // The text a JSON value gives under checkString:key: ("" for null, arrays, objects; "1"/"0"
    // for YES/NO and booleans; numbers in decimal).
    static QString textOfJsonValue(const boost::json::value &value);

    // ---- image-size letters (the `img_size` parameter) ----
    // On the tablet: "e" on a retina screen; otherwise "h" (chooseImageSize) or "b" (the others).
    // Phones: see the .cpp; other idioms give a null QString.
    static QString chooseImageSize();
    static QString chooseImageSizeForCMS();
    static QString chooseImageSizeRegardlessOfSmallImageModel();
    static QString chooseImageSizeForProductlist();

    // ---- device checks (the platform's fixed device profile) ----
    static bool checkIsIPad();
    static bool checkIsHighScreenPad();
    static bool isIphone();
    static bool isIphone3GSOrBefore();
    static bool isIphone6OrAfter();
    static bool isIphone6P();

    // ---- small-image mode: one process-wide text, "YES" switches it on ----
    static void openSmallImageModelue(const QString &mode);
    static QString getSmallImageModelue();
    // The URL with its "_m." / "_b." / "_l." size marker turned into "_s." (phones on Wi-Fi in
    // small-image mode only); otherwise unchanged.
    static QString replaceBigImageToSmall(const QString &url);

    // ---- texts, colours, files ----
    // The display text of a promotion type from the bundle's "Promotion Type List.plist"; ""
    // for a null code; null when the list has no entry.
    static QString promotionTextForType(const QString &type);
    // Six hexadecimal digits, with or without "#", spaces and line breaks around; white
    // otherwise.
    static QColor colorWithHexString(const QString &color);
    // The documents folder followed by the last path component of the argument.
    static QString getDocument(const QString &name);
    static QString fileMD5(const QString &path);          // lower-case hex, or "ERROR GETTING FILE MD5"
    static QString getNSDataMd5(const QByteArray &data);  // upper-case hex
    // Ascending by the integer value of each element.
    static QVariantList sortArray(const QVariantList &array);
    // The local time "yyyyMMddHHmmss" followed by a random number from 100 to 999.
    static QString gen_cart_id();

    // ---- CMS page checks ----
    // true when the page has no components or one with the id "10"/"21" (buttons), "4"/"18"
    // (HTML), "12"/"22" (product lists).
    static bool isContainBtnCompo(const PXCmsInfo *info);
    static bool isContainHtmlCompo(const PXCmsInfo *info);
    static bool isContainProductListCompo(const PXCmsInfo *info);
    // Position of the first component with that id; 100 when none.
    static int indexForCompo(const PXCmsInfo *info, const QString &CompoType);

    // ---- dates (local calendar) ----
    static bool isSameDay(const QDateTime &date1, const QDateTime &date2);
    static QDateTime dateFromString(const QString &text, const QString &withFormat);
    static QString stringFromDate(const QDateTime &date, const QString &withFormat);
    // The other date falls on the calendar day of the reference date minus one / two days.
    static bool isYesterDay(const QDateTime &date, const QDateTime &otherDate);
    static bool isDayBeforeYesterDay(const QDateTime &date, const QDateTime &otherDate);
    // The weekday name ("星期一" ...) of the other date when it is not earlier than the Monday of
    // the reference date's week (for a Sunday, the following Monday); null otherwise.
    static QString getDateStringInCurDateWeek(const QDateTime &date, const QDateTime &otherDate);
};

// Stores the value only when both the value and the key are present.
void setObjectSafely(QVariantMap &dict, const QVariant &value, const QString &key);
