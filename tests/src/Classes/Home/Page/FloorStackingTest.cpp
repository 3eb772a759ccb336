// The floor factory's id table and the stacking rule both page screens use.

#include "Classes/Home/PXCMSViewController.h"
#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "Classes/Home/PXComponentView/PXComponentViewManager.h"
#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "Classes/Home/PXHomeVC.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/PXClock.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

namespace {

// A floor of fixed height, so positions follow from the gaps alone.
class FixedFloor : public PXComponentView
{
public:
    FixedFloor(const PXJson &dict, qreal height) : PXComponentView(dict) { setFrame(QRectF(0, 0, 950, height)); }
};

// A 300-point floor with one line of text and a tile showing a larger picture, built as the
// page reaches it.
class LabelFloor : public PXComponentView
{
public:
    explicit LabelFloor(const PXJson &dict) : PXComponentView(dict)
    {
        setFrame(QRectF(0, 0, 950, 300));
        finishConstruction();
    }
    UILabel *label = nullptr;
    UIButton *tile = nullptr;
    static constexpr QSize kTileSize{150, 100};

protected:
    void buildContent() override
    {
        setBackgroundColor(Qt::white);
        label = new UILabel(QRectF(20.5, 140, 400, 24));
        label->setText(QStringLiteral("第%1层 青花瓷茶具六件套 ¥268.00").arg(floorIndex() + 1));
        addSubview(label);
        tile = new UIButton(QRectF(QPointF(500, 120), kTileSize));
        tile->setBackgroundImage(UIImage::imageWithColor(QColor::fromHsv(int(floorIndex()) * 60, 200, 200), QSizeF(300, 200)),
                                 UIControlStateNormal);
        addSubview(tile);
    }
};

// A 300-point floor with several lines of text, built as the page reaches it.
class LinesFloor : public PXComponentView
{
public:
    static constexpr int kLines = 4;
    explicit LinesFloor(const PXJson &dict) : PXComponentView(dict)
    {
        setFrame(QRectF(0, 0, 950, 300));
        finishConstruction();
    }
    QList<UILabel *> labels;

protected:
    void buildContent() override
    {
        setBackgroundColor(Qt::white);
        for (int i = 0; i < kLines; ++i) {
            auto *label = new UILabel(QRectF(20.5, 40 + 50 * i, 400, 24));
            label->setText(QStringLiteral("第%1层 第%2行 青花瓷茶具六件套 ¥268.00").arg(floorIndex() + 1).arg(i + 1));
            addSubview(label);
            labels.append(label);
        }
    }
};

PXJson component(const char *id, const char *modelName = nullptr, const char *pageName = "")
{
    PXJson conf = modelName ? PXJson::object({{"model_name", PXJson::fromString(QString::fromUtf8(modelName))}})
                            : PXJson::object({});
    return PXJson::object({{"component_id", PXJson::fromString(QString::fromUtf8(id))},
                           {"page_name", PXJson::fromString(QString::fromUtf8(pageName))},
                           {"content", PXJson::object({{"conf", conf}, {"value", PXJson::array({})}})}});
}

PXJson arrayOf(const QList<PXJson> &items)
{
    QVariantList list;
    for (const PXJson &j : items)
        list.append(j.toVariant());
    return PXJson::fromVariant(list);
}

class FloorStackingTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        // Every floor id makes a 100-point floor here, whichever floor classes are linked in.
        for (qint64 id : PXComponentViewManager::floorComponentIds())
            manager()->setMaker(id, [](const PXJson &d) { return std::make_unique<FixedFloor>(d, 100); });
        content = std::make_unique<UIScrollView>(QRectF(0, 44, 950, 700));
    }
    void TearDown() override
    {
        for (qint64 id : PXComponentViewManager::floorComponentIds())
            manager()->setMaker(id, {});
        content.reset();
        PXTestCase::TearDown();
    }
    static PXComponentViewManager *manager() { return PXComponentViewManager::defaultManager(); }

    std::unique_ptr<UIScrollView> content;
};

} // namespace

TEST_F(FloorStackingTest, GapFollowsIdAndModelName)
{
    struct Case {
        PXJson dict;
        qreal gap;
    };
    const Case cases[] = {
        {component("98", "outlets"), 30},
        {component("98", "style23"), 30},
        {component("98", "function_button"), 0},
        {component("98"), 0},
        {component("157"), 30},
        {component("158"), 30},
        {component("160"), 30},
        {component("169"), 30},
        {component("189"), 30},
        {component("159", "style12"), 0},
        {component("159", "style4"), 30},
        {component("159"), 30},
        {component("155"), 0},
        {component("161"), 0},
        {component("156"), 0},
        {component("22"), 0},
        {PXJson::object({{"component_id", PXJson::fromInt(157)}}), 30},  // a number, not a text
        {PXJson::object({{"page_name", PXJson::fromString("x")}}), 0},  // no id at all
    };
    for (const Case &c : cases)
        EXPECT_EQ(PXComponentViewManager::gapAfterComponent(c.dict), c.gap) << c.dict.toJsonText().toStdString();
}

TEST_F(FloorStackingTest, FloorsStackWithGapsAndIndexOnlyCreatedFloors)
{
    const PXJson ret = arrayOf({component("98", "function_button"), component("155"), component("159", "style12"),
                                component("159", "style4"), component("156"), component("22"), component("157")});
    const QList<PXComponentView *> floors = manager()->stackFloors(content.get(), ret);

    const QList<qreal> expectedY = {0, 100, 200, 300, 430};
    const QList<qint64> expectedId = {98, 155, 159, 159, 157};
    ASSERT_EQ(floors.size(), expectedY.size());
    for (qsizetype i = 0; i < floors.size(); ++i) {
        EXPECT_EQ(floors[i]->frame(), QRectF(0, expectedY[i], 950, 100)) << i;
        EXPECT_EQ(floors[i]->floorIndex(), i);
        EXPECT_EQ(floors[i]->componentId(), expectedId[i]);
        EXPECT_EQ(floors[i]->superview(), content.get());
    }
    // The page ends with the gap of its last component.
    EXPECT_EQ(content->contentSize(), QSizeF(950, 560));
}

TEST_F(FloorStackingTest, FloorsOffScreenAreBuiltWhenAScrollBringsThemNearAndOnLaterTurns)
{
    // Twenty 100-point floors 130 points apart on a 700-point screen.
    QList<PXJson> page;
    for (int i = 0; i < 20; ++i)
        page << component("157");
    const QList<PXComponentView *> floors = manager()->stackFloors(content.get(), arrayOf(page));
    ASSERT_EQ(floors.size(), 20);
    for (PXComponentView *floor : floors)
        EXPECT_EQ(floor->isContentLoaded(), floor->frame().top() <= 700) << floor->floorIndex();

    // A scroll builds, before any turn of the loop, what it brings on screen or near it.
    content->setContentOffset(QPointF(0, 1300));
    EXPECT_FALSE(floors[6]->isContentLoaded());   // 780..880: above the visible part and its margin
    for (int i = 7; i <= 18; ++i)
        EXPECT_TRUE(floors[i]->isContentLoaded()) << i;
    EXPECT_FALSE(floors[19]->isContentLoaded());  // starts 470 points below the visible part

    // The rest follow, one per turn.
    EXPECT_TRUE(pxRunLoopUntil([&] {
        return std::all_of(floors.begin(), floors.end(), [](PXComponentView *f) { return f->isContentLoaded(); });
    }));

    // Floors stacked on a plain view are built at once.
    UIView plain(QRectF(0, 0, 950, 700));
    manager()->setMaker(157, {});
    for (PXComponentView *floor : manager()->stackFloors(&plain, arrayOf({component("157"), component("157")})))
        EXPECT_TRUE(floor->isContentLoaded());
}

TEST_F(FloorStackingTest, EmptyOrFloorlessPagesLeaveHeightZeroAndBackgroundRule)
{
    content->setBackgroundColor(Qt::blue);
    for (const PXJson &ret : {PXJson(), arrayOf({})}) {
        EXPECT_TRUE(manager()->stackFloors(content.get(), ret).isEmpty());
        EXPECT_EQ(content->contentSize(), QSizeF(950, 0));
        EXPECT_EQ(content->backgroundColor(), QColor(Qt::blue)) << "no component, no colour change";
    }
    // Components without floors still set the background; the last one decides.
    manager()->stackFloors(content.get(), arrayOf({component("156", nullptr, "tabs|#ff463c"), component("22")}));
    EXPECT_EQ(content->contentSize(), QSizeF(950, 0));
    EXPECT_EQ(content->backgroundColor(), QColor(Qt::white));
    manager()->stackFloors(content.get(), arrayOf({component("22"), component("156", nullptr, "tabs|#ff463c")}));
    EXPECT_EQ(content->backgroundColor(), QColor(255, 70, 60));
}

TEST_F(FloorStackingTest, PageNameColourRule)
{
    struct Case {
        const char *pageName;
        QColor color;
    };
    const Case cases[] = {
        {"热搜|#ff463c", QColor(255, 70, 60)},
        {"title|00ff00|extra", QColor(0, 255, 0)},
        {"title", QColor(Qt::white)},
        {"", QColor(Qt::white)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PXHomeVC::getBackgroundColorFromPageName(QString::fromUtf8(c.pageName)), c.color) << c.pageName;
        EXPECT_EQ(PXCMSViewController::getBackgroundColorFromPageName(QString::fromUtf8(c.pageName)), c.color)
            << c.pageName;
    }
}

TEST(FloorManagerTest, ExactlyTheFloorIdsMakeFloorsOfTheirOwnClass)
{
    PXComponentViewManager *manager = PXComponentViewManager::defaultManager();
    EXPECT_EQ(PXComponentViewManager::floorComponentIds(), (QList<qint64>{98, 155, 157, 158, 159, 160, 161, 169, 189}));
    EXPECT_EQ(manager, PXComponentViewManager::defaultManager());

    for (const char *id : {"156", "22", "0", "-98", "1000"}) {
        EXPECT_EQ(manager->componentViewWith(component(id)), nullptr) << id;
        EXPECT_FALSE(manager->setMaker(QString::fromUtf8(id).toLongLong(), [](const PXJson &d) {
            return std::make_unique<FixedFloor>(d, 1);
        })) << id;
    }
    EXPECT_EQ(manager->componentViewWith(PXJson::object({{"page_name", PXJson::fromString("x")}})), nullptr);
    EXPECT_EQ(manager->componentViewWith(PXJson()), nullptr);

    // Each linked floor class answers for its own id (catches a table row pointing at the
    // wrong class).
    for (qint64 id : PXComponentViewManager::floorComponentIds()) {
        if (!manager->hasFloorClass(id))
            continue;
        std::unique_ptr<PXComponentView> floor = manager->componentViewWith(component(QByteArray::number(id).constData()));
        ASSERT_NE(floor, nullptr) << id;
        EXPECT_EQ(floor->componentId(), id);
        EXPECT_EQ(QString::fromLatin1(floor->metaObject()->className()), QStringLiteral("PXComponent%1View").arg(id));
    }

    // The pool is never filled: draining it is harmless.
    manager->drain();
    EXPECT_TRUE(manager->componentViewArray().isEmpty());
}

TEST(FloorBaseTest, KeepsDictionaryIdAndIndexAndButtonsCarryLinks)
{
    FixedFloor floor(component("189"), 10);
    EXPECT_EQ(floor.componentId(), 189);
    EXPECT_EQ(floor.floorIndex(), 0);
    floor.setFloorIndex(7);
    EXPECT_EQ(floor.floorIndex(), 7);
    floor.setComponentDict(component("160"));
    EXPECT_EQ(floor.componentDict()["component_id"].stringValue(), QStringLiteral("160"));
    EXPECT_EQ(floor.componentId(), 189) << "the id is fixed at construction";

    UIButton button;
    EXPECT_EQ(cmsLinkUrl(&button), QString());
    setCmsLinkUrl(&button, QStringLiteral("product://id=5"));
    EXPECT_EQ(cmsLinkUrl(&button), QStringLiteral("product://id=5"));
    EXPECT_EQ(cmsLinkUrl(nullptr), QString());
}

// Labels of floors not yet on screen are laid out ahead, on later turns of the loop, the way the
// window lays them out, and tiles' pictures are resampled to the size they are shown at: the
// frame that scrolls one in lays out nothing, and the window shows what a window opened at that
// place shows.
TEST_F(FloorStackingTest, FloorsOffScreenAreDrawnAheadAndScrollInAsTheyLook)
{
    // Both windows' status bars show the clock: a minute turning between them would differ.
    PXClock::setFixed(PXClock::nowMSecs());
    const auto window = pxui::makeWindow();
    manager()->setMaker(157, [](const PXJson &d) { return std::make_unique<LabelFloor>(d); });
    const auto openPage = [&](UIWindow *w, double offset) {
        auto *page = new UIScrollView(QRectF(74, 64, 950, 700));
        w->addSubview(page);
        const QList<PXComponentView *> floors = manager()->stackFloors(page, arrayOf({component("157"), component("157"),
                                                                                       component("157"), component("157")}));
        page->setContentOffset(QPointF(0, offset));
        EXPECT_TRUE(pxRunLoopUntil([&] {
            return std::all_of(floors.begin(), floors.end(), [](PXComponentView *f) {
                return static_cast<LabelFloor *>(f)->label && static_cast<LabelFloor *>(f)->label->layoutCount() > 0;
            });
        }));
        pxui::settle();
        return std::make_pair(page, floors);
    };
    const auto [page, floors] = openPage(window.get(), 0);
    // The labels of floors 2 and 3 (at 800 and 1130) were never on screen, yet are laid out once,
    // and their tiles' pictures carry a copy at the tiles' size.
    for (PXComponentView *floor : floors) {
        const auto *f = static_cast<LabelFloor *>(floor);
        EXPECT_EQ(f->label->layoutCount(), 1) << floor->floorIndex();
        EXPECT_TRUE(f->tile->currentBackgroundImage().hasPrescaledCopy(LabelFloor::kTileSize)) << floor->floorIndex();
    }

    for (double offset : {300.0, 620.0, 800.0}) {
        page->setContentOffset(QPointF(0, offset));
        pxui::settle();
        for (PXComponentView *floor : floors)
            EXPECT_EQ(static_cast<LabelFloor *>(floor)->label->layoutCount(), 1) << offset << ", " << floor->floorIndex();
        const auto fresh = pxui::makeWindow();
        openPage(fresh.get(), offset);
        EXPECT_EQ(window->screenView()->grab().toImage(), fresh->screenView()->grab().toImage()) << offset;
    }
}

// Labels off screen are laid out ahead one per turn of the loop, not a floor's at once: a turn
// that laid out a whole floor took several milliseconds, and the scroll frame it ran in as many.
TEST_F(FloorStackingTest, FloorsOffScreenAreDrawnAheadOneViewPerTurn)
{
    const auto window = pxui::makeWindow();
    manager()->setMaker(157, [](const PXJson &d) { return std::make_unique<LinesFloor>(d); });
    auto *page = new UIScrollView(QRectF(74, 64, 950, 700));
    window->addSubview(page);
    const QList<PXComponentView *> floors =
        manager()->stackFloors(page, arrayOf({component("157"), component("157"), component("157"), component("157")}));
    ASSERT_EQ(floors.size(), 4);
    // Floors 2 and 3 (at 660 and 990) lie below the 700 points shown; floor 3 wholly.
    const auto laidOutBelow = [&] {
        int n = 0;
        for (UILabel *label : static_cast<LinesFloor *>(floors.at(3))->labels)
            n += label->layoutCount() > 0 ? 1 : 0;
        return n;
    };
    int before = laidOutBelow();
    for (int turn = 0; turn < 200 && before < LinesFloor::kLines; ++turn) {
        QCoreApplication::processEvents();
        const int now = laidOutBelow();
        EXPECT_LE(now - before, 1) << "turn " << turn;
        before = now;
    }
    EXPECT_EQ(before, LinesFloor::kLines);
}
