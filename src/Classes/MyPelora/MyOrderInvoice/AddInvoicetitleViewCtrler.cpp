/*
 * Lets the user add an invoice title: a company-name field and a table of invoice content types
 * from invoiceType_->typeArray, with one choosable row. viewDidLoad resets the choice to none.
 * Selecting a row stores it and redraws the radios. Confirm checks the title and the choice, then
 * sends the title, the chosen type and shop_id_ through the checkout service. On success the
 * delegate, when it is a PXInvoiceViewDelegate, gets the content and title, and the stack pops to
 * its root.
 */
#include "Classes/MyPelora/MyOrderInvoice/AddInvoicetitleViewCtrler.h"

#include "Classes/Cart/NewCart/Common/PXCheckOutService.h"
#include "PXEngine/OldService/PXCheckOutService/InvoiceType.h"
#include "PXEngine/OldService/PXCheckOutService/PXInvoice.h"
#include "PXEngine/OldService/PXCheckOutService/PXInvoiceList.h"
#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "Classes/MyPelora/MyOrderInvoice/PXInvoiceViewDelegate.h"
#include "PXDevLib/PXUILib/PXTableView/BaseCell.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"

namespace {

constexpr double kAddInvoiceToastSeconds = 2;
// Tags let a reused cell find its radio and text views again when it is refilled.
constexpr int kAddInvoiceRadioTag = 1;
constexpr int kAddInvoiceTextTag = 2;
const QString kAddInvoiceRowIdentifier = QStringLiteral("AddInvoiceContentRow");

// One rectangle table of the title form.
struct AddInvoiceLayout {
    QRectF title{100, 15, 300, 20};
    QRectF confirm{450, 5, 50, 40};
    // Negative widths are added to the view width. At w = 512 the field is 472 wide, from 40, and
    // its line runs from 20 to 492.
    QRectF field{40, 65, -40, 20};      // width: view width - 40
    QRectF fieldLine{20, 100, -40, 1};  // width: view width - 40
    // The 45-point header ends at 146, and the table fills the height below it: h - 146.
    QRectF head{0, 101, 0, 45};         // width: view width
    QRectF headText{60, 10, 100, 25};
    double headLineY = 44;
    QRectF radio{60, 13, 18, 18};
    QRectF text{100, 10, 200, 25};
    double rowLineY = 43;
};

} // namespace

AddInvoicetitleViewCtrler::AddInvoicetitleViewCtrler(QObject *parent) : UIViewController(parent) {}

AddInvoicetitleViewCtrler::~AddInvoicetitleViewCtrler()
{
    if (addInvoiceService_)
        addInvoiceService_->releaseService();
}

void AddInvoicetitleViewCtrler::viewDidLoad()
{
    const AddInvoiceLayout l;
    const double w = view()->frame().width();
    const double h = view()->frame().height();
    // -1 means no content chosen; saveNewInvoice refuses until a row is picked.
    selectedType_ = -1;
    view()->setBackgroundColor(orderdetail::kFormBackground);
    UIView *bar = orderdetail::makeTitleBar(view(), Qt::white, QStringLiteral("新增发票抬头"), l.title);
    UIButton *back = orderdetail::makeCloseButton(true);
    back->addTarget(this, [this](UIControl *, UIEvent *) { closePress(); }, UIControlEventTouchUpInside);
    bar->addSubview(back);
    confirmButton_ = orderdetail::makeBarTextButton(l.confirm, QStringLiteral("确定"), 14);
    confirmButton_->addTarget(this, [this](UIControl *, UIEvent *) { saveNewInvoice(); }, UIControlEventTouchUpInside);
    bar->addSubview(confirmButton_);

    titleField_ = new UITextField(QRectF(l.field.x(), l.field.y(), w + l.field.width(), l.field.height()));
    titleField_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    titleField_->setTextColor(orderdetail::kFieldText);
    titleField_->setFont(UIFont::systemFontOfSize(14));
    titleField_->setBackgroundColor(Qt::transparent);
    titleField_->setPlaceholder(QStringLiteral("输入公司名称"));
    titleField_->setDelegate(this);
    view()->addSubview(titleField_);
    view()->addSubview(orderdetail::makeLine(QRectF(l.fieldLine.x(), l.fieldLine.y(), w + l.fieldLine.width(), 1), orderdetail::kTitleLine));
    auto *head = new UIView(QRectF(0, l.head.y(), w, l.head.height()));
    head->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    head->addSubview(orderdetail::makeLabel(l.headText, 14, orderdetail::kDarkGrey, QStringLiteral("开具发票的内容")));
    head->addSubview(orderdetail::makeLine(QRectF(0, l.headLineY, w, 1), orderdetail::kTitleLine));
    view()->addSubview(head);

    tableView_ = new UITableView(QRectF(0, l.head.bottom(), w, h - l.head.bottom()));
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setBackgroundColor(orderdetail::kFormBackground);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
    tableView_->reloadData();
}

QStringList AddInvoicetitleViewCtrler::contents() const
{
    // With no invoiceType_ or typeArray the list is empty and the table has no rows. Each call
    // returns a fresh copy of the list.
    return invoiceType_ && invoiceType_->typeArray ? *invoiceType_->typeArray : QStringList();
}

int AddInvoicetitleViewCtrler::tableViewNumberOfRowsInSection(UITableView *, int)
{
    return int(contents().size());
}

double AddInvoicetitleViewCtrler::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return kRowHeight;
}

UITableViewCell *AddInvoicetitleViewCtrler::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    const AddInvoiceLayout l;
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kAddInvoiceRowIdentifier);
    // Subviews are built only when no reusable cell exists. The lines below refill both new and
    // reused cells.
    if (!cell) {
        const double w = view()->frame().width();
        cell = new BaseCell(UITableViewCellStyle::Default, kAddInvoiceRowIdentifier);
        cell->setFrame(QRectF(0, 0, w, kRowHeight));
        cell->setBackgroundColor(Qt::transparent);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        auto *radio = new UIImageView(l.radio);
        radio->setTag(kAddInvoiceRadioTag);
        cell->contentView()->addSubview(radio);
        UILabel *text = orderdetail::makeLabel(l.text, 14, orderdetail::kDarkGrey);
        text->setNumberOfLines(0);
        text->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
        text->setTag(kAddInvoiceTextTag);
        cell->contentView()->addSubview(text);
        UIView *line = orderdetail::makeLine(QRectF(0, l.rowLineY, w, 1), orderdetail::kRowLine);
        line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        cell->contentView()->addSubview(line);
    }
    // The radio for the chosen row shows the selected image; every other row shows the unselected
    // one.
    if (auto *radio = qobject_cast<UIImageView *>(cell->contentView()->viewWithTag(kAddInvoiceRadioTag)))
        radio->setImage(UIImage::imageNamed(indexPath.row == selectedType_ ? QStringLiteral("invoice_select")
                                                                             : QStringLiteral("invoice_select_no")));
    if (auto *label = qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kAddInvoiceTextTag)))
        label->setText(contents().value(indexPath.row));
    return cell;
}

void AddInvoicetitleViewCtrler::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Stores both the row and its text, then reloads so every radio is redrawn against the new
    // choice.
    selectedType_ = indexPath.row;
    invoice_content_ = contents().value(indexPath.row);
    tableView->reloadData();
}

void AddInvoicetitleViewCtrler::scrollViewWillBeginDragging(UIScrollView *)
{
    // Dragging the table closes the keyboard.
    titleField_->resignFirstResponder();
}

bool AddInvoicetitleViewCtrler::textFieldShouldReturn(UITextField *textField)
{
    textField->resignFirstResponder();
    return true;
}

void AddInvoicetitleViewCtrler::closePress()
{
    if (navigationController())
        navigationController()->popViewController(true);
}

void AddInvoicetitleViewCtrler::saveNewInvoice()
{
    // Editing is ended first so the text read below is final.
    if (titleField_->isEditing())
        titleField_->resignFirstResponder();
    const QString title = titleField_->text();
    // Rejects an empty title and the personal title; any other text, including spaces alone,
    // passes.
    if (title.isEmpty() || title == kPersonalTitle) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, QStringLiteral("请输入正确的发票抬头"), kAddInvoiceToastSeconds);
        return;
    }
    if (selectedType_ < 0) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, QStringLiteral("请选择正确的发票内容"), kAddInvoiceToastSeconds);
        return;
    }
    addInvoiceToServer();
}

void AddInvoicetitleViewCtrler::addInvoiceToServer()
{
    PXPadToast::showToastFromView(view(), PXToastTypeSpinner, QStringLiteral("保存中..."));
    if (!addInvoiceService_)
        addInvoiceService_ = std::make_shared<PXCheckOutService>(this, &AddInvoicetitleViewCtrler::addInvoiceDidLoad);
    // The content sent is looked up again from the chosen row, not taken from invoice_content_.
    addInvoiceService_->addInvoiceTitle(titleField_->text(), contents().value(selectedType_), shop_id_);
}

void AddInvoicetitleViewCtrler::addInvoiceDidLoad(const PXModelPtr &model)
{
    // Closes the saving spinner on every answer, including a null one, which then does nothing
    // more.
    PXPadToast::closeToast();
    if (!model)
        return;
    if (model->hasError()) {
        // The server's message is shown for 2 seconds.
        PXPadToast::showToastFromView(view(), PXToastTypeSpinner, model->errorMsg(), kAddInvoiceToastSeconds);
        return;
    }
    // A delegate that is not a PXInvoiceViewDelegate is not told; the screen still pops.
    if (auto *delegate = dynamic_cast<PXInvoiceViewDelegate *>(delegate_.data()))
        delegate->updataInvoiceContent(contents().value(selectedType_), titleField_->text());
    // Returns to the root of the stack rather than one level back.
    if (navigationController())
        navigationController()->popToRootViewController(true);
}
