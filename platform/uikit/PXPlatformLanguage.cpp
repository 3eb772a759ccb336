#include "platform/uikit/PXPlatformLanguage.h"

#include "platform/foundation/PXLog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The catalogue of Qt's widgets: the editors' context menus, Qt's dialogs and their buttons.
constexpr const char *kPlatformLanguageCatalogue = "qtbase";
// Marks the translator installed into an application object, so a second call adds none.
constexpr const char *kPlatformLanguageTranslatorName = "PXPlatformLanguageTranslator";

} // namespace

bool PXPlatformLanguage::installQtTranslations(QCoreApplication *app)
{
    if (!app)
        return false;
    if (app->findChild<QTranslator *>(QLatin1String(kPlatformLanguageTranslatorName), Qt::FindDirectChildrenOnly))
        return true;
    auto *translator = new QTranslator(app);
    translator->setObjectName(QLatin1String(kPlatformLanguageTranslatorName));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLatin1String(kQtLocaleName)), QLatin1String(kPlatformLanguageCatalogue),
                          QStringLiteral("_"), folder)) {
        PXLOG(QStringLiteral("no %1 translations of Qt in %2").arg(QLatin1String(kQtLocaleName), folder));
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
