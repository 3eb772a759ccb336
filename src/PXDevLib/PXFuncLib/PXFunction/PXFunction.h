#pragma once

#include "platform/foundation/PXJson.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

class QFont;
class QMetaObject;
class QObject;
class UIView;
class UILabel;
class UIImageView;

// A view of the app whose delegate can be cleared before the view goes away. The platform's
// views with delegates (scroll, table, picker, search bar, text field and view, web view, HUD,
// alert) are known to the tree walks already; widgets of the app implement this.
class PXDelegateClearing
{
public:
    virtual ~PXDelegateClearing() = default;
    virtual void clearDelegate() = 0;
};

// Camera and photo-library permission states as the platform reports them.
enum class PXAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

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

    // ---- device and system ----
    // The screen size in points, computed on the first call and kept for the process.
    static QSizeF pxIPadScreenSize();
    static bool checkIsIPad();
    static bool isiOS7OrLater();
    // The screen class 0..3 of the main screen's current mode (pixel size).
    static int currentDevice();
    // The class for a display mode of the given pixel size (the table currentDevice uses).
    static int screenClassForModeSize(int width, int height);
    // The hardware model identifier.
    static QString getDeviceType();
    static bool IsConnectedToNetwork();
    static bool isCanPhoto();
    static bool isCanALAssetsLibrary();
    // Where the permission states come from (the desktop has no prompt: not determined unless
    // set; tests set them).
    static void setCameraAuthorizationStatus(PXAuthorizationStatus status);
    static void setPhotoLibraryAuthorizationStatus(PXAuthorizationStatus status);

    // ---- text measuring (word wrapping; the free side is limited to 3000 points) ----
    static float getHeightForString(const QString &text, const QFont &font, float width);
    static float getWidthForString(const QString &text, const QFont &font, float height);
    static long getLinesForString(const QString &text, const QFont &font, float width);
    // Narrows the label to its text and draws a line of `color` through it.
    static void addLineToLabel(UILabel *label, const QColor &color);

    // ---- view trees ----
    // The views below `view` for which `isOfClass` holds, without searching inside a match;
    // nothing for a null view or one without subviews.
    static std::optional<QList<UIView *>> findAllSpecifyViewByClass(
        const std::function<bool(const UIView *)> &isOfClass, UIView *view);
    template <typename T>
    static std::optional<QList<UIView *>> findAllSpecifyViewByClass(UIView *view)
    {
        return findAllSpecifyViewByClass([](const UIView *v) { return dynamic_cast<const T *>(v) != nullptr; }, view);
    }
    // Clears the delegates of every view below `view` (the view itself is left alone).
    static void safelyReleaseDelegate(UIView *view);
    // Clears the delegates of the views below `view` for which `isOfClass` holds.
    static void safelyReleaseDelegateForClass(const std::function<bool(const UIView *)> &isOfClass, UIView *view);
    template <typename T>
    static void safelyReleaseDelegateForClass(UIView *view)
    {
        safelyReleaseDelegateForClass([](const UIView *v) { return dynamic_cast<const T *>(v) != nullptr; }, view);
    }
    // Clears the delegate of one view; false when the view has none it knows of.
    static bool releaseDelegateOfView(UIView *view);
    // A new full-screen image view showing a blurred snapshot of `view` (owned by the caller).
    static UIImageView *createBlurView(UIView *view);

    // ---- runtime: replaceable operations (see PXMethodTable) ----
    static void sizzlingMethodClass(const QMetaObject *cls, const QString &originalSelector,
                                    const QString &alternativeMethod);
    static void swizz_exchangeInstanceMethod(const QMetaObject *cls, const QString &originalSelector,
                                             const QString &newSEL);
    static void swizz_exchangeClassMethod(const QMetaObject *cls, const QString &originalSelector,
                                          const QString &newSEL);
};
