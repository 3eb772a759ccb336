#pragma once

#include <QString>

class QCoreApplication;

// The language the platform's own texts are in. The shopper's system runs in Simplified Chinese,
// so everything the platform layer shows of its own accord (the stand-ins' button titles, the
// editors' right-click menus and the other texts Qt draws itself, the web engine's built-in
// texts) is Chinese, as the app's own texts are.
//
// UIApplication installs Qt's translations into the Qt application when it is first asked for,
// which is before any window shows; the web engine takes the language when it starts. Main
// thread only.
namespace PXPlatformLanguage {

// The system language as Qt and the web engine name it.
inline constexpr const char *kQtLocaleName = "zh_CN";
inline constexpr const char *kWebLanguage = "zh-CN";

// Installs Qt's own translations (the "qtbase" catalogue) for the system language into `app`,
// once per application object. False when the catalogue is not installed on this machine (Qt's
// texts then stay English) or there is no application object.
bool installQtTranslations(QCoreApplication *app);

} // namespace PXPlatformLanguage
