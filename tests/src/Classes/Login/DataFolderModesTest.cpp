// Everything the app writes under its data folder on a short road (sign in, search, open a
// product, the usage log, the cart) is owner-only: files 0600, folders 0700.

#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXLoginVC.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Search/PXSearchHistory.h"
#include "Common/UserLog/UserOperateLog.h"
#include "LoginFixture.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIButton.h"
#include "shell/PXShellFixture.h"
#include "support/PXFileModes.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace {

using DataFolderModesTest = LoginFixture;

} // namespace

TEST_F(DataFolderModesTest, EverythingWrittenOnAShortRoadIsOwnerOnly)
{
    PXShellFixture shell;
    // Sign in through the card.
    PXUIUtils::showloginViewControllerSusscess({}, {});
    pxui::settle();
    const auto cards = pxui::findAll<LoginModelView>(shell.main->view());
    ASSERT_FALSE(cards.isEmpty());
    auto *login = qobject_cast<PXLoginVC *>(cards.first()->nav()->viewControllers().first());
    ASSERT_NE(login, nullptr);
    QTest::keyClicks(login->usernameField()->lineEdit(), QStringLiteral("13800138000"));
    QTest::keyClicks(login->passwordField()->lineEdit(), QStringLiteral("abc123"));
    login->login();
    ASSERT_TRUE(pxui::runUntil([] { return PXUIUtils::isLogin(); }, 8000));
    // Search, a product page with its pictures, the cart, the usage log.
    PXSearchHistory::writesearchhistory(QStringLiteral("书"), QString());
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=1001"));
    ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount(QStringLiteral("get_product")) > 0; }, 8000));
    PXUIUtils::refreshCart();
    UserOperateLog::AddUserOperate(1, 1, QStringLiteral("link=paycenter://1,2.00"));
    pxui::settle(3000);

    int files = 0;
    EXPECT_EQ(pxEntriesOpenToOthers(PXPaths::dataRoot(), &files), QStringList());
    EXPECT_GT(files, 3);
    for (const QString &name : {QStringLiteral("SearchHistory.txt"), QStringLiteral("PXUserInfo.plist")})
        EXPECT_TRUE(QFileInfo::exists(PXPaths::documentsDirectory() + u'/' + name)) << name.toStdString();
}
