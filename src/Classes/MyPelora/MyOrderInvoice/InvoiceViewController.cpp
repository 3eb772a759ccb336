/*
 * The invoice change screen of a placed order: a title bar with close and save buttons over a
 * table whose header is the "no invoice" switch and whose footer opens the new-title form. On load
 * it asks for the shop's saved titles and the offered contents, each through its own lazily made
 * PXCheckOutService, and each answer refreshes the table on its own. Section 0 is the personal
 * title and each later section one saved title. Touching a title row expands it into content rows
 * through expand, which keeps the table's row counts in step with selectIndex_ and isOpen_. Save
 * hands newinvoice_content_ and newinvoice_title_ to the delegate, while switching to no invoice
 * sends a cancel whose success hands two empty texts.
 */
#include "Classes/MyPelora/MyOrderInvoice/InvoiceViewController.h"

#include "Classes/Cart/NewCart/Common/PXCheckOutService.h"
#include "PXEngine/OldService/PXCheckOutService/InvoiceType.h"
#include "PXEngine/OldService/PXCheckOutService/PXInvoice.h"
#include "PXEngine/OldService/PXCheckOutService/PXInvoiceList.h"
#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "Classes/MyPelora/MyOrderDetail/PXOrderUpdate.h"
#include "Classes/MyPelora/MyOrderInvoice/AddInvoicetitleViewCtrler.h"
#include "PXDevLib/PXUILib/PXTableView/BaseCell.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"

namespace {

constexpr double kInvoiceToastSeconds = 2;
// Title and content rows place their radio and text at different x positions, so they use separate
// reuse identifiers and a cell built for one kind is never dequeued for the other.
const QString kInvoiceTitleRowIdentifier = QStringLiteral("InvoiceTitleRow");
const QString kInvoiceContentRowIdentifier = QStringLiteral("InvoiceContentRow");

// One rectangle table of the invoice screen.
struct InvoiceLayout {
    QRectF title{140, 15, 180, 20};
    QRectF save{400, 5, 80, 40};
    QRectF titleRadio{20, 13, 18, 18};
    QRectF titleText{60, 10, 100, 25};
    QRectF contentRadio{60, 13, 18, 18};
    QRectF contentText{100, 10, 200, 25};
    double rowLineY = 43;
    QRectF switchImage{0, 13.5, 18, 18};      // inside the switch button at x = 20
    // Given in header coordinates; viewDidLoad shifts it by -20 because the label sits inside the
    // switch button at x = 20, so x 60 becomes 40.
    QRectF switchText{60, 10, 100, 25};
    // The footer keeps this fixed width instead of the view's width; the new-title form is framed
    // 512 wide as well.
    double footerWidth = 512;
    QRectF footerText{20, 9, 100, 25};        // "新增发票抬头" needs 84 points in this font
    double footerLineY = 44;
};

// Shared by the switch and by every row radio, so marked and unmarked states look the same
// everywhere.
UIImage invoiceRadio(bool marked)
{
    return UIImage::imageNamed(marked ? QStringLiteral("invoice_select") : QStringLiteral("invoice_select_no"));
}

} // namespace

InvoiceViewController::InvoiceViewController(QObject *parent) : UIViewController(parent) {}

InvoiceViewController::~InvoiceViewController()
{
    // Only services already created are released; the three list and cancel services come from
    // makeService on first use, so any of them may still be null.
    for (const auto &service : {listSavedInvoiceService_, listInvoiceService_, cancelInvoiceService_}) {
        if (service)
            service->releaseService();
    }
    if (updateOrderService_)
        updateOrderService_->releaseService();
}

void InvoiceViewController::getOrderInvoice(const ReceiverOrder &order)
{
    // The answer arrives at updateOrderLoadData.
    pxSendOrderUpdate(updateOrderService_, this, &InvoiceViewController::updateOrderLoadData, order);
}

void InvoiceViewController::updateOrderLoadData(const PXModelPtr &model)
{
    pxOrderUpdateFailed(view(), model, kInvoiceToastSeconds);
}

void InvoiceViewController::viewDidLoad()
{
    const InvoiceLayout l;
    const double w = view()->frame().width();
    const double h = view()->frame().height();
    // Each load starts with no title selected, rows open by default and no content chosen; the two
    // texts chosen are not reset here.
    selectIndex_.reset();
    isOpen_ = true;
    iselectContent_ = -1;
    view()->setBackgroundColor(Qt::white);
    UIView *bar = orderdetail::makeTitleBar(view(), Qt::white, QStringLiteral("开具发票"), l.title);
    UIButton *back = orderdetail::makeCloseButton(true);
    back->addTarget(this, [this](UIControl *, UIEvent *) { closePress(); }, UIControlEventTouchUpInside);
    bar->addSubview(back);
    saveButton_ = orderdetail::makeBarTextButton(l.save, QStringLiteral("保存"), 18);
    saveButton_->addTarget(this, [this](UIControl *, UIEvent *) { preservePress(); }, UIControlEventTouchUpInside);
    bar->addSubview(saveButton_);

    // The table fills what remains under the title bar, starting 1 point below it.
    tableView_ = new UITableView(QRectF(0, orderdetail::kTitleBarHeight + 1, w, h - orderdetail::kTitleBarHeight - 1));
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setBackgroundColor(orderdetail::kFormBackground);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);

    auto *header = new UIView(QRectF(0, 0, w, kHeaderHeight));
    switchButton_ = new UIButton(QRectF(20, 0, w - 20, kHeaderHeight));
    switchImage_ = new UIImageView(l.switchImage);
    switchImage_->setImage(invoiceRadio(false));
    // Not interactive, so touches on the image reach the switch button underneath.
    switchImage_->setUserInteractionEnabled(false);
    switchButton_->addSubview(switchImage_);
    switchButton_->addSubview(orderdetail::makeLabel(l.switchText.translated(-20, 0), 14, orderdetail::kDarkGrey, QStringLiteral("不开具发票")));
    switchButton_->addTarget(this, [this](UIControl *, UIEvent *) { topbtnPress(); }, UIControlEventTouchUpInside);
    header->addSubview(switchButton_);
    tableView_->setTableHeaderView(header);

    auto *footer = new UIView(QRectF(0, 0, l.footerWidth, kHeaderHeight));
    addButton_ = new UIButton(QRectF(0, 0, l.footerWidth - 20, kHeaderHeight));
    // With a 512 footer the button is 492 wide and the 7-point arrow sits at x 485, ending at the
    // button's right edge.
    auto *arrow = new UIImageView(QRectF(l.footerWidth - 20 - 7, 16, 7, 13));
    arrow->setImage(UIImage::imageNamed(QStringLiteral("arrow_right")));
    arrow->setUserInteractionEnabled(false);
    addButton_->addSubview(arrow);
    addButton_->addSubview(orderdetail::makeLabel(l.footerText, 14, orderdetail::kDarkGrey, QStringLiteral("新增发票抬头")));
    addButton_->addTarget(this, [this](UIControl *, UIEvent *) { btnAddInvoiceSelect(); }, UIControlEventTouchUpInside);
    footer->addSubview(addButton_);
    footer->addSubview(orderdetail::makeLine(QRectF(0, l.footerLineY, l.footerWidth, 1), orderdetail::kRowLine));
    tableView_->setTableFooterView(footer);
    view()->addSubview(tableView_);

    // Both requests go out together and may answer in either order; each answer handler stands
    // alone.
    getInvoice();
    selectInvoice();
}

// ---- requests ---------------------------------------------------------------------------------------

std::shared_ptr<PXCheckOutService> InvoiceViewController::makeService(void (InvoiceViewController::*answer)(const PXModelPtr &))
{
    // The service calls answer on this controller when its request finishes.
    return std::make_shared<PXCheckOutService>(this, answer);
}

void InvoiceViewController::getInvoice()
{
    // Created once and reused, so repeated loads share one service.
    if (!listSavedInvoiceService_)
        listSavedInvoiceService_ = makeService(&InvoiceViewController::savedInvoiceDidLoad);
    listSavedInvoiceService_->listInvoiceByShop(shop_id_);
}

void InvoiceViewController::selectInvoice()
{
    if (!listInvoiceService_)
        listInvoiceService_ = makeService(&InvoiceViewController::invoiceTypeDataDidLoad);
    listInvoiceService_->listInvoiceType(shop_id_);
}

void InvoiceViewController::GetCancelInvoice(const QString &shopId)
{
    if (!cancelInvoiceService_)
        cancelInvoiceService_ = makeService(&InvoiceViewController::cancelDidLoad);
    cancelInvoiceService_->cancelInvoice(shopId);
}

void InvoiceViewController::savedInvoiceDidLoad(const PXModelPtr &model)
{
    // A null answer is ignored; an error keeps the previous list and only shows the message.
    if (!model)
        return;
    if (model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, model->errorMsg(), kInvoiceToastSeconds);
        return;
    }
    // Any other model type is ignored. Example: with 3 saved titles the sections are 0..3; if
    // section 3 was selected and the new list has 1 title, sections drop to 2 and the selection is
    // cleared before reloading.
    if (auto list = std::dynamic_pointer_cast<PXInvoiceList>(model)) {
        invoiceListData_ = list;
        // A selected saved title may have moved away; start the choice over.
        if (selectIndex_ && *selectIndex_ >= numberOfSectionsInTableView(tableView_))
            selectIndex_.reset();
        tableView_->reloadData();
    }
}

void InvoiceViewController::invoiceTypeDataDidLoad(const PXModelPtr &model)
{
    if (!model)
        return;
    if (model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, model->errorMsg(), kInvoiceToastSeconds);
        return;
    }
    auto types = std::dynamic_pointer_cast<InvoiceType>(model);
    if (!types)
        return;
    // The new contents show at the next reload or expansion; rows already listed keep the
    // count the table knows until then.
    const bool shown = selectIndex_ && isOpen_;
    // Collapsing with the old contents first makes the deleted rows match the count the table
    // holds; reopening afterwards inserts the new count. Example: 3 rows shown and 5 new contents
    // delete rows 1..3, then insert rows 1..5.
    if (shown)
        expand(selectIndex_, false);
    invoiceTypeData_ = types;
    if (shown)
        expand(selectIndex_, true);
}

void InvoiceViewController::cancelDidLoad(const PXModelPtr &model)
{
    // Removes the "保存中..." spinner that topbtnPress shows before sending the cancel, whatever the
    // outcome.
    PXPadToast::closeToast();
    if (!model)
        return;
    if (model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeSpinner, model->errorMsg(), kInvoiceToastSeconds);
        return;
    }
    if (PXInvoiceViewDelegate *delegate = resultDelegate())
        delegate->updataInvoiceContent(QStringLiteral(""), QStringLiteral(""));
    if (navigationController())
        navigationController()->popToRootViewController(true);
}

// ---- controls -------------------------------------------------------------------------------------

void InvoiceViewController::closePress()
{
    if (navigationController())
        navigationController()->popViewController(true);
}

PXInvoiceViewDelegate *InvoiceViewController::resultDelegate() const
{
    // Null when the delegate is gone (the QPointer clears itself) or when it does not implement
    // PXInvoiceViewDelegate; callers then skip the hand-off.
    return dynamic_cast<PXInvoiceViewDelegate *>(idelegate_.data());
}

void InvoiceViewController::preservePress()
{
    // The texts are handed over as they stand; null ones mean nothing was chosen.
    if (PXInvoiceViewDelegate *delegate = resultDelegate())
        delegate->updataInvoiceContent(newinvoice_content_, newinvoice_title_);
    if (navigationController())
        navigationController()->popToRootViewController(true);
}

void InvoiceViewController::topbtnPress()
{
    // The switch keeps the selected title and only closes or reopens its content rows.
    const std::optional<int> selected = selectIndex_;
    if (noInvoice_) {
        noInvoice_ = false;
        switchImage_->setImage(invoiceRadio(false));
        expand(selected, true);
    } else {
        // Turning the switch on collapses the rows and sends the cancel at once; turning it off
        // sends nothing.
        noInvoice_ = true;
        switchImage_->setImage(invoiceRadio(true));
        expand(selected, false);
        PXPadToast::showToastFromView(view(), PXToastTypeSpinner, QStringLiteral("保存中..."));
        GetCancelInvoice(shop_id_);
    }
    tableView_->reloadData();
}

void InvoiceViewController::btnAddInvoiceSelect()
{
    // No parent: the navigation controller takes the form, or it is deleted when there is none.
    auto *form = new AddInvoicetitleViewCtrler();
    form->setShop_id(shop_id_);
    form->setInvoiceType(invoiceTypeData_);
    // The form reports to the same delegate, so its result bypasses this screen.
    form->setDelegate(idelegate_.data());
    form->view()->setFrame(QRectF(0, 0, 512, view()->frame().height()));
    form->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    if (navigationController())
        navigationController()->pushViewController(form, true);
    else
        form->deleteLater();
}

// ---- table ------------------------------------------------------------------------------------------

QStringList InvoiceViewController::contents() const
{
    // Empty while the contents have not loaded or carry no array.
    return invoiceTypeData_ && invoiceTypeData_->typeArray ? *invoiceTypeData_->typeArray : QStringList();
}

QStringList InvoiceViewController::savedTitles() const
{
    QStringList titles;
    // Titles keep the list's order; saved title i is shown in section i + 1.
    if (invoiceListData_ && invoiceListData_->invoiceList) {
        for (const auto &invoice : *invoiceListData_->invoiceList)
            titles.append(invoice->invoice_title());
    }
    return titles;
}

QString InvoiceViewController::titleOfSection(int section) const
{
    if (section == 0)
        return kPersonalTitle;
    const QStringList titles = savedTitles();
    // A section past the saved titles gets an empty title.
    return section - 1 < titles.size() ? titles.at(section - 1) : QString();
}

int InvoiceViewController::contentRowsShown(int section) const
{
    // Example: with section 2 selected, rows open and 4 contents, section 2 shows 4 content rows
    // (5 rows with its title) and every other section only its title row.
    return selectIndex_ && *selectIndex_ == section && isOpen_ ? int(contents().size()) : 0;
}

int InvoiceViewController::numberOfSectionsInTableView(UITableView *)
{
    return 1 + int(savedTitles().size());
}

int InvoiceViewController::tableViewNumberOfRowsInSection(UITableView *, int section)
{
    return 1 + contentRowsShown(section);
}

double InvoiceViewController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return kRowHeight;
}

UITableViewCell *InvoiceViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    const InvoiceLayout l;
    const bool titleRow = indexPath.row == 0;
    const QString identifier = titleRow ? kInvoiceTitleRowIdentifier : kInvoiceContentRowIdentifier;
    // Subviews are built only for a new cell; a reused cell just gets its image and text through
    // the tags.
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        const double w = view()->frame().width();
        cell = new BaseCell(UITableViewCellStyle::Default, identifier);
        cell->setFrame(QRectF(0, 0, w, kRowHeight));
        cell->setBackgroundColor(Qt::transparent);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        auto *radio = new UIImageView(titleRow ? l.titleRadio : l.contentRadio);
        radio->setTag(kRadioTag);
        cell->contentView()->addSubview(radio);
        UILabel *text = orderdetail::makeLabel(titleRow ? l.titleText : l.contentText, 14, orderdetail::kDarkGrey);
        text->setNumberOfLines(0);
        text->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
        text->setTag(kTextTag);
        cell->contentView()->addSubview(text);
        UIView *line = orderdetail::makeLine(QRectF(0, l.rowLineY, w, 1), orderdetail::kRowLine);
        line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        cell->contentView()->addSubview(line);
    }
    // Comparing the optional with an int is false when nothing is selected; a content row is
    // marked by its index alone, as only the selected section shows content rows.
    const bool marked = titleRow ? selectIndex_ == indexPath.section : indexPath.row - 1 == iselectContent_;
    const QStringList list = contents();
    const QString text = titleRow ? titleOfSection(indexPath.section)
                                  : (indexPath.row - 1 < list.size() ? list.at(indexPath.row - 1) : QString());
    if (auto *radio = qobject_cast<UIImageView *>(cell->contentView()->viewWithTag(kRadioTag)))
        radio->setImage(invoiceRadio(marked));
    if (auto *label = qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kTextTag)))
        label->setText(text);
    return cell;
}

void InvoiceViewController::expand(std::optional<int> section, bool open)
{
    const std::optional<int> oldSection = selectIndex_;
    // The old row count is taken before any state changes, so exactly the rows on screen are
    // deleted.
    const int oldRows = oldSection ? contentRowsShown(*oldSection) : 0;
    if (oldRows > 0) {
        // Cleared before deleting so the data source already reports the smaller count when the
        // table checks it at endUpdates.
        isOpen_ = false;
        QList<NSIndexPath> gone;
        for (int r = 1; r <= oldRows; ++r)
            gone.append(NSIndexPath{*oldSection, r});
        tableView_->beginUpdates();
        tableView_->deleteRowsAtIndexPaths(gone, UITableViewRowAnimation::Top);
        tableView_->endUpdates();
    }
    // The new state is set before inserting, so the reported count already includes the new rows.
    selectIndex_ = section;
    isOpen_ = open;
    const int newRows = section ? contentRowsShown(*section) : 0;
    if (newRows > 0) {
        QList<NSIndexPath> come;
        for (int r = 1; r <= newRows; ++r)
            come.append(NSIndexPath{*section, r});
        tableView_->beginUpdates();
        tableView_->insertRowsAtIndexPaths(come, UITableViewRowAnimation::Top);
        tableView_->endUpdates();
    }
}

void InvoiceViewController::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // Until contents have loaded, every touch is ignored, title rows included.
    if (contents().isEmpty())
        return;
    // A content row only picks the content; the title was set when its section opened.
    if (indexPath.row > 0) {
        iselectContent_ = indexPath.row - 1;
        newinvoice_content_ = contents().at(iselectContent_);
    } else if (selectIndex_ == indexPath.section) {
        // Touching the open title again collapses it and clears the content mark.
        expand(std::nullopt, false);
        iselectContent_ = -1;
    } else {
        expand(indexPath.section, true);
        iselectContent_ = -1;
        // The content chosen belonged to the title before.
        newinvoice_title_ = titleOfSection(indexPath.section);
        newinvoice_content_ = QString();
        // Scrolls the touched title to the top so its new content rows come into view.
        tableView->scrollToRowAtIndexPath(NSIndexPath{indexPath.section, 0}, UITableViewScrollPosition::Top, true);
    }
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Reloading refreshes every radio mark after the choice changed.
    tableView->reloadData();
}
