/*
 * Serves as data source and delegate for one page's grouped table. Each table call reads the
 * first-level category at mainIndex_ from the shared tree through firstLevel and group, so an
 * index or section out of range gives an empty page, not a crash. Cells are reused: seven tiles
 * are built once per cell and refilled for every row they show. A tile tap turns the tile's link
 * into a category id, posts the reset notification and then routes to that category's product
 * list.
 */
#include "Classes/Category/CustomTableView.h"

#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableViewCell.h"

namespace {
const QColor kCategoryPageGrey(242, 242, 242);
const QString kCategoryCellId = QStringLiteral("customTableViewCell");
const QString kCategoryLinkPrefix = QStringLiteral("category://cid=");
constexpr double kCategoryPageWidth = 950;
constexpr double kCategoryHeaderHeight = 30;
constexpr double kCategoryHeaderViewHeight = 40;
constexpr double kCategoryFooterHeight = 5;
constexpr double kCategoryTileY = 15;
} // namespace

CustomTableView::CustomTableView(const QRectF &frame) : UIView(frame)
{
    homeTableView_ = new UITableView(QRectF(0, 10, kCategoryPageWidth, 768), UITableViewStyle::Grouped);
    homeTableView_->setBackgroundColor(kCategoryPageGrey);
    homeTableView_->setContentInset(UIEdgeInsetsMake(20, 0, 85, 0));
    homeTableView_->setSeparatorColor(Qt::transparent);
    homeTableView_->setDataSource(this);
    homeTableView_->setDelegate(this);
    addSubview(homeTableView_);
    setBackgroundColor(Qt::transparent);
    layer()->setBorderColor(Qt::transparent);
    layer()->setBorderWidth(0.5);
}

std::shared_ptr<PXShow1st> CustomTableView::firstLevel() const
{
    if (!category1st_ || !category1st_->show1st())
        return nullptr;
    const auto &list = *category1st_->show1st();
    // A mainIndex_ past the end of the list gives null, and the table then reports no sections.
    return mainIndex_ < quint64(list.size()) ? list.at(qsizetype(mainIndex_)) : nullptr;
}

std::shared_ptr<PXGroupModel> CustomTableView::group(int section) const
{
    const auto first = firstLevel();
    if (!first || !first->group() || section < 0 || section >= first->group()->size())
        return nullptr;
    return first->group()->at(section);
}

int CustomTableView::numberOfSectionsInTableView(UITableView *)
{
    const auto first = firstLevel();
    return first && first->group() ? int(first->group()->size()) : 0;
}

int CustomTableView::tableViewNumberOfRowsInSection(UITableView *, int section)
{
    const auto g = group(section);
    // Rows are rounded up: 15 entries give (15 + 6) / 7 = 3 rows, the last holding one tile.
    return g && g->subCategory() ? rowsForEntries(g->subCategory()->size()) : 0;
}

double CustomTableView::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return kRowHeight;
}

double CustomTableView::tableViewHeightForHeaderInSection(UITableView *, int section)
{
    const auto g = group(section);
    // Only a named group gets the 30-point header space; an unnamed one gets none and no header
    // view.
    return g && !g->name().isEmpty() ? kCategoryHeaderHeight : 0;
}

double CustomTableView::tableViewHeightForFooterInSection(UITableView *, int)
{
    return kCategoryFooterHeight;
}

UIView *CustomTableView::tableViewViewForHeaderInSection(UITableView *, int section)
{
    const auto g = group(section);
    if (!g || g->name().isEmpty())
        return nullptr;
    auto *header = new UIView(QRectF(0, 0, kCategoryPageWidth, kCategoryHeaderViewHeight));
    header->setBackgroundColor(kCategoryPageGrey);
    const QFont font = UIFont::systemFontOfSize(16);
    const double w = PXFunction::getWidthForString(g->name(), font, kCategoryHeaderViewHeight);
    // The heading is centred on the measured text width: a 100-point name gives x = 425.
    const double x = (kCategoryPageWidth - w) / 2;
    auto *label = new UILabel(QRectF(x, 0, w, kCategoryHeaderViewHeight));
    label->setText(g->name());
    label->setFont(font);
    label->setTextColor(QColor(162, 162, 162));
    label->setBackgroundColor(Qt::transparent);
    header->addSubview(label);
    // On screens with a scale of 1 or less, or with no main screen, the side lines are drawn at
    // 90% opacity.
    const bool fine = UIScreen::mainScreen() && UIScreen::mainScreen()->scale() > 1;
    QColor lineColour(220, 220, 220);
    if (!fine)
        lineColour.setAlphaF(0.9);
    // Both side lines are x - 270 long, so with x = 425 the left runs 240–395 and the right
    // 555–710, each 30 points clear of the label and 240 points in from its edge of the page.
    const double lineWidth = x - 270;
    for (const double lineX : {240.0, x + w + 30}) {
        auto *line = new UIView(QRectF(lineX, 20, lineWidth, 0.5));
        line->setBackgroundColor(lineColour);
        header->addSubview(line);
    }
    return header;
}

UITableViewCell *CustomTableView::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCategoryCellId);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kCategoryCellId);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundView(new UIView());
        cell->setBackgroundColor(kCategoryPageGrey);
        // Tiles sit at 28 + 132·i, from 28 to 820, tagged 10086 + i so that reused cells can find
        // them again.
        for (int i = 0; i < kTilesPerRow; ++i) {
            SubCategoryBannerView *tile = SubCategoryBannerView::createWithDelegate(this, QPointF(tileX(i), kCategoryTileY));
            tile->setTag(kFirstTileTag + i);
            // A tile's gesture waits for the table's pan to fail, so a scroll that starts on a
            // tile is not taken as a tap.
            tile->requireFailureOfGestureRecognizer(tableView->panGestureRecognizer());
            cell->contentView()->addSubview(tile);
        }
    }
    const auto g = group(indexPath.section);
    for (int i = 0; i < kTilesPerRow; ++i) {
        auto *tile = qobject_cast<SubCategoryBannerView *>(cell->contentView()->viewWithTag(kFirstTileTag + i));
        if (!tile)
            continue;
        // The entry index is 7·row + i: row 2, tile 3 is entry 17. Entries past the group's end
        // get no info and show an empty tile. The tile's index path stores the entry index, not
        // the table row.
        const int entry = kTilesPerRow * indexPath.row + i;
        std::shared_ptr<PXSubCategory> info;
        if (g && g->subCategory() && entry < g->subCategory()->size())
            info = g->subCategory()->at(entry);
        tile->setCategoryInfo(info);
        tile->setIndexPath(NSIndexPath::indexPathForRow(entry, indexPath.section));
    }
    return cell;
}

void CustomTableView::didSelectSubCategoryBannerView(SubCategoryBannerView *tile)
{
    // An empty tile does nothing.
    if (!tile || !tile->categoryInfo())
        return;
    const auto info = tile->categoryInfo();
    const auto first = firstLevel();
    const auto g = group(tile->indexPath().section);
    QString cid = info->link();
    if (cid.startsWith(kCategoryLinkPrefix))
        cid = cid.mid(kCategoryLinkPrefix.size());
    // An invalid id stops before the notification, so the tab state is left as it was.
    if (!PXFunction::checkStringValid(QVariant(cid)))
        return;
    NSNotificationCenter::defaultCenter()->postNotificationName(kResetNotification);
    // The log string reads "floor=<group name>-<entry>#content=<tile title>#source=<category
    // title>". The two-argument arg fills %3 and %4 in one step.
    const QString others = QStringLiteral("floor=%1-%2#content=%3#source=%4")
                               .arg(g ? g->name() : QString())
                               .arg(tile->indexPath().row)
                               .arg(info->title(), first ? first->title() : QString());
    PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://cate_id=%1").arg(cid), kLogPage, others, QVariant());
}
