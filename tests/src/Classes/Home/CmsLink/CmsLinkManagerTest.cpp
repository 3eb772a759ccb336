// The CMS link manager: which screen a CMS page opens in, what it is given, what is logged, and
// requests of pages against the local mall server.

#include "Classes/Home/CMSLinkManager.h"
#include "Classes/Home/CmsListViewController.h"
#include "Classes/Home/PXCMSViewController.h"
#include "Classes/Home/PXHomeVC.h"
#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Common/UserLog/UserOperateLog.h"
#include "MallServer.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXEngine/Utilities/Utilities.h"
#include "shell/PXShellFixture.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "support/PXLinkPresenterStub.h"
#include "support/PXLocalMall.h"

#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"

#include <boost/json.hpp>

#include <QMap>
#include <QPointer>

namespace {

// Stands in for the flash-kill list and the template page, which the application may not have:
// the test registers it under their class names and it keeps what it is given.
class RecordingScreen : public UIViewController
{
    Q_OBJECT
    Q_PROPERTY(QString strpageid READ strpageid WRITE setStrpageid)
    Q_PROPERTY(QString linkURL READ linkURL WRITE setLinkURL)
    Q_PROPERTY(PXJson cmsDic READ cmsDic WRITE setCmsDic)
    Q_PROPERTY(QString templete READ templete WRITE setTemplete)
public:
    QString strpageid() const { return strpageid_; }
    void setStrpageid(const QString &v) { strpageid_ = v; }
    QString linkURL() const { return linkURL_; }
    void setLinkURL(const QString &v) { linkURL_ = v; }
    PXJson cmsDic() const { return cmsDic_; }
    void setCmsDic(const PXJson &v) { cmsDic_ = v; }
    QString templete() const { return templete_; }
    void setTemplete(const QString &v) { templete_ = v; templeteSet = true; }
    Q_INVOKABLE void getProductInfo() { calls << QStringLiteral("getProductInfo"); }
    Q_INVOKABLE void getTimeStamp() { calls << QStringLiteral("getTimeStamp"); }

    bool templeteSet = false;
    QStringList calls;

private:
    QString strpageid_, linkURL_, templete_;
    PXJson cmsDic_;
};

// Records the screens pushed on the canvas; the shown screen and an open panel are set by tests.
class RecordingPresenter : public PXLinkPresenterStub
{
public:
    QList<QPointer<UIViewController>> pushed;
    QPointer<UIViewController> visible;
    QObject *panel = nullptr;
    int panelCloses = 0;
    ~RecordingPresenter() override
    {
        for (const auto &vc : pushed)
            delete vc.data();
    }
    UIViewController *canvasVisibleViewController() const override { return visible; }
    QObject *visiblePanelScreen() const override { return panel; }
    void pushOnCanvas(UIViewController *vc, bool) override { pushed << vc; visible = vc; }
    void pushWithAction(UIViewController *vc, int, bool) override { pushed << vc; }
    void pushOnPanel(UIViewController *vc, bool) override { pushed << vc; }
    void openPanel(UIViewController *vc, bool) override { pushed << vc; }
    void closePanel(std::function<void()> then) override
    {
        ++panelCloses;
        panel = nullptr;
        PXLinkPresenterStub::closePanel(std::move(then));
    }
    void showCmsPage(const QString &link, const QVariant &cmsDic, qint64 logPageID) override
    {
        CMSLinkManager::sharedManager()->showPageWithCMSLinkURL(link, cmsDic, logPageID);
    }
};

struct LogLine {
    QString code, event, others;
};

QList<LogLine> logLines()
{
    QList<LogLine> out;
    QString data = UserOperateLog::GetLogData();
    if (data.startsWith(QLatin1String("log_data=")))
        data = data.mid(9);
    const QStringList lines = data.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("[")))
            continue;
        QString body = line.mid(1);
        body.chop(1);
        const QStringList f = body.split(QStringLiteral("]["));
        if (f.size() >= 13)
            out << LogLine{f.at(3), f.at(4), f.at(12)};
    }
    return out;
}

QString describeLog()
{
    QStringList parts;
    for (const LogLine &l : logLines())
        parts << l.code + QLatin1Char('/') + l.event + QLatin1Char('/') + l.others;
    return parts.join(QLatin1Char(' '));
}

// A page whose components have these ids (raw JSON values, so numbers can be tried as well).
boost::json::object pageOf(std::initializer_list<boost::json::value> componentIds, boost::json::object firstItem = {})
{
    boost::json::array ret;
    for (const auto &id : componentIds) {
        boost::json::object c;
        c["component_id"] = id;
        c["page_name"] = "page";
        boost::json::object content;
        content["value"] = boost::json::array{firstItem};
        c["content"] = content;
        ret.push_back(c);
    }
    boost::json::object page;
    page["ret"] = ret;
    return page;
}

PXJson pxOf(const boost::json::object &o) { return PXJson::fromValue(boost::json::value(o)); }

class CmsLinkManagerTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        UserOperateLog::ClearData();
        presenter = std::make_shared<RecordingPresenter>();
        previous = PXLinkRouter::setPresenter(presenter);
        for (const QString &name : {QStringLiteral("KillListViewController"), QStringLiteral("FreeViewCtrlor")})
            PXScreenFactory::registerScreen(name, [](const QVariantMap &) -> UIViewController * {
                return new RecordingScreen();
            });
    }
    void TearDown() override
    {
        pxStopLocalMall(server);
        PXScreenFactory::unregisterScreen(QStringLiteral("KillListViewController"));
        PXScreenFactory::unregisterScreen(QStringLiteral("FreeViewCtrlor"));
        PXLinkRouter::setPresenter(previous);
        presenter.reset();
        EngineTest::TearDown();
    }

    // A server answering "list_cms_info" with the test's pages (unknown pages: error 2001).
    void startServer(const QMap<QString, boost::json::object> &pages)
    {
        server = std::make_unique<MallServer>();
        server->setFixedClock(kNow);
        server->registerAction(QStringLiteral("list_cms_info"), true, [pages](const MallRequest &r) -> boost::json::value {
            const QString id = r.param(QStringLiteral("pageid"));
            if (!pages.contains(id))
                return MallServer::errorAnswer(2001, QStringLiteral("no such page"));
            return pages.value(id);
        });
        ASSERT_TRUE(server->start()) << server->errorString().toStdString();
        defaults()->setObject(server->apiPrefix(), QStringLiteral("API_PREFIX"));
    }

    static QString madeAs(UIViewController *vc) { return PXScreenFactory::madeClassName(vc); }

    std::shared_ptr<RecordingPresenter> presenter;
    std::shared_ptr<PXLinkPresenter> previous;
    std::unique_ptr<MallServer> server;
};

} // namespace

// A flash-kill link without data asks for its page; a page of component 97 pushes a flash-kill
// list for that page and logs 4003 under the caller's page. The same list on screen is reused
// (panel closed, products and server time reloaded) without a second push or log line.
TEST_F(CmsLinkManagerTest, KillLinkRequestsItsPageAndOpensOrReusesTheFlashKillList)
{
    startServer({{QStringLiteral("5"), pageOf({"97", "46"})}});
    CMSLinkManager *manager = CMSLinkManager::sharedManager();
    manager->showPageWithCMSLinkURL(QStringLiteral("kill://page_id=5&seq=3"), QVariant(), 33);
    EXPECT_EQ(manager->linkURL(), QStringLiteral("cms://page_id=5&seq=3"));
    EXPECT_TRUE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());

    ASSERT_TRUE(pxRunLoopUntil([&] { return !presenter->pushed.isEmpty(); }, 8000));
    EXPECT_FALSE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
    ASSERT_EQ(server->lastRequest(QStringLiteral("list_cms_info"))->param(QStringLiteral("pageid")), QStringLiteral("5"));
    ASSERT_EQ(presenter->pushed.size(), 1);
    auto *list = qobject_cast<RecordingScreen *>(presenter->pushed.first().data());
    ASSERT_TRUE(list);
    EXPECT_EQ(madeAs(list), QStringLiteral("KillListViewController"));
    EXPECT_EQ(list->strpageid(), QStringLiteral("5"));
    ASSERT_EQ(logLines().size(), 1) << describeLog().toStdString();
    EXPECT_EQ(logLines().first().code, QStringLiteral("33"));
    EXPECT_EQ(logLines().first().event, QStringLiteral("4003"));

    QObject panel;
    presenter->panel = &panel;
    manager->showPageWithCMSLinkURL(QStringLiteral("cms://page_id=6"), QVariant::fromValue(pxOf(pageOf({"97"}))), 33);
    EXPECT_EQ(presenter->pushed.size(), 1);
    EXPECT_EQ(presenter->panelCloses, 1);
    EXPECT_EQ(list->strpageid(), QStringLiteral("6"));
    EXPECT_EQ(list->calls, (QStringList{QStringLiteral("getProductInfo"), QStringLiteral("getTimeStamp")}));
    EXPECT_EQ(logLines().size(), 1) << describeLog().toStdString();
}

// The screen chosen for page data handed over by the caller, what it gets, and the log line.
TEST_F(CmsLinkManagerTest, PageDataChoosesTheScreenAndTheLogLine)
{
    boost::json::object withTemplate = pageOf({"46"});
    withTemplate["templetInfo"] = boost::json::array{boost::json::object{{"content", "{\"layoutInfo\":[]}"}}};
    struct Case {
        const char *name;
        QString link;
        boost::json::object page;
        qint64 logPage;
        QString screen;   // made class name; empty: nothing opens
        QString event;    // empty: no log line
        bool bundleTemplate = false;
    };
    const QList<Case> cases = {
        {"product list", "cms://page_id=3001", pageOf({"22", "46"}), 7, "CmsListViewController", "4184"},
        {"product list without page id", "cms://seq=1", pageOf({"22"}), 7, "", ""},
        {"numeric id", "cms://page_id=3001", pageOf({22}), 7, "", ""},
        {"empty id", "cms://page_id=1", pageOf({""}), 7, "", ""},
        {"no components", "cms://page_id=1", boost::json::object{{"ret", boost::json::array{}}}, 7, "", ""},
        {"kill list without page id", "kill://seq=2", pageOf({"97"}), 7, "", ""},
        {"html template", "cms://page_id=8", pageOf({"18"}), 7, "FreeViewCtrlor", "9053", true},
        {"html template, no caller page", "cms://page_id=8", pageOf({"18"}), 0, "FreeViewCtrlor", "", true},
        {"template of the page", "cms://page_id=8", withTemplate, 7, "FreeViewCtrlor", ""},
        {"native page", "cms://page_id=8", pageOf({"46", "22"}), 7, "PXCMSViewController", ""},
        {"other scheme", "product://page_id=8", pageOf({"46"}), 7, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserOperateLog::ClearData();
        const qsizetype before = presenter->pushed.size();
        const PXJson data = pxOf(c.page);
        CMSLinkManager::sharedManager()->showPageWithCMSLinkURL(c.link, QVariant::fromValue(data), c.logPage);
        if (c.screen.isEmpty()) {
            EXPECT_EQ(presenter->pushed.size(), before);
        } else {
            ASSERT_EQ(presenter->pushed.size(), before + 1);
            UIViewController *vc = presenter->pushed.last();
            EXPECT_EQ(madeAs(vc), c.screen);
            if (auto *page = qobject_cast<RecordingScreen *>(vc)) {
                EXPECT_EQ(page->linkURL(), c.link);
                EXPECT_EQ(page->cmsDic(), data);
                // The bundle's HTML template for component 18; none given for a page's own.
                EXPECT_EQ(page->templeteSet, c.bundleTemplate);
                if (page->templeteSet) {
                    EXPECT_EQ(page->templete(), CMSLinkManager::bundleTemplate(QStringLiteral("templete_html")));
                    EXPECT_TRUE(PXJson::parse(page->templete().toUtf8()).isObject());
                }
            } else if (auto *native = qobject_cast<PXCMSViewController *>(vc)) {
                EXPECT_EQ(native->cmsDict(), data);
            } else if (auto *list = qobject_cast<CmsListViewController *>(vc)) {
                EXPECT_EQ(list->page_id(), QStringLiteral("3001"));
            }
        }
        const QList<LogLine> log = logLines();
        if (c.event.isEmpty()) {
            EXPECT_TRUE(log.isEmpty()) << describeLog().toStdString();
        } else {
            // Only the manager's line: the re-routed product-list link is not logged.
            ASSERT_EQ(log.size(), 1) << describeLog().toStdString();
            EXPECT_EQ(log.first().code, QString::number(c.logPage));
            EXPECT_EQ(log.first().event, c.event);
            EXPECT_EQ(log.first().others, QString());
        }
    }
}

// Opened from a push message (page 1076), the log line names the message's link.
TEST_F(CmsLinkManagerTest, PushOpenedPageLogsTheLinkAsOthers)
{
    const QString link = QStringLiteral("cms://page_id=8");
    CMSLinkManager::sharedManager()->showPageWithCMSLinkURL(link, QVariant::fromValue(pxOf(pageOf({"18"}))), 1076);
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_EQ(logLines().first().event, QStringLiteral("9053"));
    EXPECT_FALSE(UserOperateLog::assumbleMsgUserLogOthers(link).isEmpty());
    EXPECT_EQ(logLines().first().others, UserOperateLog::assumbleMsgUserLogOthers(link));
}

// Component 190: the H5 template, and the page's H5 address on a mall host carries the client
// parameters; the caller's data stays as it was.
TEST_F(CmsLinkManagerTest, H5PageGetsTheClientParametersOnItsAddress)
{
    const QString base = QStringLiteral("udid=%1&client_version=3.4.5&union_id=P-299880m&user_client=ipad&timestamp=%2")
                             .arg(Utilities::pxUniqueIdentifier())
                             .arg(kNow);
    struct Case {
        const char *name;
        boost::json::object item;
        QString permanentId;
        QString expected;   // empty: the data stays unchanged
    };
    const QList<Case> cases = {
        {"with permanent id", {{"h5_url", "http://api.example.test/h5/a"}}, "PID-9",
         "http://api.example.test/h5/a?" + base + "&permanent_id=PID-9"},
        {"short permanent id", {{"h5_url", "http://api.example.test/h5/a"}}, "P", "http://api.example.test/h5/a?" + base},
        // Whatever host the page names (the API prefix's host above), the address carries them.
        {"another host", {{"h5_url", "http://h5.example.test/a"}}, "PID-9",
         "http://h5.example.test/a?" + base + "&permanent_id=PID-9"},
        {"no address", {{"h5_url", ""}}, "PID-9", ""},
        {"address not text", {{"h5_url", 5}}, "PID-9", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        defaults()->setObject(c.permanentId, QStringLiteral("PermanentID"));
        const PXJson data = pxOf(pageOf({"190"}, c.item));
        const QByteArray before = data.toJsonText();
        CMSLinkManager::sharedManager()->showPageWithCMSLinkURL(QStringLiteral("cms://page_id=9"),
                                                                QVariant::fromValue(data), 7);
        ASSERT_FALSE(presenter->pushed.isEmpty());
        auto *page = qobject_cast<RecordingScreen *>(presenter->pushed.last().data());
        ASSERT_TRUE(page);
        EXPECT_EQ(madeAs(page), QStringLiteral("FreeViewCtrlor"));
        EXPECT_EQ(page->templete(), CMSLinkManager::bundleTemplate(QStringLiteral("templete_h5")));
        EXPECT_FALSE(page->templete().isEmpty());
        EXPECT_EQ(data.toJsonText(), before);
        const PXJson address = PXFunction::valueOfData(page->cmsDic(), QStringLiteral("ret.0.content.value.0.h5_url"));
        if (c.expected.isEmpty())
            EXPECT_EQ(page->cmsDic(), data);
        else
            EXPECT_EQ(address.toString(), c.expected);
    }
}

// Two pages asked for one after the other: the first request is cancelled and only the second
// page opens; a page the server does not know opens nothing and hides the activity indicator.
TEST_F(CmsLinkManagerTest, OnlyTheLastRequestedPageOpens)
{
    boost::json::object first = pageOf({"46"});
    first["marker"] = "first";
    boost::json::object second = pageOf({"46"});
    second["marker"] = "second";
    startServer({{QStringLiteral("11"), first}, {QStringLiteral("12"), second}});
    server->armFault(MallFault::delay(300, QStringLiteral("list_cms_info"), 1));

    CMSLinkManager *manager = CMSLinkManager::sharedManager();
    manager->showPageWithCMSLinkURL(QStringLiteral("cms://page_id=11"), QVariant(), 0);
    manager->showPageWithCMSLinkURL(QStringLiteral("cms://page_id=12"), QVariant(), 0);
    ASSERT_TRUE(pxRunLoopUntil([&] { return !presenter->pushed.isEmpty(); }, 8000));
    // Give a late answer of the first request every chance to arrive (bounded).
    pxRunLoopUntil([&] { return presenter->pushed.size() > 1; }, 1500);
    ASSERT_EQ(presenter->pushed.size(), 1);
    auto *page = qobject_cast<PXCMSViewController *>(presenter->pushed.first().data());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->cmsDict().value("marker").toString(), QStringLiteral("second"));

    const int asked = server->requestCount(QStringLiteral("list_cms_info"));
    manager->showPageWithCMSLinkURL(QStringLiteral("cms://page_id=404"), QVariant(), 0);
    ASSERT_TRUE(pxRunLoopUntil([&] {
        return server->requestCount(QStringLiteral("list_cms_info")) > asked
               && !UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible();
    }, 8000));
    pxRunLoopUntil([&] { return presenter->pushed.size() > 1; }, 500);
    EXPECT_EQ(presenter->pushed.size(), 1);
}

// In the running application a CMS link of a home floor opens the native CMS page on the shown
// stack, through the manager the root screen installs.
TEST_F(CmsLinkManagerTest, HomeFloorCmsLinkOpensTheNativePageInTheShell)
{
    PXLinkRouter::setPresenter(nullptr);   // the shell presenter
    ASSERT_TRUE(pxStartLocalMall(server, kNow));

    PXShellFixture shell;
    auto *home = qobject_cast<PXHomeVC *>(shell.main->homeNav()->viewControllers().value(0));
    ASSERT_TRUE(home);
    ASSERT_TRUE(pxui::runUntil([&] { return home->cmsDataDict().contains(QStringLiteral("0")) && !home->isRequesting(); }, 8000));
    pxui::settle();

    // A floor button that links to the channel page 2002, brought into view.
    UIButton *button = nullptr;
    for (PXComponentView *floor : pxui::findAll<PXComponentView>(home->contentView())) {
        for (UIButton *b : pxui::findAll<UIButton>(floor)) {
            if (cmsLinkUrl(b).startsWith(QLatin1String("cms://page_id=2002")) && !b->isHidden()
                && b->frame().width() > 20 && b->frame().height() > 20) {
                button = b;
                break;
            }
        }
        if (button)
            break;
    }
    ASSERT_TRUE(button) << "the sample home page links floors to page 2002";
    const QRectF inContent = button->convertRectToView(button->bounds(), home->contentView());
    home->contentView()->setContentOffset(QPointF(0, std::max(0.0, inContent.top() - 100)));
    pxui::settle();
    ASSERT_TRUE(pxui::tap(button));

    PXCMSViewController *page = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        page = qobject_cast<PXCMSViewController *>(shell.main->canvasVisibleViewController());
        return page != nullptr;
    }, 8000));
    EXPECT_EQ(shell.main->homeNav()->topViewController(), page);
    EXPECT_EQ(server->lastRequest(QStringLiteral("list_cms_info"))->param(QStringLiteral("pageid")), QStringLiteral("2002"));
    EXPECT_EQ(page->cmsDict()["ret"][0]["component_id"].toString(), QStringLiteral("155"));
    PXReachability::shared()->clearForcedStatus();
}

#include "CmsLinkManagerTest.moc"
