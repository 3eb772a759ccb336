/*
 * Shows a cancelled-order form built as one table. Row 0 is a fixed heading, rows 1 to n are the
 * reasons loaded from the server, and row n+1 is the "other" row, whose text is typed in a field
 * held in the table footer. selectedReason_ holds the chosen table row, with 0 meaning none. Row
 * taps, taps on the field and Return all update it, and actionPress reads it to pick what to
 * submit. While the field is being edited the table slides up so the field stays visible, and it
 * slides back when editing ends. One order service loads the reasons when the view loads; a second
 * one, made on the first submit, sends the answer and shows a toast for the result.
 */
#include "Classes/MyPelora/MyOrderList/CancelReasonViewController.h"

#include "Classes/Main/PXSlideLayer.h"
#include "platform/uikit/UINavigationController.h"
#include "PXDevLib/PXUILib/PXTableView/BaseCell.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXOrderService/OrderCancelReason.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <algorithm>

namespace {

const QColor kReasonDarkText(50, 50, 50);
const QColor kReasonGreyText(150, 150, 150);
const QColor kReasonFieldText(100, 100, 100);
const QColor kReasonOrangeLine(255, 221, 184);
const QColor kReasonHeadingBackground(255, 251, 230);
const QColor kReasonTableBackground(250, 250, 250);
const QColor kReasonRowLine(230, 230, 230);
const QColor kReasonFieldBorder(220, 220, 220);
// The bar is 49 high and its orange line sits at y 49, so the table starts just below it at y 50.
constexpr double kReasonTitleBarHeight = 49;
constexpr double kReasonTableTop = 50;
constexpr double kReasonFooterHeight = 85;
// Where the table goes while the keyboard is up: the field's box lands at y = 213.
constexpr double kReasonKeyboardLift = 113;
constexpr double kReasonMoveSeconds = 0.3;
constexpr double kReasonToastSeconds = 2;
// After a successful submission the panel waits 3000 ms before closing, which leaves the success
// toast time to show.
constexpr int kReasonCloseAfterMs = 3000;
// The tags find the radio image and the text label inside a reused reason cell, so the cell can be
// refilled without rebuilding it.
constexpr int kReasonRadioTag = 1;
constexpr int kReasonTextTag = 2;
const QString kReasonHeadingIdentifier = QStringLiteral("CancelReasonHeading");
const QString kReasonRowIdentifier = QStringLiteral("CancelReasonRow");

// A one-line label of the form in `frame` grown, around the same middle, to a line of `font`:
// the form's frames are lower than a line of the app's font and would cut the text.
UILabel *reasonLineLabel(const QRectF &frame, const QFont &font)
{
    // The frame only grows, never shrinks, and it grows equally up and down. If a line of the font
    // is 20 high and the frame is 16, grow is 4: the label starts 2 higher and is 20 tall.
    const double grow = std::max(0.0, UIFont::lineHeight(font) - frame.height());
    auto *label = new UILabel(frame.adjusted(0, -grow / 2, 0, grow / 2));
    label->setFont(font);
    return label;
}

} // namespace

CancelReasonViewController::CancelReasonViewController(QObject *parent) : UIViewController(parent) {}

CancelReasonViewController::~CancelReasonViewController()
{
    // Stopping the observation and releasing both services here ends their callbacks, which
    // capture this, together with the form.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    for (const auto &service : {reasonService_, submitService_}) {
        if (service)
            service->releaseService();
    }
}

void CancelReasonViewController::viewDidLoad()
{
    const double w = view()->frame().width();
    const double h = view()->frame().height();
    view()->setBackgroundColor(Qt::white);
    // 0 is the heading row, which cannot be selected, so it stands for "nothing chosen".
    selectedReason_ = 0;

    auto *bar = new UIView(QRectF(0, 0, w, kReasonTitleBarHeight));
    bar->setBackgroundColor(Qt::transparent);
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    // The view is made at the screen's size before its opener gives it its frame: the title
    // stretches with the bar so that it stays centred.
    UILabel *title = reasonLineLabel(QRectF(60, 15, w - 80, 20), UIFont::systemFontOfSize(18));
    title->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    title->setText(QStringLiteral("取消订单"));
    title->setTextColor(kReasonDarkText);
    title->setTextAlignment(NSTextAlignment::Center);
    bar->addSubview(title);
    auto *line = new UIView(QRectF(0, kReasonTitleBarHeight, w, 1));
    line->setBackgroundColor(kReasonOrangeLine);
    bar->addSubview(line);
    backButton_ = new UIButton(QRectF(20, 15, 19, 19));
    backButton_->setImage(UIImage::imageNamed(QStringLiteral("btn_back")));
    backButton_->addTarget(this, [this](UIControl *, UIEvent *) { btnClose(); }, UIControlEventTouchUpInside);
    bar->addSubview(backButton_);
    // The submit button has a fixed x of 450 and no autoresizing mask, so it does not follow later
    // width changes.
    submitButton_ = new UIButton(QRectF(450, 5, 50, 40));
    submitButton_->setTitle(QStringLiteral("提交"), UIControlStateNormal);
    submitButton_->setTitle(QStringLiteral("提交"), UIControlStateHighlighted);
    submitButton_->setTitleColor(kReasonDarkText);
    submitButton_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    submitButton_->setBackgroundColor(Qt::transparent);
    submitButton_->addTarget(this, [this](UIControl *, UIEvent *) { actionPress(); }, UIControlEventTouchUpInside);
    bar->addSubview(submitButton_);
    view()->addSubview(bar);

    // The table fills the whole view below the bar; textFieldShouldBeginEditing and
    // textFieldDidEndEditing move only its y.
    tableviewlist_ = new UITableView(QRectF(0, kReasonTableTop, w, h - kReasonTableTop));
    tableviewlist_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableviewlist_->setBackgroundColor(kReasonTableBackground);
    tableviewlist_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableviewlist_->setDataSource(this);
    tableviewlist_->setDelegate(this);
    auto *footer = new UIView(QRectF(0, 0, w, kReasonFooterHeight));
    footer->setBackgroundColor(Qt::white);
    auto *box = new UIView(QRectF(20, 20, w - 40, 45));
    box->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    box->layer()->setBorderWidth(1);
    box->layer()->setBorderColor(kReasonFieldBorder);
    // The field sits 25 in from the bordered box's left edge, inside the footer under the last
    // row.
    reasonField_ = new UITextField(QRectF(25, 0, w - 40, 45));
    reasonField_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    reasonField_->setReturnKeyType(UIReturnKeyType::Done);
    reasonField_->setPlaceholder(QStringLiteral("请赐一个理由吧"));
    reasonField_->setFont(UIFont::systemFontOfSize(14));
    reasonField_->setTextColor(kReasonFieldText);
    reasonField_->setDelegate(this);
    box->addSubview(reasonField_);
    footer->addSubview(box);
    tableviewlist_->setTableFooterView(footer);
    view()->addSubview(tableviewlist_);

    // The reasons are asked for once, when the view loads; the answer arrives in reasonsDidLoad.
    reasonService_ = std::make_shared<PXOrderService>(this, [this](const PXModelPtr &m) { reasonsDidLoad(m); });
    reasonService_->getCancelOrderReasons();
    // Each text-change notification runs textFieldDidChange, which cuts reasonField_ to
    // kMaxReasonLength.
    NSNotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(UITextFieldTextDidChangeNotification),
                                                       [this](const NSNotification &) { textFieldDidChange(); });
}

int CancelReasonViewController::reasonCount() const
{
    // Counts 0 both before the answer arrives and when the model has no reasons list.
    return cancelReasons_ && cancelReasons_->reasons ? int(cancelReasons_->reasons->size()) : 0;
}

void CancelReasonViewController::reasonsDidLoad(const PXModelPtr &model)
{
    const auto reasons = std::dynamic_pointer_cast<OrderCancelReason>(model);
    // On an error, an empty model or a model of another type, the list stays as it was, so the
    // table shows only the heading and the "other" row.
    if (!model || model->hasError() || !reasons)
        return;
    cancelReasons_ = reasons;
    tableviewlist_->reloadData();
}

// ---- table ------------------------------------------------------------------------------------------

int CancelReasonViewController::tableViewNumberOfRowsInSection(UITableView *, int)
{
    // The two extra rows are the heading and "other". With 3 reasons there are 5 rows: 0 is the
    // heading, 1 to 3 are the reasons, and 4 is "other".
    return reasonCount() + 2;
}

double CancelReasonViewController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    return indexPath.row == 0 ? kHeadingRowHeight : kReasonRowHeight;
}

UITableViewCell *CancelReasonViewController::headingCell(UITableView *tableView)
{
    // The heading has no per-row content, so a reused cell is returned as it is.
    if (UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kReasonHeadingIdentifier))
        return cell;
    const double w = view()->frame().width();
    auto *cell = new BaseCell(UITableViewCellStyle::Default, kReasonHeadingIdentifier);
    cell->setFrame(QRectF(0, 0, w, kHeadingRowHeight));
    cell->setBackgroundColor(kReasonHeadingBackground);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    UILabel *done = reasonLineLabel(QRectF(15, 10, w - 30, 16), UIFont::systemFontOfSize(16));
    done->setText(QStringLiteral("您的订单已取消！"));
    done->setTextColor(kReasonDarkText);
    cell->contentView()->addSubview(done);
    UILabel *ask = reasonLineLabel(QRectF(15, 32, w - 30, 14), UIFont::systemFontOfSize(14));
    ask->setText(QStringLiteral("请赐予一个理由吧，您的满意是我们改进的动力"));
    ask->setTextColor(kReasonGreyText);
    cell->contentView()->addSubview(ask);
    auto *line = new UIView(QRectF(0, 54, w, 1));
    line->setBackgroundColor(kReasonOrangeLine);
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    cell->contentView()->addSubview(line);
    return cell;
}

UITableViewCell *CancelReasonViewController::reasonCell(UITableView *tableView, int row)
{
    // New cells get their fixed subviews once; the lines after the if refill the radio and the
    // text on every use, reused or new.
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kReasonRowIdentifier);
    if (!cell) {
        const double w = view()->frame().width();
        cell = new BaseCell(UITableViewCellStyle::Default, kReasonRowIdentifier);
        cell->setFrame(QRectF(0, 0, w, kReasonRowHeight));
        cell->setBackgroundColor(Qt::white);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        auto *radio = new UIImageView(QRectF(15, 13.5, 18, 18));
        radio->setTag(kReasonRadioTag);
        cell->contentView()->addSubview(radio);
        UILabel *text = reasonLineLabel(QRectF(43, 13.5, w - 50, 18), UIFont::systemFontOfSize(14));
        text->setTag(kReasonTextTag);
        text->setTextColor(kReasonDarkText);
        text->setBackgroundColor(Qt::transparent);
        cell->contentView()->addSubview(text);
        auto *line = new UIView(QRectF(10, 44.5, w - 20, 0.5));
        line->setBackgroundColor(kReasonRowLine);
        cell->contentView()->addSubview(line);
    }
    const int n = reasonCount();
    if (auto *radio = qobject_cast<UIImageView *>(cell->contentView()->viewWithTag(kReasonRadioTag)))
        radio->setImage(UIImage::imageNamed(row == selectedReason_ ? QStringLiteral("invoice_select")
                                                                   : QStringLiteral("invoice_select_no")));
    if (auto *text = qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kReasonTextTag)))
        text->setText(row <= n ? cancelReasons_->reasons->at(row - 1) : kOtherReason);
    return cell;
}

UITableViewCell *CancelReasonViewController::tableViewCellForRowAtIndexPath(UITableView *tableView,
                                                                          const NSIndexPath &indexPath)
{
    return indexPath.row == 0 ? headingCell(tableView) : reasonCell(tableView, indexPath.row);
}

void CancelReasonViewController::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // Tapping the heading only clears the highlight and leaves the choice as it was.
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row == 0)
        return;
    selectedReason_ = indexPath.row;
    // The whole table is reloaded so that the old radio clears and the new one fills.
    tableView->reloadData();
    // Choosing a server reason takes the keyboard down; choosing "other" focuses the field so the
    // user can type.
    if (indexPath.row <= reasonCount()) {
        if (reasonField_->isFirstResponder())
            reasonField_->resignFirstResponder();
    } else if (!reasonField_->isFirstResponder()) {
        reasonField_->becomeFirstResponder();
    }
}

void CancelReasonViewController::scrollViewWillBeginDragging(UIScrollView *)
{
    // Dragging the list ends editing, which moves the table back to its place through
    // textFieldDidEndEditing.
    if (reasonField_->isFirstResponder())
        reasonField_->resignFirstResponder();
}

// ---- the free text ----------------------------------------------------------------------------------

bool CancelReasonViewController::textFieldShouldBeginEditing(UITextField *)
{
    // Starting to type always selects the "other" row, even when a server reason was chosen
    // before.
    selectedReason_ = reasonCount() + 1;
    tableviewlist_->reloadData();
    QPointer<UITableView> table = tableviewlist_;
    // The lift falls by one row height for each reason. With 4 reasons and a content offset of 0,
    // y = 0 + 113 - 180 = -67, so the table slides up above the bar.
    const double y = table->contentOffset().y() + kReasonKeyboardLift - kReasonRowHeight * reasonCount();
    // The QPointer lets the animation step skip its work if the table is destroyed before the step
    // runs.
    UIView::animate(kReasonMoveSeconds, [table, y] {
        if (table)
            table->setFrame(QRectF(QPointF(table->frame().x(), y), table->frame().size()));
    });
    return true;
}

void CancelReasonViewController::textFieldDidEndEditing(UITextField *)
{
    QPointer<UITableView> table = tableviewlist_;
    // Always returns the table to y 50, whatever the lift was.
    UIView::animate(kReasonMoveSeconds, [table] {
        if (table)
            table->setFrame(QRectF(QPointF(table->frame().x(), kReasonTableTop), table->frame().size()));
    });
}

void CancelReasonViewController::textFieldDidChange()
{
    // Pasting 250 characters keeps the first 200. The check runs after the change, so the text is
    // trimmed in place.
    if (reasonField_ && reasonField_->text().size() > kMaxReasonLength)
        reasonField_->setText(reasonField_->text().left(kMaxReasonLength));
}

bool CancelReasonViewController::textFieldShouldReturn(UITextField *textField)
{
    // Return submits as well as closing the keyboard.
    actionPress();
    textField->resignFirstResponder();
    return true;
}

// ---- submitting -------------------------------------------------------------------------------------

void CancelReasonViewController::actionPress()
{
    if (reasonField_->isFirstResponder())
        reasonField_->resignFirstResponder();
    // The submit service is made once and reused for each later tap.
    if (!submitService_)
        submitService_ = std::make_shared<PXOrderService>(this, [this](const PXModelPtr &m) { submitDidLoad(m); });
    const int n = reasonCount();
    // There are three outcomes. A server reason sends its text. "Other" with typed text sends the
    // field's text. No choice, or "other" with an empty field, only shows a toast. With n = 3:
    // choice 2 sends reasons[1], and choice 4 sends the field's text.
    if (selectedReason_ >= 1 && selectedReason_ <= n) {
        submitService_->submitOrderCancelReasonForID(orderID_, cancelReasons_->reasons->at(selectedReason_ - 1));
    } else if (selectedReason_ == n + 1 && !reasonField_->text().isEmpty()) {
        submitService_->submitOrderCancelReasonForID(orderID_, reasonField_->text());
    } else {
        PXPadToast::showToastFromView(view(), PXToastTypeSpinner, QStringLiteral("请赐予一个理由吧"), kReasonToastSeconds);
    }
}

void CancelReasonViewController::submitDidLoad(const PXModelPtr &model)
{
    if (model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, QStringLiteral("提交失败"), kReasonToastSeconds);
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeSuccess, QStringLiteral("提交成功，非常感谢您的反馈"),
                                  kReasonToastSeconds);
    // Closes the form's own panel only: a panel opened meanwhile stays.
    QPointer<CancelReasonViewController> form(this);
    // The QPointer check skips the close if the form was destroyed during the delay, and the
    // comparison with visibleSlideLayer leaves a different panel open.
    dispatch_after(kReasonCloseAfterMs, nullptr, [form] {
        PXSlideLayer *layer = PXSlideLayer::sharedLayer();
        if (form && layer->visibleSlideLayer() == form.data())
            layer->closeSlideLayer();
    });
}

void CancelReasonViewController::btnClose()
{
    // Closes whatever panel the shared slide layer shows; the order is not touched.
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}
