/*
 * Checks the feature-signal switches. A server answer applied through the feature service stores
 * its flags under the known signal indexes, keeps the first flag in the user defaults and calls
 * each index's observers. Index 2, values that are not flags, and observers that have been removed
 * change nothing. The test hangs observers on one owner object, applies two answers and sets
 * signals directly in between.
 */
#include "PushTestSupport.h"

#include "Classes/Main/PXFeatureService.h"
#include "Classes/Main/PXSignal.h"

class FeatureSignalTest : public PXTestCase
{
};

TEST_F(FeatureSignalTest, SwitchesAreStoredAndAnnouncedForKnownIndexesOnly)
{
    QObject owner;
    QList<bool> message, product;
    PXSignal::addObserver(&owner, 0, [&](bool v) { message << v; });
    PXSignal::addObserver(&owner, 1, [&](bool v) { product << v; });
    PXSignal::addObserver(&owner, 2, [&](bool) { ADD_FAILURE() << "index 2 names no broadcast"; });

    // The product flag arrives as the text "0" and still reads as false, so flags given as text
    // count.
    PXFeatureService::applySignals(PXJson::parse(R"({"abtest":true,"product":"0"})"));
    EXPECT_TRUE(PXSignal::getSignal(0));
    EXPECT_FALSE(PXSignal::getSignal(1));
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey(QStringLiteral("FeatureMessage")));
    EXPECT_EQ(message, QList<bool>{true});
    EXPECT_EQ(product, QList<bool>{false});

    PXSignal::setSignal(2, true);
    EXPECT_FALSE(PXSignal::getSignal(2));
    EXPECT_TRUE(PXSignal::userDefaultKeyForSignal(2).isNull());

    // Null and an array are not flags, so neither observer is called and signal 0 stays true until
    // it is set directly below.
    PXFeatureService::applySignals(PXJson::parse(R"({"abtest":null,"product":[1]})"));
    EXPECT_EQ(message.size(), 1) << "values that are no flag change nothing";
    PXSignal::removeObserver(&owner, 0);
    PXSignal::setSignal(0, false);
    EXPECT_EQ(message.size(), 1);
    EXPECT_FALSE(PXSignal::getSignal(0));
}
