// The older category views and product rows: the row cells, the second-level list, the detail
// pane, and the compact and big-picture product rows with their price and picture rules.

#include "Classes/Category/CategoryDetailView.h"
#include "Classes/Category/CategoryMainCell.h"
#include "Classes/Category/CategoryMainSubCell.h"
#include "Classes/Category/CategorySub2View.h"
#include "Classes/Category/CategorySub3View.h"
#include "Classes/Category/CategorySubCell.h"
#include "Classes/Category/UITableCellCategory1st.h"
#include "Classes/Category/UITableViewCellProductInfo.h"
#include "Classes/Category/UITableViewCellProductListBigPicture.h"
#include "Classes/Filter/Model/CommonCategory.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "support/PXHostileAmounts.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <gtest/gtest.h>

namespace {

// Builds a second-level list with one entry per name, each id being id- plus the name; an empty
// list of names leaves catArray empty.
std::shared_ptr<PXCat2stList> olderCategoryList(const QStringList &names)
{
    auto list = std::make_shared<PXCat2stList>();
    for (const QString &name : names) {
        auto entry = std::make_shared<CommonCurrentCat>();
        entry->setName(name);
        entry->setPx_id(QStringLiteral("id-") + name);
        list->catArray.append(entry);
    }
    return list;
}

// Records the id of each entry the second list reports, or none for a null entry.
struct OlderCategoryPicks : public QObject, public CategorySub2ViewDelegate {
    QStringList picked;
    void CategorySub2ViewDidSelectData(const std::shared_ptr<CommonCurrentCat> &data) override
    {
        picked << (data ? data->px_id() : QStringLiteral("none"));
    }
};

// Builds a product from a name, a price text, a list price text and a picture link; an empty list
// price stands for a product without one.
std::shared_ptr<CommonProduct> olderProduct(const QString &name, const QString &price, const QString &original,
                                            const QString &image)
{
    auto p = std::make_shared<CommonProduct>();
    p->setName(name);
    p->setPrice(price);
    p->setOriginal_price(original);
    p->setImage_url(image);
    return p;
}

} // namespace

class OlderCategoryViewsTest : public PXTestCase
{
};

TEST_F(OlderCategoryViewsTest, RowCellsShowTheirEntry)
{
    // The sub row of the main list is checked for its label place and grey background before it
    // holds any data.
    CategoryMainSubCell main(UITableViewCellStyle::Default, QStringLiteral("r"));
    EXPECT_EQ(main.tLabel()->frame(), QRectF(50, 12.5, 170, 20));
    EXPECT_EQ(main.contentView()->backgroundColor(), QColor(250, 250, 250));
    auto show = std::make_shared<PXShow1st>();
    show->setTitle(QStringLiteral("图书"));
    // The cell takes either a first-level entry or a sub-category and shows the title of each.
    main.setCellData(QVariant::fromValue(show));
    EXPECT_EQ(main.tLabel()->text(), QStringLiteral("图书"));
    EXPECT_EQ(main.frame().height(), 45);
    auto sub = std::make_shared<PXSubCategory>();
    sub->setTitle(QStringLiteral("小说"));
    main.setCellData(QVariant::fromValue(sub));
    EXPECT_EQ(main.tLabel()->text(), QStringLiteral("小说"));
    // Empty data leaves the last title in place.
    main.setCellData(QVariant());
    EXPECT_EQ(main.tLabel()->text(), QStringLiteral("小说"));

    CategorySubCell row(UITableViewCellStyle::Default, QStringLiteral("s"));
    // The sub-category row takes one CommonCurrentCat and shows its name.
    row.setCellData(QVariant::fromValue(olderCategoryList({QStringLiteral("文学")})->catArray.first()));
    EXPECT_EQ(row.nameLabel()->text(), QStringLiteral("文学"));
    EXPECT_EQ(row.nameLabel()->frame(), QRectF(10, 12.5, 162, 20));
}

TEST_F(OlderCategoryViewsTest, FirstLevelRowIconComesFromThePathOrASafeKeyPicture)
{
    struct Case {
        const char *name;
        QString iconPath;
        QString key;
        QString bundleName;
    };
    // Only a key that is a plain name gives a bundle picture (the key plus .png), and only when no
    // icon path is set; a key holding a path or a format sign gives no name at all. The icon path
    // is passed on as the picture source in every case.
    const QList<Case> cases{
        {"no path: the key's picture", QString(), QStringLiteral("98"), QStringLiteral("98.png")},
        {"a path: loaded", QStringLiteral("http://127.0.0.1:9/c.png"), QStringLiteral("98"), QString()},
        {"a key that is a path names nothing", QString(), QStringLiteral("../../etc/x"), QString()},
        {"a key with a format sign names nothing", QString(), QStringLiteral("%@"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UITableCellCategory1st cell(UITableViewCellStyle::Default, QStringLiteral("c"));
        auto entry = std::make_shared<PXShow1st>();
        entry->setIcon_path(c.iconPath);
        entry->setKey(c.key);
        entry->setRow(QStringLiteral("图书音像"));
        cell.setNewShow1st(entry);
        EXPECT_EQ(cell.iconBundleName(), c.bundleName);
        EXPECT_EQ(cell.cateImageView()->imgSrc(), c.iconPath);
        EXPECT_EQ(cell.labelRow()->text(), QStringLiteral("图书音像"));
        // The row label can also be found by its tag.
        EXPECT_EQ(pxui::findByTag(&cell, UITableCellCategory1st::kLabelTag), cell.labelRow());
    }
}

TEST_F(OlderCategoryViewsTest, SecondLevelListRefreshesAndReportsPicks)
{
    auto window = pxui::makeWindow();
    auto *list = new CategorySub2View(QRectF(230, 0, 182, 700));
    window->addSubview(list);
    OlderCategoryPicks picks;
    list->setDelegate(&picks);
    // Refreshing with no data set leaves the table empty.
    list->refreshList();
    EXPECT_EQ(list->listTable()->tableView()->numberOfRowsInSection(0), 0);

    list->setData2st(olderCategoryList({QStringLiteral("小说"), QStringLiteral("文学"), QStringLiteral("传记")}));
    list->refreshList();
    pxui::settle();
    ASSERT_EQ(list->listTable()->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(list->listTable()->cellNameOfRow(1, 0), QStringLiteral("CategorySubCell"));
    // NSIndexPath is section then row, so this is the second row, 文学.
    auto *cell = dynamic_cast<CategorySubCell *>(list->listTable()->tableView()->cellForRowAtIndexPath(NSIndexPath{0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->text(), QStringLiteral("文学"));
    // Above the rows sits a header 20 high.
    EXPECT_EQ(list->listTable()->tableView()->tableHeaderView()->frame().height(), 20);
    pxui::saveSnapshot(window.get(), QStringLiteral("older_category_second_level"));

    // An answer without categories keeps what is shown.
    list->setData2st(olderCategoryList({}));
    list->refreshList();
    EXPECT_EQ(list->listTable()->tableView()->numberOfRowsInSection(0), 3);

    // The tap goes to the cell fetched before the empty answer, which still shows 文学.
    ASSERT_TRUE(pxui::tap(cell));
    EXPECT_EQ(picks.picked, QStringList{QStringLiteral("id-文学")});

    // The detail pane's scroll view fills the pane's frame.
    CategoryDetailView detail(QRectF(0, 0, 300, 200));
    EXPECT_EQ(detail.scrollView()->frame(), QRectF(0, 0, 300, 200));
    EXPECT_EQ(detail.scrollView()->backgroundColor(), QColor(Qt::yellow));
}

TEST_F(OlderCategoryViewsTest, ProductRowsFormatPricesNamesAndPictures)
{
    struct Case {
        const char *name;
        QString price;
        QString shown;
    };
    // Prices show with the yuan sign and two decimals, so 8 becomes ￥8.00.
    QList<Case> prices{
        {"one decimal", QStringLiteral("12.5"), QStringLiteral("￥12.50")},
        {"a whole number", QStringLiteral("8"), QStringLiteral("￥8.00")},
        {"half a cent rounds up, as decimal", QStringLiteral("0.125"), QStringLiteral("￥0.13")},
    };
    // A price is the amount its text starts with ("59元" is 59.00); texts that are no price
    // show the unavailable wording, never a made-up ￥0.00, a negative price or a wrapped number.
    for (const PXLeadingAmount &c : kPXLeadingAmounts)
        prices.append({c.text, QString::fromUtf8(c.text), QStringLiteral("￥") + QString::fromUtf8(c.amount)});
    // A negative price shows the unavailable wording rather than a signed amount.
    prices.append({"-5", QStringLiteral("-5"), pxPriceUnavailableText()});
    for (const char *hostile : kPXHostileAmounts)
        prices.append({hostile, QString::fromUtf8(hostile), pxPriceUnavailableText()});
    for (const Case &c : prices) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh row, so no earlier price is left in its label.
        UITableViewCellProductInfo info;
        info.setPxProduct(olderProduct(QStringLiteral("茶"), c.price, QString(), QStringLiteral("http://127.0.0.1:9/a_b.jpg")));
        info.shouldUpdateInterface();
        EXPECT_EQ(info.labelPrice()->text(), c.shown);
    }

    UITableViewCellProductInfo info;
    // Without a product no picture view is made; it appears on the first update that has one.
    info.shouldUpdateInterface();
    EXPECT_FALSE(info.imageViewProduct());
    info.setPxProduct(olderProduct(QStringLiteral("茶"), QStringLiteral("1"), QString(), QStringLiteral("http://127.0.0.1:9/a_b.jpg")));
    info.shouldUpdateInterface();
    ASSERT_TRUE(info.imageViewProduct());
    EXPECT_EQ(info.imageViewProduct()->frame(), QRectF(20, 15, 70, 70));
    // A one-character name is centred; a name too long for one line is left-aligned and wrapped to
    // two lines.
    EXPECT_EQ(info.labelName()->textAlignment(), NSTextAlignment::Center);
    const QString longName = QStringLiteral("景德镇手绘青花瓷茶具六件套一壶五杯礼盒装送长辈");
    info.setPxProduct(olderProduct(longName, QStringLiteral("1"), QString(), QString()));
    info.shouldUpdateInterface();
    EXPECT_EQ(info.labelName()->textAlignment(), NSTextAlignment::Left);
    EXPECT_EQ(info.labelName()->visibleLines().size(), 2);
    // Refilling starts from the row's own frame, so a short name is not squeezed by a long one.
    info.setPxProduct(olderProduct(QStringLiteral("茶"), QStringLiteral("1"), QString(), QString()));
    info.shouldUpdateInterface();
    EXPECT_EQ(info.labelName()->frame().width(), UITableViewCellProductInfo::kNameFrame.width());

    struct Url {
        QString from;
        QString to;
    };
    // The big picture link swaps the size mark _b or _h before the extension for _e and keeps the
    // extension; a link without such a mark, or an empty one, comes back unchanged.
    const QList<Url> urls{
        {QStringLiteral("http://h/p/1001_b.jpg"), QStringLiteral("http://h/p/1001_e.jpg")},
        {QStringLiteral("http://h/p/1001_h.png"), QStringLiteral("http://h/p/1001_e.png")},
        {QStringLiteral("http://h.cn/p/noext"), QStringLiteral("http://h.cn/p/noext")},
        {QString(), QString()},
    };
    for (const Url &u : urls)
        EXPECT_EQ(UITableViewCellProductListBigPicture::largePictureURL(u.from), u.to) << u.from.toStdString();

    UITableViewCellProductListBigPicture big;
    big.setPxProduct(olderProduct(QStringLiteral("茶"), QStringLiteral("268"), QStringLiteral("398.5"),
                                  QStringLiteral("http://127.0.0.1:9/p/1001_b.jpg")));
    big.shouldUpdateInterface();
    const double b = big.labelName()->frame().bottom();
    // The name-price label and the price sit on one line at the name's bottom, with the price 8
    // after the label ends (321 + 50 = 371, then 379).
    EXPECT_EQ(big.labelNamePrice()->frame(), QRectF(321, b, 50, 19));
    EXPECT_EQ(big.labelPrice()->frame(), QRectF(379, b, 98, 20));
    EXPECT_EQ(big.labelPrice()->text(), QStringLiteral("￥268.00"));
    // A list price shows with the 市场价 prefix and two decimals, and the delete-line picture shows
    // with it.
    EXPECT_EQ(big.labelOriginalPrice()->text(), QStringLiteral("市场价:398.50"));
    EXPECT_FALSE(big.imageViewDeleteLine()->isHidden());
    // The picture asked for is the _e form of the product's _b link, drawn at 500 by 500.
    EXPECT_EQ(big.pxImageView()->imgSrc(), QStringLiteral("http://127.0.0.1:9/p/1001_e.jpg"));
    EXPECT_EQ(big.pxImageView()->frame(), QRectF(226, 30, 500, 500));
    // Without a list price, both the list price label and its delete line hide.
    big.setPxProduct(olderProduct(QStringLiteral("茶"), QStringLiteral("268"), QString(), QString()));
    big.shouldUpdateInterface();
    EXPECT_TRUE(big.labelOriginalPrice()->isHidden());
    EXPECT_TRUE(big.imageViewDeleteLine()->isHidden());
}

namespace {
// Records the id of each entry the third list reports, or none for a null entry.
struct OlderCategoryThirdPicks : public QObject, public CategorySub3ViewDelegate {
    QStringList picked;
    void CategorySub3ViewDidSelectData(const std::shared_ptr<CommonCurrentCat> &data) override
    {
        picked << (data ? data->px_id() : QStringLiteral("none"));
    }
};
} // namespace

TEST_F(OlderCategoryViewsTest, BrowserMainRowAndThirdLevelList)
{
    auto window = pxui::makeWindow();
    struct Case {
        const char *name;
        QString desc;
        double titleY;
    };
    // The title sits at y 9 with a description and at 17.5 without one, where the description
    // label hides.
    for (const Case &c : {Case{"with a description", QStringLiteral("小说 文学 传记"), 9}, Case{"without", QString(), 17.5}}) {
        SCOPED_TRACE(c.name);
        auto *cell = new CategoryMainCell(UITableViewCellStyle::Default, QStringLiteral("m"));
        window->addSubview(cell);
        auto entry = std::make_shared<PXShow1st>();
        // The key ../x names a path, so no bundle picture is taken and the icon path is the
        // picture source.
        entry->setKey(QStringLiteral("../x"));
        entry->setIcon_path(QStringLiteral("http://127.0.0.1:9/c/1.png"));
        entry->setRow(QStringLiteral("图书"));
        entry->setDesc(c.desc);
        cell->setCellData(QVariant::fromValue(entry));
        pxui::settle();
        EXPECT_TRUE(cell->pictureBundleName().isEmpty());
        EXPECT_EQ(cell->picture()->imgSrc(), entry->icon_path());
        EXPECT_EQ(cell->titleLabel()->frame(), QRectF(50, c.titleY, 170, 20));
        EXPECT_EQ(cell->descLabel()->isHidden(), c.desc.isEmpty());
        EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("图书"));
    }

    auto *third = new CategorySub3View(QRectF(412, 0, 182, 700));
    window->addSubview(third);
    OlderCategoryThirdPicks picks;
    third->setDelegate(&picks);
    auto list = std::make_shared<PXCat3stList>();
    // The third list reuses the entries of the second-level builder, so their ids are id- plus the
    // name.
    list->catArray = olderCategoryList({QStringLiteral("茶具"), QStringLiteral("瓷器")})->catArray;
    third->setData3st(list);
    third->refreshList();
    pxui::settle();
    ASSERT_EQ(third->listTable()->tableView()->numberOfRowsInSection(0), 2);
    // Tapping the first row reports 茶具's id to the delegate.
    ASSERT_TRUE(pxui::tap(third->listTable()->tableView()->cellForRowAtIndexPath(NSIndexPath{0, 0})));
    EXPECT_EQ(picks.picked, QStringList{QStringLiteral("id-茶具")});
}
