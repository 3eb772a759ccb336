// The developer panel's list and pages: request-list rows, the parameters text, the raw-answer
// page's address and the list's delegate.

#include "PXEngine/Utilities/ActionMenu/AMDatasCtrlor.h"
#include "PXEngine/Utilities/ActionMenu/AMParamCtrlor.h"
#include "PXEngine/Utilities/ActionMenu/AMTableView.h"
#include "PXEngine/Utilities/ActionMenu/URLListCell.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWebView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <QRegularExpression>

#include <memory>

namespace {

// No shared setup: each test builds the page, cell or list it checks.
class DevPanelPagesTest : public PXTestCase
{
};

TEST_F(DevPanelPagesTest, ParameterTextPutsEachQueryPieceOnALineOfItsOwn)
{
    struct Case {
        QString url;
        QString text;
    };
    // The text is the URL up to and including the first "?", then each "&" piece with "\n\r"
    // before it; without a "?" it is empty. In the last case the pieces are "a=%20x", "" and
    // "c=d?e", so the empty one shows as two separators in a row.
    const Case cases[] = {
        {"http://h/index.php?action=a&b=1", "http://h/index.php?\n\raction=a\n\rb=1"},
        {"http://h/index.php?", "http://h/index.php?\n\r"},
        {"http://h/index.php", ""},
        {"", ""},
        // Only the first "?" splits; pieces stay escaped, empty pieces are kept.
        {"http://h/i?a=%20x&&c=d?e", "http://h/i?\n\ra=%20x\n\r\n\rc=d?e"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AMParamCtrlor::paramTextForURL(c.url), c.text) << c.url.toStdString();

    auto page = std::make_unique<AMParamCtrlor>();
    page->setRequestURL("http://h/index.php?action=a&b=1");
    // setRequestURL comes before the view is loaded, and the text view is filled when the view
    // loads.
    page->loadViewIfNeeded();
    // The text view shows one piece a line.
    EXPECT_EQ(page->textView()->text().split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts),
              (QStringList{"http://h/index.php?", "action=a", "b=1"}));
    EXPECT_FALSE(page->textView()->isEditable());
    // The text view sits below a 40-point bar: 40 + 728 = 768.
    EXPECT_EQ(page->textView()->frame(), QRectF(0, 40, 1024, 728));
    ASSERT_TRUE(pxui::findByText(page->view(), "关闭"));
    // The close button is 50 wide against the right edge: 974 + 50 = 1024.
    EXPECT_EQ(pxui::findByText(page->view(), "关闭")->frame(), QRectF(974, 20, 50, 40));
}

TEST_F(DevPanelPagesTest, RawAnswerPageLoadsTheURLInItsReadableForm)
{
    // "&result_format=3" is appended to the URL as given; both URLs already hold a query, so "&"
    // joins them.
    const struct {
        QString url;
        QString loaded;
    } cases[] = {
        {"http://127.0.0.1:9/index.php?action=get_time&udid=1", "http://127.0.0.1:9/index.php?action=get_time&udid=1&result_format=3"},
        {"http://127.0.0.1:9/index.php?action=x", "http://127.0.0.1:9/index.php?action=x&result_format=3"},
    };
    for (const auto &c : cases) {
        auto page = std::make_unique<AMDatasCtrlor>();
        page->setRequestURL(c.url);
        page->loadViewIfNeeded();
        ASSERT_TRUE(page->webView());
        EXPECT_EQ(page->webView()->request().absoluteString(), c.loaded);
        EXPECT_EQ(page->webView()->frame(), QRectF(0, 20, 1024, 748));
        EXPECT_TRUE(page->webView()->scalesPageToFit());
    }
    // Nothing to load: the page stays empty.
    auto empty = std::make_unique<AMDatasCtrlor>();
    empty->loadViewIfNeeded();
    EXPECT_TRUE(empty->webView()->request().absoluteString().isEmpty());
}

TEST_F(DevPanelPagesTest, URLRowsAreAtLeastFiftyHighAndShowNoSecrets)
{
    URLListCell cell(UITableViewCellStyle::Default, "listCell");
    // The text view has 10-point margins: 10 + 939 + 10 = 959, the list's width.
    EXPECT_EQ(cell.tView()->frame(), QRectF(10, 5, 939, 40));

    // A short URL gives the 50-point minimum row, with its separator at 49, one point above the
    // bottom.
    cell.setCellData(QString("http://h/index.php?action=a"));
    EXPECT_EQ(cell.contentView()->frame().height(), 50);
    EXPECT_EQ(cell.line()->frame().y(), 49);

    // A long URL wraps: the row is its text's height plus 11.
    const QString longURL = "http://h/index.php?" + QString("k=v&").repeated(120) + "token_id=SECRET&password=pw1";
    // A long URL wraps: the row is the text height plus 11, and the separator stays one point
    // above the bottom, at the text height plus 10.
    cell.setCellData(longURL);
    const double textHeight = cell.tView()->frame().height();
    EXPECT_GT(textHeight, 50);
    EXPECT_EQ(cell.contentView()->frame().height(), textHeight + 11);
    EXPECT_EQ(cell.line()->frame().y(), textHeight + 10);
    // The cell shows the URL with the token_id and password values replaced.
    EXPECT_FALSE(cell.tView()->text().contains("SECRET"));
    EXPECT_FALSE(cell.tView()->text().contains("pw1"));
    EXPECT_TRUE(cell.tView()->text().contains("token_id=***"));

    // Anything but a text leaves the row as it was.
    cell.setCellData(QVariant());
    EXPECT_EQ(cell.contentView()->frame().height(), textHeight + 11);
}

// Records each selection as "index:data" and counts the requests for more rows.
class RecordingListDelegate : public AMTableViewDelegate
{
public:
    void AMTableViewDidSelectIndex(long index, const QVariant &withData, AMTableView *) override
    {
        selected.append(QString("%1:%2").arg(index).arg(withData.toString()));
    }
    void AMTableViewNeedLoadMore(AMTableView *) override { ++loadMore; }
    QStringList selected;
    int loadMore = 0;
};

TEST_F(DevPanelPagesTest, ListRowsFollowTheCellClassAndReportToTheirDelegate)
{
    auto window = pxui::makeWindow();
    auto *list = new AMTableView(QRectF(0, 0, 959, 600));
    window->addSubview(list);
    RecordingListDelegate delegate;
    list->setDelegate(&delegate);

    QVariantList urls;
    for (int i = 0; i < 10; ++i)
        urls.append(QString("http://h/index.php?n=%1").arg(i));
    // Without a cell class the list shows no rows, even with ten items given.
    list->refreshTableForData(urls);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);   // no cell class yet

    // Once the cell class is set, the same data gives ten rows, each 50 high for these short URLs.
    list->setCellClassString(URLListCell::registeredName());
    list->refreshTableForData(urls);
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 10);
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath({0, 3}).height(), 50);

    // Rows 7, 8 and 9 of ten are the last four: showing them asks for more.
    list->tableView()->scrollToRowAtIndexPath({0, 9}, UITableViewScrollPosition::Bottom, false);
    pxui::settle();
    EXPECT_GT(delegate.loadMore, 0);

    pxui::settle();
    UITableViewCell *row = list->tableView()->cellForRowAtIndexPath({0, 9});
    ASSERT_TRUE(row);
    // Tapping row 9 reports both its index and its data, the row's URL string.
    ASSERT_TRUE(pxui::tap(row));
    EXPECT_EQ(delegate.selected, QStringList{"9:http://h/index.php?n=9"});

    // A name that names no class gives blank rows of no height.
    list->setCellClassString("NoSuchCell");
    list->refreshTableForData(urls);
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath({0, 0}).height(), 0);
}

} // namespace
