#include "Classes/Home/CMSLinkManager.h"

#include "Classes/Home/PXCmsInfo.h"
#include "Classes/Home/PXCmsService.h"
#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIViewController.h"

#include <QFile>
#include <QMetaObject>

namespace {

const QString kCmsScheme = QStringLiteral("cms://");
const QString kKillScheme = QStringLiteral("kill://");

// Usage-log events of the screen choice.
constexpr int kEventProductList = 4184;
constexpr int kEventKillList = 4003;
constexpr int kEventTemplatePage = 9053;
// Page id of a screen opened from a push message: its log line names the message's link.
constexpr qint64 kPushLogPage = 1076;

// An invalid or null variant gives an empty PXJson, which makes the caller request the page from
// the server; a stored PXJson is taken as it is, and anything else, such as a QVariantMap, goes
// through PXJson::fromVariant.
PXJson pageDataOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return PXJson();
    if (value.metaType() == QMetaType::fromType<PXJson>())
        return value.value<PXJson>();
    return PXJson::fromVariant(value);
}

void writeLog(qint64 logPageID, int event, const QString &link)
{
    // Only the push page adds extra text built from the link; every other page logs an empty extra
    // field.
    if (logPageID == 0)
        return;
    const QString others = logPageID == kPushLogPage ? UserOperateLog::assumbleMsgUserLogOthers(link) : QString();
    UserOperateLog::AddUserOperate(int(logPageID), event, others);
}

// Pushes a screen made by class name on the shown stack; false (logged) when the class is not
// available.
bool pushScreen(const QString &className, const QVariantMap &entryValues)
{
    // PXScreenFactory returns null for a class it cannot make, and the false result keeps callers
    // from writing a log line.
    UIViewController *vc = PXScreenFactory::make(className, entryValues);
    if (!vc) {
        PXLOG(QStringLiteral("CMS page screen %1 is not available").arg(className));
        return false;
    }
    PXLinkRouter::presenter()->pushOnCanvas(vc, true);
    return true;
}

} // namespace

CMSLinkManager::CMSLinkManager() = default;
CMSLinkManager::~CMSLinkManager() = default;

CMSLinkManager *CMSLinkManager::sharedManager()
{
    // Kept for the run: a page request may still answer while the application winds down.
    static CMSLinkManager *manager = new CMSLinkManager();
    return manager;
}

void CMSLinkManager::installAsCmsLinkHandler()
{
    // The lambda looks up sharedManager on each call, so the manager is created by the first link
    // it handles.
    PXLinkRouter::setCmsLinkHandler([](const QString &link, const QVariant &cmsDic, qint64 logPageID) {
        CMSLinkManager::sharedManager()->showPageWithCMSLinkURL(link, cmsDic, logPageID);
    });
}

void CMSLinkManager::showPageWithCMSLinkURL(const QString &link, const QVariant &cmsDic, qint64 logPageID)
{
    showPageWithCMSLinkURL(link, pageDataOf(cmsDic), logPageID);
}

void CMSLinkManager::showPageWithCMSLinkURL(const QString &link, const PXJson &cmsDic, qint64 logPageID)
{
    if (link.isEmpty() || !(link.startsWith(kKillScheme) || link.startsWith(kCmsScheme)))
        return;
    logPageID_ = logPageID;
    linkURL_ = link.startsWith(kKillScheme) ? QString(link).replace(kKillScheme, kCmsScheme) : link;

    if (!cmsDic.isNil()) {
        jumpToPageForLink(linkURL_, cmsDic, logPageID_);
        return;
    }

    const QString pageId = PXUIUtils::getProperty(QStringLiteral("page_id"), link);
    if (pageId.isEmpty())
        return;
    // One service is reused: a request still running is cancelled, so only the answer for the
    // latest link opens a screen.
    if (service_)
        service_->cancelService();
    else
        service_ = std::make_shared<PXCmsService>(this, &CMSLinkManager::linkCMSDataDidLoad);
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(true);
    service_->listCmsInfo(pageId);
}

void CMSLinkManager::linkCMSDataDidLoad(const PXModelPtr &model)
{
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(false);
    PXPadToast::closeToast();
    // Failed or error-carrying answers only clear the indicator and the toast, and data that is
    // not an object opens nothing.
    if (!model || model->hasError() || !model->error().isEmpty())
        return;
    const PXJson page = model->dictOriginalData();
    if (!page.isObject())
        return;
    jumpToPageForLink(linkURL_, page, logPageID_);
}

void CMSLinkManager::jumpToPageForLink(const QString &link, const PXJson &cmsDic, qint64 logPageID)
{
    if (cmsDic.isNil())
        return;
    // Only the first component_id found decides the screen; if that id is absent, not text or
    // empty, nothing opens.
    const PXJson ids = PXFunction::findValuesForKey(QStringLiteral("component_id"), cmsDic);
    if (!ids.isArray() || ids.count() == 0)
        return;
    const PXJson first = ids.at(0);
    if (!first.isString() || first.toString().isEmpty())
        return;
    const QString componentId = first.toString();

    PXLinkPresenter *presenter = PXLinkRouter::presenter();
    const QString pageId = PXUIUtils::getProperty(QStringLiteral("page_id"), link);

    // Component 22 pushes no screen here: it hands a local_productlist link with the same page id
    // to PXUIUtils::actionForLinkURL, then logs.
    if (componentId == QLatin1String("22")) {
        if (pageId.isEmpty())
            return;
        PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://page_id=%1").arg(pageId));
        writeLog(logPageID, kEventProductList, link);
        return;
    }

    if (componentId == QLatin1String("97")) {
        if (pageId.isEmpty())
            return;
        const QString killList = QStringLiteral("KillListViewController");
        UIViewController *visible = presenter->canvasVisibleViewController();
        // A kill list already on top is reused instead of pushed again: a panel over it is closed
        // first, its methods are called by name, and no log line is written.
        if (visible && PXScreenFactory::isKindOf(visible, killList)) {
            // The list on screen shows the new page: products and server time again.
            if (presenter->visiblePanelScreen())
                presenter->closePanel();
            PXScreenFactory::applyEntryValues(visible, {{QStringLiteral("strpageid"), pageId}});
            QMetaObject::invokeMethod(visible, "getProductInfo");
            QMetaObject::invokeMethod(visible, "getTimeStamp");
            return;
        }
        if (pushScreen(killList, {{QStringLiteral("strpageid"), pageId}}))
            writeLog(logPageID, kEventKillList, link);
        return;
    }

    const QString templatePage = QStringLiteral("FreeViewCtrlor");
    if (componentId == QLatin1String("18") || componentId == QLatin1String("190")) {
        // Component 190 has its h5_url extended and uses templete_h5, while 18 keeps its data and
        // uses templete_html; a missing template file gives a null templete entry.
        const bool h5 = componentId == QLatin1String("190");
        const PXJson data = h5 ? pageDataWithH5ClientParameters(cmsDic) : cmsDic;
        const QString templete = bundleTemplate(h5 ? QStringLiteral("templete_h5") : QStringLiteral("templete_html"));
        if (pushScreen(templatePage, {{QStringLiteral("linkURL"), link},
                                      {QStringLiteral("cmsDic"), QVariant::fromValue(data)},
                                      {QStringLiteral("templete"), templete}}))
            writeLog(logPageID, kEventTemplatePage, link);
        return;
    }

    // Other components open the template page without a templete entry when the data carries its
    // own template text, and otherwise the native CMS screen; neither branch logs.
    const PXJson templateText = PXFunction::valueOfData(cmsDic, QStringLiteral("templetInfo.0.content"));
    if (templateText.isString() && !templateText.toString().isEmpty()) {
        pushScreen(templatePage, {{QStringLiteral("linkURL"), link}, {QStringLiteral("cmsDic"), QVariant::fromValue(cmsDic)}});
        return;
    }

    pushScreen(QStringLiteral("PXCMSViewController"), {{QStringLiteral("cmsDict"), QVariant::fromValue(cmsDic)}});
}

PXJson CMSLinkManager::pageDataWithH5ClientParameters(const PXJson &cmsDic)
{
    const PXJson item = PXFunction::valueOfData(cmsDic, QStringLiteral("ret.0.content.value.0"));
    if (!item.isObject())
        return cmsDic;
    const PXJson address = item.value("h5_url");
    if (!address.isString() || address.toString().isEmpty())
        return cmsDic;

    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    QString params = QStringLiteral("udid=%1&client_version=%2&union_id=%3&user_client=%4&timestamp=%5")
                         .arg(Utilities::pxUniqueIdentifier(), defaults->stringForKey(QStringLiteral("client_version")),
                              defaults->stringForKey(QStringLiteral("client_union")),
                              defaults->stringForKey(QStringLiteral("user_client")))
                         .arg(PXClock::nowSecs());
    const QString permanentId = defaults->stringForKey(QStringLiteral("PermanentID"));
    // A stored PermanentID shorter than two characters, including an empty one, adds no
    // permanent_id parameter.
    if (permanentId.size() >= 2)
        params += QStringLiteral("&permanent_id=%1").arg(permanentId);
    // An h5_url X becomes
    // X?udid=...&client_version=...&union_id=...&user_client=...&timestamp=<seconds>.
    const QString extended = address.toString() + QStringLiteral("?%1").arg(params);

    // The data is shared and immutable: the extended address goes into a copy.
    return PXFunction::insertAnObjet(PXJson::fromString(extended), cmsDic,
                                     QStringLiteral("ret.0.content.value.0.h5_url"));
}

QString CMSLinkManager::bundleTemplate(const QString &name)
{
    // The name templete_h5 reads templete_h5.json from the main bundle, and a file that fails to
    // open also gives a null string.
    const QString path = NSBundle::mainBundle()->pathForResource(name, QStringLiteral("json"));
    if (path.isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
