/*
 * Lists the shopper's addresses from the list service and rebuilds the whole screen from the
 * answer. A good answer, or the "no address" code, replaces addressInfo_ and runs configView.
 * configView builds a scroll view holding a non-scrolling table sized to fit every row, with the
 * add button under it. Each row's edit and delete buttons find their address through a tag that is
 * rewritten every time the row is filled. Add and edit open an editor panel whose completion
 * fetches the list again. Delete asks for confirmation, calls the delete service and, on success,
 * fetches the list again.
 */
#include "Classes/MyPelora/Address/PXAddressListVC.h"

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/MyPelora/Address/AddressStyle.h"
#include "Classes/MyPelora/Address/MyAddressEditView.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"

namespace {

// One address row (one rectangle table).
const QRectF kAddressRowFirstLine{10, 8, 560, 19};
// The second line starts at y 27, which is 8 plus 19, so the two text lines stack with no gap
// between them.
const QRectF kAddressRowSecondLine{10, 27, 560, 19};
const QRectF kAddressRowEditFrame{590, 10, 65, 30};
// The delete button starts at x 657, 2 points past the edit button's right edge at 590 + 65 = 655.
const QRectF kAddressRowDeleteFrame{657, 10, 75, 30};
constexpr double kAddressRowFontSize = 14;
constexpr double kAddressRowButtonFontSize = 16;
constexpr double kAddressRowButtonInset = 10;
constexpr double kAddressRowIconGap = 4;

// Below the table.
const QSizeF kAddressAddButtonSize{184, 45};
constexpr double kAddressAddCorner = 3;
constexpr double kAddressEditorWidth = 512;
// The editor panel is the screen's height minus this many points.
constexpr double kAddressEditorHeightLess = 20;
constexpr int kAddressPanelPosition = 3;

const QColor kAddressBackground(250, 250, 250);
const QColor kAddressSelection(217, 217, 217);

// The row's views, found again when a cell comes back for another row.
class PXAddressRowCell : public UITableViewCell
{
public:
    explicit PXAddressRowCell(const QString &identifier) : UITableViewCell(UITableViewCellStyle::Default, identifier) {}
    UILabel *firstLine = nullptr;
    UILabel *secondLine = nullptr;
    UIButton *editButton = nullptr;
    UIButton *deleteButton = nullptr;
};

// Makes a custom button with its icon and then its title aligned to the left, inset 10 points from
// the left edge with a 4-point gap between icon and title, and adds it to `parent`. The caller
// keeps the returned pointer to attach an action.
UIButton *addressRowButton(UIView *parent, const QRectF &frame, const QString &title, const QString &icon)
{
    UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title);
    button->setTitleColor(kAddressButtonText);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(kAddressRowButtonFontSize));
    button->setImage(UIImage::imageNamed(icon));
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    button->setContentEdgeInsets(UIEdgeInsetsMake(0, kAddressRowButtonInset, 0, 0));
    button->setTitleEdgeInsets(UIEdgeInsetsMake(0, kAddressRowIconGap, 0, 0));
    parent->addSubview(button);
    return button;
}

// Any non-empty string counts as text, including one made only of spaces.
bool addressHasText(const QString &text)
{
    return !text.isEmpty();
}

} // namespace

PXAddressListVC::PXAddressListVC(QObject *parent) : UIViewController(parent) {}

PXAddressListVC::~PXAddressListVC()
{
    // Both services are made only on first use, so either one may still be null here.
    for (const auto &service : {getAddressService_, deleteAddressService_})
        if (service)
            service->releaseService();
}

void PXAddressListVC::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(kAddressBackground);
    getAddress();
}

void PXAddressListVC::getAddress()
{
    // Made once and reused for every later fetch, so each answer arrives at getAddressResult.
    if (!getAddressService_)
        getAddressService_ = std::make_shared<PXAddressService>(this, &PXAddressListVC::getAddressResult);
    loading_ = true;
    // Nothing listed yet: the loading state until the first answer.
    if (!addressInfo_ && !tableView_)
        PXLoadingView::showFromView(view());
    getAddressService_->getAddress();
}

void PXAddressListVC::getAddressResult(const PXModelPtr &model)
{
    loading_ = false;
    // The answer ends the deletion's spinner too.
    PXPadToast::closeToastFromView(view());
    // Null when the model is not a PXAddress; the checks below treat that as a failure.
    const auto list = std::dynamic_pointer_cast<PXAddress>(model);
    // Code 2 is checked before the general error case. It clears the list and builds an empty
    // table, 0 points tall, which places the add button at y 40.
    if (model && model->hasError() && model->errorCode() == kNoAddressCode) {
        addressInfo_.reset();
        configView();
        return;
    }
    // Any other failure keeps the list and view already shown. The retry overlay appears only when
    // nothing has been loaded, and the toast shows the server's message, or empty text when there
    // is no model.
    if (!model || model->hasError() || !list) {
        if (!addressInfo_)
            PXLoadingView::showReloadFromView(view(), this, [this] { getAddress(); });
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(), kFailToastSeconds);
        return;
    }
    addressInfo_ = list;
    configView();
}

void PXAddressListVC::configView()
{
    // Every subview is taken off, including the previous scroll view and table, so each rebuild
    // starts from a bare view.
    PXLoadingView::closeFromView(view());
    const QList<UIView *> children = view()->subviews();
    for (UIView *child : children)
        child->removeFromSuperview();
    const double width = view()->bounds().width();
    scrollView_ = new UIScrollView(view()->bounds());
    scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    scrollView_->setAlwaysBounceVertical(true);
    view()->addSubview(scrollView_);

    // Every address gets its row: the table is as tall as its rows and the scroll view moves it.
    const double tableHeight = kRowHeight * addressCount();
    // The table is inset by kTableMargin on the left, top and right, so its width is the view's
    // width minus 40.
    tableView_ = new UITableView(QRectF(kTableMargin, kTableMargin, width - 2 * kTableMargin, tableHeight), UITableViewStyle::Plain);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->layer()->setBorderWidth(1);
    tableView_->layer()->setBorderColor(kAddressLineColor);
    tableView_->setRowHeight(kRowHeight);
    tableView_->setBounces(false);
    // The table never scrolls itself because it already shows every row; the outer scroll view
    // moves the whole page.
    tableView_->setScrollEnabled(false);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    scrollView_->addSubview(tableView_);
    tableView_->reloadData();

    const double buttonY = kTableMargin + tableHeight + kButtonGap;
    addButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    // The add button is centred horizontally; on a 768-point-wide view its x is (768 − 184) / 2 =
    // 292.
    addButton_->setFrame(QRectF(QPointF((width - kAddressAddButtonSize.width()) / 2, buttonY), kAddressAddButtonSize));
    addButton_->layer()->setCornerRadius(kAddressAddCorner);
    addButton_->setBackgroundColor(kAddressRed);
    addButton_->setTitle(kAddTitle);
    addButton_->setTitleColor(Qt::white);
    addButton_->addTarget(this, [this](UIControl *, UIEvent *) { addNewPress(); }, UIControlEventTouchUpInside);
    scrollView_->addSubview(addButton_);
    scrollView_->setContentSize(QSizeF(width, buttonY + kAddressAddButtonSize.height() + kButtonGap));
}

int PXAddressListVC::addressCount() const
{
    // Zero both before any answer and when the answer carries no custSettings list.
    return addressInfo_ && addressInfo_->custSettings ? int(addressInfo_->custSettings->size()) : 0;
}

std::shared_ptr<CustSetting> PXAddressListVC::addressAt(int row) const
{
    // A row outside 0 to count − 1 gives null, so a stale tag or row index is ignored by every
    // caller.
    return row >= 0 && row < addressCount() ? addressInfo_->custSettings->at(row) : nullptr;
}

QString PXAddressListVC::receiverLine(const CustSetting &address)
{
    // Builds the name, then two spaces and the mobile, then "/" and the telephone. With no mobile,
    // the telephone follows the two spaces instead. For example, "A", "138" and "010" give "A
    // 138/010", while "A" with only "010" gives "A  010".
    QString line = address.ship_name();
    if (addressHasText(address.ship_mb())) {
        line += QStringLiteral("  ") + address.ship_mb();
        if (addressHasText(address.ship_tel()))
            line += QLatin1Char('/') + address.ship_tel();
    } else if (addressHasText(address.ship_tel())) {
        line += QStringLiteral("  ") + address.ship_tel();
    }
    return line;
}

QString PXAddressListVC::regionLine(const CustSetting &address)
{
    // Puts province, city and town two spaces apart, and the street four spaces after them. The
    // first separator is added even when the province is empty.
    QString line = address.province_name();
    if (addressHasText(address.city_name()))
        line += QStringLiteral("  ") + address.city_name();
    if (addressHasText(address.town_name()))
        line += QStringLiteral("  ") + address.town_name();
    if (addressHasText(address.ship_address()))
        line += QStringLiteral("    ") + address.ship_address();
    return line;
}

int PXAddressListVC::tableViewNumberOfRowsInSection(UITableView *, int)
{
    return addressCount();
}

UITableViewCell *PXAddressListVC::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // The cast yields null both when there is no reusable cell and when the reused cell is of
    // another type, and either case builds a fresh cell.
    auto *cell = dynamic_cast<PXAddressRowCell *>(tableView->dequeueReusableCellWithIdentifier(kRowIdentifier));
    if (!cell) {
        cell = new PXAddressRowCell(kRowIdentifier);
        auto *selected = new UIView();
        selected->setBackgroundColor(kAddressSelection);
        cell->setSelectedBackgroundView(selected);
        UIView *content = cell->contentView();
        cell->firstLine = addressLabel(content, kAddressRowFirstLine, kAddressRowFontSize, kAddressTextColor);
        cell->secondLine = addressLabel(content, kAddressRowSecondLine, kAddressRowFontSize, kAddressTextColor);
        // A 1-point bottom rule at y 49 stands in for the table's turned-off separators. It is
        // sized to the table's width when the cell is made.
        auto *line = new UIView(QRectF(0, kRowHeight - 1, tableView->frame().width(), 1));
        line->setBackgroundColor(kAddressLineColor);
        content->addSubview(line);
        cell->editButton = addressRowButton(content, kAddressRowEditFrame, QStringLiteral("修改"), QStringLiteral("adress_edit.png"));
        cell->deleteButton = addressRowButton(content, kAddressRowDeleteFrame, QStringLiteral("删除"), QStringLiteral("adress_del.png"));
        // The actions are attached once, when the cell is made. They read the button's tag at tap
        // time, so a reused cell acts on whichever row it shows now. The guarded pointers hand
        // null to the handler if a button has gone.
        QPointer<UIButton> edit(cell->editButton);
        QPointer<UIButton> remove(cell->deleteButton);
        cell->editButton->addTarget(this, [this, edit](UIControl *, UIEvent *) { editAdress(edit); }, UIControlEventTouchUpInside);
        cell->deleteButton->addTarget(this, [this, remove](UIControl *, UIEvent *) { deleAdress(remove); }, UIControlEventTouchUpInside);
    }
    const int row = indexPath.row;
    if (const auto address = addressAt(row)) {
        cell->firstLine->setText(receiverLine(*address));
        cell->secondLine->setText(regionLine(*address));
    }
    // Tags are rewritten on every fill: for row 2, edit gets tag 12 and delete gets tag 2.
    cell->editButton->setTag(row + kEditTagOffset);
    cell->deleteButton->setTag(row);
    return cell;
}

void PXAddressListVC::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // Tapping anywhere on a row opens the editor, just as the row's edit button does.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (const auto address = addressAt(indexPath.row))
        editAddressItem(address);
}

void PXAddressListVC::addNewPress()
{
    addAddressItem();
}

void PXAddressListVC::addAddressItem()
{
    // A null item leaves the editor empty, for entering a new address.
    openEditor(nullptr);
}

void PXAddressListVC::editAdress(UIButton *sender)
{
    if (!sender)
        return;
    // Subtracts the offset to get back to the row: tag 12 gives row 2.
    if (const auto address = addressAt(sender->tag() - kEditTagOffset))
        editAddressItem(address);
}

void PXAddressListVC::editAddressItem(const std::shared_ptr<CustSetting> &item)
{
    openEditor(item);
}

void PXAddressListVC::openEditor(const std::shared_ptr<CustSetting> &item)
{
    const QRectF screen = UIScreen::mainScreen()->bounds();
    auto *editor = new MyAddressEditView(QRectF(0, 0, kAddressEditorWidth, screen.height() - kAddressEditorHeightLess));
    // The completion can run after this screen is gone. The guarded pointer then skips the
    // refetch.
    QPointer<PXAddressListVC> self(this);
    editor->setCompletionBlock([self] {
        if (self)
            self->getAddress();
    });
    if (item)
        editor->setAddressItem(item);
    // This pointer becomes null once the editor object is destroyed.
    editor_ = editor;
    PXSlideLayer::sharedLayer()->callSlideLayerWithView(editor, kAddressPanelPosition, false);
}

void PXAddressListVC::deleAdress(UIButton *sender)
{
    if (!sender)
        return;
    // The delete tag is the row itself, with no offset.
    const auto address = addressAt(sender->tag());
    if (!address)
        return;
    // The address is kept until confirmation because the confirm action runs later and reads it
    // from here; cancel does nothing.
    deleaddressItem_ = address;
    PXAlertView::callAlert(QString(), kDeleteQuestion, int(NSTextAlignment::Center), this, QStringLiteral("确定"),
                           [this] { deleterequest(); }, QStringLiteral("取消"), PXAlertAction());
}

void PXAddressListVC::deleterequest()
{
    if (!deleaddressItem_)
        return;
    // The masking spinner stays up until getAddressResult closes it after the refetch.
    PXPadToast::showMaskToastFromView(view(), PXToastTypeSpinner, kDeletingText);
    if (!deleteAddressService_)
        deleteAddressService_ = std::make_shared<PXAddressService>(this, &PXAddressListVC::deleteAddressResult);
    deleteAddressService_->deleteAddressByAddressId(deleaddressItem_->addr_id());
}

void PXAddressListVC::deleteAddressResult(const PXModelPtr &model)
{
    // On failure the list stays as it was. On success the list is fetched again rather than
    // dropping the row here.
    if (!model || model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(), kFailToastSeconds);
        return;
    }
    getAddress();
}
