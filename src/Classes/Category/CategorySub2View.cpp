#include "Classes/Category/CategorySub2View.h"

#include "Classes/Category/CategorySubCell.h"
#include "Classes/Filter/Model/CommonCategory.h"
#include "platform/uikit/UITableView.h"

namespace {

UIView *categorySub2Edge(double width)
{
    auto *edge = new UIView(QRectF(0, 0, width, CategorySub2View::kEdgeHeight));
    edge->setBackgroundColor(Qt::transparent);
    edge->setUserInteractionEnabled(false);
    return edge;
}

} // namespace

CategorySub2View::CategorySub2View(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(QColor(245, 245, 245));
    listTable_ = new PXTableViewV2(bounds());
    listTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    listTable_->setDelegate(this);
    UITableView *table = listTable_->tableView();
    table->setBackgroundColor(Qt::transparent);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setTableHeaderView(categorySub2Edge(table->bounds().width()));
    table->setTableFooterView(categorySub2Edge(table->bounds().width()));
    addSubview(listTable_);
    auto *line = new UIView(QRectF(0, 0, 1, frame.height()));
    line->setBackgroundColor(QColor(220, 220, 220));
    line->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    addSubview(line);
}

void CategorySub2View::refreshList()
{
    if (!data2st_ || data2st_->catArray.isEmpty())
        return;
    listTable_->clearDatasOfSection(0);
    QVariantList rows;
    for (const auto &entry : data2st_->catArray)
        rows.append(QVariant::fromValue(entry));
    listTable_->appendDataArray(rows, CategorySubCell::registeredName(), 0);
    listTable_->refreshTable();
}

void CategorySub2View::PXTableViewV2DidSelectIndexPath(const NSIndexPath &, const QVariant &data, PXTableViewV2 *)
{
    if (CategorySub2ViewDelegate *d = delegate_.get())
        d->CategorySub2ViewDidSelectData(data.value<std::shared_ptr<CommonCurrentCat>>());
}
