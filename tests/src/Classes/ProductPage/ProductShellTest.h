#pragma once

// The running shell against the local mall, for the product page tests that open pages as a
// link does: the shell is made after the server starts and goes with the panel it shows, and the
// shopper it may have signed in is signed out again.

#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "MallAccountActions.h"
#include "PXEngine/Utilities/Utilities.h"
#include "shell/PXShellFixture.h"
#include "src/PXEngine/MallEngineTest.h"
#include "support/PXUITestHarness.h"

#include <memory>

class ProductShellTest : public MallEngineTest
{
protected:
    explicit ProductShellTest(MallClock clock = MallClock::Fixed) : MallEngineTest(clock) {}

    void SetUp() override
    {
        MallEngineTest::SetUp();
        shell = std::make_unique<PXShellFixture>();
    }
    void TearDown() override
    {
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        pxui::settle();
        shell.reset();
        signOut();
        MallEngineTest::TearDown();
    }
    // Opens a session of the sample shopper for this device on the server, and signs the client in.
    QString signIn(const QString &custid = QStringLiteral("10001"))
    {
        const QString token = MallAccountStore::of(server.get())->openSession(Utilities::pxUniqueIdentifier(), custid);
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        user->setH5LoginStatus(1);
        user->setTokenId(token);
        user->setCustId(custid);
        user->setLoginState(QStringLiteral("1"));
        user->saveUserInfo();
        return custid;
    }
    static void signOut()
    {
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        user->setLoginState(QStringLiteral("0"));
        user->setTokenId(QString());
        user->setH5LoginStatus(0);
    }
    // Opens the product as a link does and waits for its page (with its body, unless told not to).
    ProductViewCtrlor *open(const QString &pid, bool expectBody = true)
    {
        PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(pid));
        ProductViewCtrlor *page = nullptr;
        EXPECT_TRUE(pxui::runUntil([&] {
            page = qobject_cast<ProductViewCtrlor *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
            return page && (!expectBody || page->detailView());
        }, 8000)) << pid.toStdString();
        pxui::settle();
        return page;
    }
    static bool shows(UIView *root, const QString &text) { return pxui::findByText(root, text) != nullptr; }

    std::unique_ptr<PXShellFixture> shell;
};
