// The older slide-out category browser against the local mall: the main list, the second and
// third lists sliding out with their tap areas, unfolding sub-categories under a main row, and
// closing by a tap beside the lists.

#include "Classes/Category/CategoryView.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "src/PXEngine/MallEngineTest.h"
#include "support/PXUITestHarness.h"

namespace {

// Builds a first-level entry whose row reads 分类 plus its key and whose sub-categories come from
// the given JSON text.
std::shared_ptr<PXShow1st> slideOutEntry(const QString &key, const char *subs)
{
    auto entry = std::make_shared<PXShow1st>();
    entry->setKey(key);
    entry->setRow(QStringLiteral("分类") + key);
    entry->setSub_category(PXJson::parse(subs));
    return entry;
}

} // namespace

class CategorySlideOutTest : public MallEngineTest
{
};

TEST_F(CategorySlideOutTest, ListsSlideOutLevelByLevelAndATapBesideCloses)
{
    auto window = pxui::makeWindow();
    auto *view = new CategoryView(QRectF(0, 0, 950, 768));
    window->addSubview(view);
    // Before showMainList the main list sits just left of the view, at x = -230, and it slides to
    // 0 once shown.
    EXPECT_EQ(view->mainListView()->frame(), QRectF(-230, 0, 230, 768));
    EXPECT_EQ(view->waitLabel()->text(), QStringLiteral("载入中,请稍候..."));
    // Each level's tap area is what lies right of the lists shown: the main list is 230 wide and
    // each further list adds 182, so level 2 starts at 412 and level 3 at 594, all ending at the
    // view's width of 950.
    const QList<QRectF> areas{{230, 0, 720, 768}, {412, 0, 538, 768}, {594, 0, 356, 768}};
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(view->hotRectForLevel(level), areas[level - 1]);

    view->showMainList();
    ASSERT_TRUE(pxui::runUntil([&] { return view->mainTable()->tableView()->numberOfRowsInSection(0) > 0; }, 8000));
    pxui::settle();
    EXPECT_EQ(view->mainListView()->frame().x(), 0);
    EXPECT_EQ(view->backView()->alpha(), 0.5);
    EXPECT_TRUE(view->waitLabel()->isHidden());
    EXPECT_EQ(view->mainTable()->cellNameOfRow(0, 0), QStringLiteral("CategoryMainCell"));
    // The request carries its own action name as a parameter.
    EXPECT_EQ(server->lastRequest(QStringLiteral("list_category_1st"))->param(QStringLiteral("action")),
              QStringLiteral("list_category_1st"));

    view->loadSecondLevel(QStringLiteral("2000"));
    // The second list exists only once a level is asked for, so both the list and its data are
    // awaited; the test relies on the local mall having 2000 and a 2100 under it.
    ASSERT_TRUE(pxui::runUntil([&] { return view->sub2ListView() && view->sub2ListView()->data2st(); }, 8000));
    pxui::settle();
    EXPECT_EQ(view->sub2ListView()->frame(), QRectF(230, 0, 182, 768));
    EXPECT_EQ(view->hotRect(), areas[1]);
    const auto second = view->sub2ListView()->data2st()->catArray;
    ASSERT_FALSE(second.isEmpty());
    auto clothes = std::find_if(second.begin(), second.end(), [](const auto &c) { return c->px_id() == QLatin1String("2100"); });
    ASSERT_NE(clothes, second.end());

    // Picking an entry of the second list asks for its third level by that entry's cid.
    view->CategorySub2ViewDidSelectData(*clothes);
    ASSERT_TRUE(pxui::runUntil([&] { return view->sub3ListView() && view->sub3ListView()->data3st(); }, 8000));
    pxui::settle();
    EXPECT_EQ(view->sub3ListView()->frame(), QRectF(412, 0, 182, 768));
    EXPECT_EQ(view->hotRect(), areas[2]);
    EXPECT_EQ(server->lastRequest(QStringLiteral("list_category_3st"))->param(QStringLiteral("cid")), QStringLiteral("2100"));
    pxui::saveSnapshot(window.get(), QStringLiteral("older_category_browser"));

    int closed = 0;
    QObject observer;
    NSNotificationCenter::defaultCenter()->addObserver(&observer, QString::fromLatin1(CategoryView::kClosedNotification),
                                                       [&](const NSNotification &) { ++closed; });
    // The guard lets the checks below tell a deleted view from one only taken off the window.
    QPointer<CategoryView> guard(view);
    // A tap on the lists does not close; one beside them does.
    pxui::tapAt(window.get(), QPointF(500, 700));
    pxui::runFor(400);
    EXPECT_TRUE(guard && guard->superview());
    // Point 500 lay inside the third list (412 to 594), so the view stayed; 800 lies in level 3's
    // tap area, which takes the view away and posts the closed notification once.
    pxui::tapAt(window.get(), QPointF(800, 300));
    ASSERT_TRUE(pxui::runUntil([&] { return !guard || !guard->superview(); }));
    EXPECT_EQ(closed, 1);
}

TEST_F(CategorySlideOutTest, SubCategoriesUnfoldUnderTheirMainRow)
{
    auto window = pxui::makeWindow();
    auto *view = new CategoryView(QRectF(0, 0, 950, 768));
    window->addSubview(view);
    // The tree is handed in directly rather than fetched: A has two sub-categories and B has one.
    auto tree = std::make_shared<PXCategory1st>();
    tree->setShow1st(QList<std::shared_ptr<PXShow1st>>{
        slideOutEntry(QStringLiteral("A"), R"([{"title":"小说","cid":"2101"},{"title":"文学","cid":"2102"}])"),
        slideOutEntry(QStringLiteral("B"), R"([{"title":"茶具","cid":"4101"}])")});
    view->receiveCategoryMainList(tree);
    PXTableViewV2 *table = view->mainTable();
    const auto rowData = [&](int row) { return table->cellDataOfRow(row, 0); };
    ASSERT_EQ(table->tableView()->numberOfRowsInSection(0), 2);

    // NSIndexPath here is section then row. Selecting A unfolds its two sub rows beneath it,
    // giving A, its two subs, and then B at row 3.
    view->PXTableViewV2DidSelectIndexPath(NSIndexPath{0, 0}, rowData(0), table);
    ASSERT_EQ(table->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(table->cellNameOfRow(1, 0), QStringLiteral("CategoryMainSubCell"));
    EXPECT_EQ(table->cellNameOfRow(3, 0), QStringLiteral("CategoryMainCell"));

    // Unfolding B folds A first; B moves up to row 1.
    view->PXTableViewV2DidSelectIndexPath(NSIndexPath{0, 3}, rowData(3), table);
    ASSERT_EQ(table->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(table->cellDataOfRow(1, 0).value<std::shared_ptr<PXShow1st>>()->key(), QStringLiteral("B"));
    EXPECT_EQ(table->cellNameOfRow(2, 0), QStringLiteral("CategoryMainSubCell"));

    // A sub-category asks for its second level.
    view->PXTableViewV2DidSelectIndexPath(NSIndexPath{0, 2}, rowData(2), table);
    EXPECT_EQ(view->curChoiceCid(), QStringLiteral("4101"));
    // Deselecting B folds it again.
    view->PXTableViewV2DidDeselectIndexPath(NSIndexPath{0, 1}, rowData(1), table);
    EXPECT_EQ(table->tableView()->numberOfRowsInSection(0), 2);
    // Gives queued work 300 ms to run before the test ends.
    pxui::runFor(300);
}
