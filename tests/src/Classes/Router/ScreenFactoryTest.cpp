#include "ScreenFactoryTest.h"

#include "Classes/Main/PXScreenFactory.h"
#include "support/PXTestSupport.h"

#include <memory>

using namespace routertest;

namespace {

class ScreenFactoryTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const char *name : {"TypedScreen", "Alias", "Empty"})
            PXScreenFactory::unregisterScreen(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(ScreenFactoryTest, MakesRegisteredScreensWithTheirEntryValuesSetThroughSetters)
{
    EXPECT_FALSE(PXScreenFactory::has(QStringLiteral("TypedScreen")));
    EXPECT_EQ(PXScreenFactory::make(QStringLiteral("TypedScreen")), nullptr);

    PXScreenFactory::registerScreen<TypedScreen>(QStringLiteral("TypedScreen"));
    ASSERT_TRUE(PXScreenFactory::has(QStringLiteral("TypedScreen")));
    EXPECT_TRUE(PXScreenFactory::registeredClassNames().contains(QStringLiteral("TypedScreen")));

    std::unique_ptr<UIViewController> made(PXScreenFactory::make(
        QStringLiteral("TypedScreen"),
        {{"productID", "Ab12"}, {"backIsBack", true}, {"selectIndex", "3"}, {"fixed", "x"}, {"objectName", "n"}, {"unknown", 1}}));
    auto *screen = qobject_cast<TypedScreen *>(made.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->parent(), nullptr);
    EXPECT_EQ(screen->productID(), QStringLiteral("Ab12"));
    EXPECT_TRUE(screen->backIsBack());
    EXPECT_EQ(screen->selectIndex(), 3);
    EXPECT_EQ(screen->setterCalls, 3);
    // Names that are no settable property are skipped, not stored on the object.
    EXPECT_FALSE(screen->dynamicPropertyNames().contains("unknown"));
    EXPECT_FALSE(screen->dynamicPropertyNames().contains("fixed"));
    EXPECT_EQ(PXScreenFactory::applyEntryValues(screen, {{"fixed", 1}, {"unknown", 2}, {"selectIndex", 4}}),
              (QStringList{"fixed", "unknown"}));
    EXPECT_EQ(screen->selectIndex(), 4);

    PXScreenFactory::unregisterScreen(QStringLiteral("TypedScreen"));
    EXPECT_FALSE(PXScreenFactory::has(QStringLiteral("TypedScreen")));
}

TEST_F(ScreenFactoryTest, KindOfByRegisteredNameOrClassChain)
{
    PXScreenFactory::registerScreen(QStringLiteral("Alias"), [](const QVariantMap &values) {
        auto *screen = new DerivedScreen();
        screen->setObjectName(values.value(QStringLiteral("productID")).toString());   // makers see the values
        return screen;
    });
    PXScreenFactory::registerScreen(QStringLiteral("Empty"), [](const QVariantMap &) { return nullptr; });

    std::unique_ptr<UIViewController> alias(PXScreenFactory::make(QStringLiteral("Alias"), {{"productID", "7"}}));
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->objectName(), QStringLiteral("7"));
    EXPECT_EQ(PXScreenFactory::madeClassName(alias.get()), QStringLiteral("Alias"));
    const struct { const char *name; bool kind; } cases[] = {
        {"Alias", true}, {"routertest::DerivedScreen", true}, {"routertest::TypedScreen", true},
        {"UIViewController", true}, {"ProductViewCtrlor", false}, {"", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PXScreenFactory::isKindOf(alias.get(), QString::fromLatin1(c.name)), c.kind);
    }
    EXPECT_FALSE(PXScreenFactory::isKindOf(nullptr, QStringLiteral("Alias")));

    UIViewController plain;
    EXPECT_EQ(PXScreenFactory::madeClassName(&plain), QString());
    EXPECT_EQ(PXScreenFactory::make(QStringLiteral("Empty")), nullptr);
}
