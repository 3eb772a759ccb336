// The ways a shopper reaches the rank lists, the flash-price list, the rewards home and a shop
// the orders name: each such link of the local mall's "会员福利" strip (channel page 2002) opens
// its screen on the canvas, in the shell. The strip's links to the my-rewards page, a reward
// coupon and the wish-list notices name screens no link opens: they leave the canvas as it is.

#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "MallServer.h"
#include "platform/uikit/UINavigationController.h"
#include "shell/PXShellFixture.h"
#include "src/PXEngine/MallEngineTest.h"

#include <boost/json.hpp>

#include <QSet>

namespace {

// Every "link_url" of the page's components.
QSet<QString> promotionEntranceLinks(const boost::json::value &page)
{
    QSet<QString> links;
    const auto *ret = page.is_object() ? page.as_object().if_contains("ret") : nullptr;
    if (!ret || !ret->is_array())
        return links;
    for (const auto &component : ret->as_array()) {
        const auto *value = component.is_object() ? component.as_object().if_contains("content") : nullptr;
        value = value && value->is_object() ? value->as_object().if_contains("value") : nullptr;
        if (!value || !value->is_array())
            continue;
        for (const auto &item : value->as_array())
            if (const auto *link = item.is_object() ? item.as_object().if_contains("link_url") : nullptr; link && link->is_string())
                links.insert(QString::fromUtf8(link->as_string().c_str()));
    }
    return links;
}

} // namespace

using PromotionEntrancesTest = MallEngineTest;

TEST_F(PromotionEntrancesTest, SampleLinksOpenTheirScreensOrLeaveTheCanvas)
{
    const struct {
        const char *link;
        const char *screen;
    } entrances[] = {
        {"bang://action&index=0", "BandsellViewController"},
        {"flash_price://", "FlashPriceListViewcotrler"},
        {"mybenefits://", "RuzuzurViewController"},
        {"shop://id=12", "ShopstoreViewController"},
    };
    const QSet<QString> onPage = promotionEntranceLinks(server->dataFile(QStringLiteral("cms/page_2002.json")));
    PXShellFixture shell;
    for (const char *link : {"myyb://", "sign://", "mytask://", "local_coupon://apply_id=A101", "message://"}) {
        EXPECT_TRUE(onPage.contains(QString::fromLatin1(link))) << link;
        const UIViewController *before = shell.main->canvasVisibleViewController();
        PXUIUtils::actionForLinkURL(QString::fromLatin1(link));
        pxui::settle();
        EXPECT_EQ(shell.main->canvasVisibleViewController(), before) << link;
        EXPECT_FALSE(PXSlideLayer::sharedLayer()->isOpen()) << link;
    }
    for (const auto &e : entrances) {
        const QString link = QString::fromLatin1(e.link);
        EXPECT_TRUE(onPage.contains(link)) << e.link;
        PXUIUtils::actionForLinkURL(link);
        EXPECT_TRUE(pxui::runUntil([&] {
            const UIViewController *top = shell.main->canvasVisibleViewController();
            return top && PXScreenFactory::isKindOf(top, QString::fromLatin1(e.screen));
        }, 10000)) << e.link;
        pxui::settle();
        shell.main->canvasVisibleViewController()->navigationController()->popToRootViewController(false);
        pxui::settle();
    }
}
