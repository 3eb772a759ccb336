#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXJson.h"

#include <QString>
#include <QVariantMap>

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
};

// Stores the value only when both the value and the key are present.
void setObjectSafely(QVariantMap &dict, const QVariant &value, const QString &key);
