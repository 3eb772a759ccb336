#pragma once

// The coupon and gift-card screens' world: the engine's local mall with shopper 10001 signed
// in, a window whose root view hosts the slide-in panels, and the personal centre's content
// frame for the screen under test.

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/MyPelora/GiftCard/GiftCardStyle.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "MallAccountActions.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "src/PXEngine/MallEngineTest.h"
#include "support/PXUITestHarness.h"

class GiftCardScreenTest : public MallEngineTest
{
protected:
    static inline const QString kShopper = QStringLiteral("10001");

    void SetUp() override
    {
        MallEngineTest::SetUp();
        signInAs(kShopper);
        PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("1"));
        window = pxui::makeWindow();
        root = new UIViewController();
        window->setRootViewController(root);
    }
    void TearDown() override
    {
        closePanel();
        window.reset();
        PXUserInfo::sharedUserInfo()->setLoginState(QString());
        MallEngineTest::TearDown();
    }
    // Shows `screen` where the personal centre puts its child.
    template <class T>
    T *place(T *screen)
    {
        screen->view()->setFrame(MyPeloraViewController::kChildFrame);
        root->addChildViewController(screen);
        root->view()->addSubview(screen->view());
        return screen;
    }
    void signInAs(const QString &custid)
    {
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        user->setTokenId(MallAccountStore::of(server.get())->openSession(kUdid, custid));
        user->setCustId(custid);
    }
    static QObject *openPanel() { return PXSlideLayer::sharedLayer()->visibleSlideLayer(); }
    void closePanel()
    {
        if (PXSlideLayer::sharedLayer()->isOpen()) {
            PXSlideLayer::sharedLayer()->closeSlideLayer();
            pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 3000);
        }
    }
    static QString toastText(UIView *view)
    {
        MBProgressHUD *hud = MBProgressHUD::HUDForView(view);
        return hud ? hud->labelText() : QString();
    }
    static QString emptyMessage(UIView *view)
    {
        PXEmptyView *empty = PXEmptyView::emptyViewOf(view);
        auto *label = empty ? qobject_cast<UILabel *>(empty->viewWithTag(PXEmptyView::kMessageTag)) : nullptr;
        return label ? label->text() : QString();
    }
    // The four column texts of a row's content.
    static QStringList columns(UIView *content)
    {
        QStringList texts;
        for (int c = 0; c < GiftCardStyle::ColumnCount; ++c)
            texts << GiftCardStyle::rowColumn(content, GiftCardStyle::Column(c))->text();
        return texts;
    }

    std::unique_ptr<UIWindow> window;
    UIViewController *root = nullptr;
};
