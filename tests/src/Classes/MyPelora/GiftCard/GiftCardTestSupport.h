#pragma once

// The coupon and gift-card screens' world: the engine's local mall with shopper 10001 signed
// in, on a window whose root view hosts the slide-in panels; the screen under test goes where
// the personal centre puts its child (MyPeloraViewController::kChildFrame).

#include "Classes/MyPelora/GiftCard/GiftCardStyle.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "MallAccountActions.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "src/Classes/Main/ScreenTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"

class GiftCardScreenTest : public ScreenTest<MallEngineTest>
{
protected:
    static inline const QString kShopper = QStringLiteral("10001");

    void SetUp() override
    {
        ScreenTest::SetUp();
        signInAs(kShopper);
        PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("1"));
    }
    void TearDown() override
    {
        closeScreens();
        window.reset();
        PXUserInfo::sharedUserInfo()->setLoginState(QString());
        ScreenTest::TearDown();
    }
    void signInAs(const QString &custid)
    {
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        user->setTokenId(MallAccountStore::of(server.get())->openSession(kUdid, custid));
        user->setCustId(custid);
    }
    static QObject *openPanel() { return PXSlideLayer::sharedLayer()->visibleSlideLayer(); }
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
};
