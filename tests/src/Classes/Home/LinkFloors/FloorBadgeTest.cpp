// Unread dots of the function buttons: each button carries a badge bound to its own link, which
// follows the message centre's unread-count broadcasts.

#include "LinkFloorsTestSupport.h"

#include "Classes/Home/PXComponentView/PXComponent98View.h"
#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "Classes/Main/PXMessageCenter.h"
#include "Classes/MyPelora/PXBadgeView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIButton.h"

using namespace linkfloors;

namespace {

// Puts the counts map into the user info under NSNotification::kValueObjectKey and posts the
// unread-count broadcast with no sender; the badge views in these tests react to it synchronously,
// so each step's expectations can be checked right after the post.
void postCounts(const QVariantMap &counts)
{
    QVariantMap info;
    info.insert(QString::fromLatin1(NSNotification::kValueObjectKey), counts);
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(kPXUnreadMessageCountNotification), nullptr, info);
}

// The clear broadcast carries no user info; the last step expects every badge hidden after it,
// whatever counts came before.
void postClear()
{
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(kPXClearAllUnreadMessageNotification));
}

} // namespace

class LinkFloorBadgeTest : public PXTestCase
{
};

TEST_F(LinkFloorBadgeTest, EachFunctionButtonHasABadgeForItsLink)
{
    // The third item has an empty link, so its badge can be checked to stay hidden even when a
    // broadcast carries a count under the empty key.
    const QByteArray items = R"([{"img_url": "", "link_url": "myorder://"},
                                 {"img_url": "", "link_url": "wishlist://"},
                                 {"img_url": "", "link_url": ""}])";
    PXComponent98View floor(component(98, "function_button", items));
    const QList<UIView *> buttons = floor.functionRow()->subviews();
    ASSERT_EQ(buttons.size(), 3);
    QList<PXBadgeView *> badges;
    for (UIView *b : buttons) {
        auto *badge = pxui::find<PXBadgeView>(b);
        ASSERT_TRUE(badge);
        // 2 points in from the button's right edge, 4 points above it.
        EXPECT_EQ(badge->frame(), QRectF(88, -4, 8, 8));
        EXPECT_EQ(badge->badgeView()->frame(), QRectF(0, 0, 8, 8));
        EXPECT_FALSE(badge->badgeView()->image().isNull()) << "the dot picture is in the bundle";
        EXPECT_FALSE(badge->isShowingBadge());
        badges << badge;
    }
    EXPECT_EQ(badges.at(0)->linkURL(), "myorder://");
    EXPECT_EQ(badges.at(1)->linkURL(), "wishlist://");

    // Counts come as texts or numbers; a broadcast without a badge's link leaves it as it was; a
    // badge without a link never shows.
    struct Step {
        // Each step either posts these counts or, when clear is set, the clear broadcast; the
        // three flags are the expected showing state of the order, wishlist and linkless badges
        // afterwards.
        QVariantMap counts;
        bool clear;
        bool order, wish, none;
    } steps[] = {
        {{{"myorder://", "3"}, {"", "9"}}, false, true, false, false},
        {{{"wishlist://", 2}}, false, true, true, false},
        {{{"cart://", "5"}}, false, true, true, false},
        {{{"myorder://", "0"}, {"wishlist://", "12abc"}}, false, false, true, false},
        {{{"wishlist://", 0}}, false, false, false, false},
        {{{"myorder://", "abc"}, {"wishlist://", "1"}}, false, false, true, false},
        {{}, true, false, false, false},
    };
    int n = 0;
    // Traced: step 1 shows the order dot from "3", and the "" count of 9 leaves the linkless badge
    // hidden; step 2 shows the wishlist dot from the number 2; step 3 names neither link, so both
    // keep their state; step 4 hides the order dot from "0" and still shows the wishlist dot for
    // "12abc"; step 5 hides it with the number 0; step 6 shows it again from "1"; step 7 clears
    // both.
    for (const Step &s : steps) {
        // Numbering the steps from 1 lets a failure name the row of the table that broke.
        SCOPED_TRACE(++n);
        if (s.clear)
            postClear();
        else
            postCounts(s.counts);
        EXPECT_EQ(badges.at(0)->isShowingBadge(), s.order);
        EXPECT_EQ(badges.at(1)->isShowingBadge(), s.wish);
        EXPECT_EQ(badges.at(2)->isShowingBadge(), s.none);
    }
}

TEST_F(LinkFloorBadgeTest, BadgesIgnoreBroadcastsWithoutADictionaryAndStopListeningWhenGone)
{
    auto badge = std::make_unique<PXBadgeView>(QRectF(0, 0, 8, 8));
    badge->setLinkURL(QStringLiteral("myorder://"));
    // The dot's picture view is made on the first count that shows it.
    postCounts({{"myorder://", 0}});
    postClear();
    // Neither the zero count nor the clear has built the picture view, so the badge still has no
    // subviews.
    EXPECT_TRUE(badge->subviews().isEmpty());
    postCounts({{"myorder://", 1}});
    ASSERT_TRUE(badge->isShowingBadge());
    ASSERT_EQ(badge->subviews().size(), 1);
    EXPECT_EQ(badge->subviews().first(), badge->badgeView());
    EXPECT_EQ(badge->badgeView()->frame(), QRectF(0, 0, 8, 8));

    // A user info whose value is a plain string and, on the next post, no user info at all must
    // both be ignored, leaving the dot shown by the count of 1.
    QVariantMap notADictionary;
    notADictionary.insert(QString::fromLatin1(NSNotification::kValueObjectKey), QStringLiteral("myorder://"));
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(kPXUnreadMessageCountNotification), nullptr, notADictionary);
    NSNotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(kPXUnreadMessageCountNotification));
    EXPECT_TRUE(badge->isShowingBadge());

    // Destroying the badge must drop exactly two observers from the default centre, so its
    // registrations go away with it and a later post cannot reach a freed view.
    const int observers = NSNotificationCenter::defaultCenter()->observerCount();
    badge.reset();
    EXPECT_EQ(NSNotificationCenter::defaultCenter()->observerCount(), observers - 2);
    postCounts({{"myorder://", 1}});  // nobody left to reach
}

// Re-applying a component refreshes links (and for the function row, rebuilds it with badges).
TEST_F(LinkFloorBadgeTest, ReappliedFunctionRowRebuildsButtonsAndBadges)
{
    PXComponent98View floor(component(98, "function_button", pictureItems(5)));
    floor.setComponentDict(component(98, "function_button", pictureItems(2, "q")));
    // One turn of the event loop lets the buttons of the old five-item row be removed before the
    // row's subviews are counted.
    pxui::runFor(0);
    const QList<UIView *> buttons = floor.functionRow()->subviews();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(pxui::find<PXBadgeView>(buttons.at(1))->linkURL(), pictureLink(1, "q"));
    // With two buttons the content width is 80 before the first, 140 to the second, 90 for its
    // width and 80 after: 390 in all.
    EXPECT_EQ(floor.functionRow()->contentSize(), QSizeF(80 + 140 + 90 + 80, 130));

    PXComponent98View mosaic(component(98, "outlets", pictureItems(18)));
    mosaic.setComponentDict(component(98, "outlets", pictureItems(18, "q")));
    // Tags start at 1, so the button tagged 18 carries the link of the eighteenth item, index 17,
    // from the re-applied list.
    EXPECT_EQ(cmsLinkUrl(dynamic_cast<UIButton *>(mosaic.viewWithTag(18))), pictureLink(17, "q"));
}
