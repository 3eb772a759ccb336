/*
 * Builds and runs the feedback slide panel: a fixed title bar, a table of the four feedback kinds,
 * a scroll view holding the text box and the contact field, and a confirm button. Tapping a row
 * stores its index in selectedType_ and reloads the table so one check mark shows. btnPress checks
 * the text, then sends it with the kind number and the contact through a PXReviewService that is
 * made on first send and reused. feedbackDataDidLoad receives the answer. The text view and
 * contact field report to this controller, which shows or hides the placeholder label and raises
 * or lowers the panel.
 */
#include "Classes/MyPelora/MyFeedback/MyFeedbackViewController.h"

#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/MySelfPelo/SecondCentreStyle.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableViewCell.h"

namespace {

// Row order is the kind order: the number sent is the row index plus one, so row 0 is sent as "1"
// and row 3 as "4".
const char *const kFeedbackTypes[MyFeedbackViewController::kTypeCount] = {"配送服务", "意见与建议", "故障报错", "其他"};
const QColor kFeedbackBackground{242, 242, 242};
// Reused cells find their check button and label again through these tags, so each must differ
// from any other tag in the cell.
constexpr int kFeedbackCheckTag = 6201;
constexpr int kFeedbackTextTag = 6202;

// Bordered frame that stretches with the panel's width; the text box and the contact box each sit
// inside one.
UIView *feedbackBox(const QRectF &frame)
{
    auto *box = new UIView(frame);
    box->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    box->layer()->setBorderWidth(1);
    box->layer()->setBorderColor(SecondCentreStyle::kBorder);
    return box;
}

} // namespace

// Any row outside 0..kTypeCount-1 gives an empty text instead of reading past the table.
QString MyFeedbackViewController::typeText(int row)
{
    return row >= 0 && row < kTypeCount ? QString::fromUtf8(kFeedbackTypes[row]) : QString();
}

// Joins five parts with '_'. A content "hi" becomes "<system>_<model>_<version>_3.4.5_hi", with
// the first three parts taken from the current device.
QString MyFeedbackViewController::sentContent(const QString &content)
{
    const UIDevice *device = UIDevice::currentDevice();
    return QStringList{device->systemName(), device->model(), device->systemVersion(), kClientVersion, content}
        .join(QLatin1Char('_'));
}

MyFeedbackViewController::MyFeedbackViewController(QObject *parent) : UIViewController(parent) {}

// The service exists only if a send was attempted, so nothing is released when the shopper never
// tapped confirm.
MyFeedbackViewController::~MyFeedbackViewController()
{
    if (feedbackService_)
        feedbackService_->releaseService();
}

void MyFeedbackViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    using namespace SecondCentreStyle;
    // A fresh form starts with the first kind checked.
    selectedType_ = 0;
    view()->setFrame(QRectF(0, 0, 512, 748));
    view()->setBackgroundColor(kFeedbackBackground);
    const double width = view()->bounds().width();

    auto *bar = new UIView(QRectF(0, 0, width, 49));
    bar->setBackgroundColor(kFeedbackBackground);
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    // The title is 512 wide and does not stretch, so it stays centred only at the panel's own 512
    // width.
    auto *title = new UILabel(QRectF(0, 15, 512, 20));
    title->setTextAlignment(NSTextAlignment::Center);
    title->setBackgroundColor(Qt::transparent);
    title->setTextColor(kText);
    title->setText(QStringLiteral("意见反馈"));
    title->setFont(UIFont::systemFontOfSize(18));
    bar->addSubview(title);
    UIView *barLine = lineView(QRectF(0, 49, width, 1), kBorder);
    barLine->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar->addSubview(barLine);
    auto *close = new UIButton(QRectF(20, 15, 19, 19));
    close->setBackgroundImage(UIImage::imageNamed(QStringLiteral("btn_close.png")), UIControlStateNormal);
    close->addTarget(this, [this](UIControl *, UIEvent *) { closePress(); }, UIControlEventTouchUpInside);
    bar->addSubview(close);
    view()->addSubview(bar);

    auto *hint = new UILabel(QRectF(0, 80, width, 34));
    hint->setTextColor(kMid);
    hint->setText(QStringLiteral("用的不爽？请告诉我们，我们将会努力改进！"));
    hint->setFont(UIFont::systemFontOfSize(15));
    hint->setTextAlignment(NSTextAlignment::Center);
    view()->addSubview(hint);

    // 180 points leaves room for the four 44-point rows (176). The table starts at y 145, and the
    // input scroll view below it starts at 325 = 145 + 180.
    tableView_ = new UITableView(QRectF(0, 145, width, 180), UITableViewStyle::Plain);
    tableView_->setRowHeight(kTypeRowHeight);
    tableView_->setBackgroundColor(Qt::white);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);

    buildInputs(width);

    confirmButton_ = new UIButton(QRectF(164, 550, 184, 40));
    confirmButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    confirmButton_->setBackgroundColor(kRed);
    confirmButton_->setTitle(QStringLiteral("确定"), UIControlStateNormal);
    confirmButton_->setTitle(QStringLiteral("确定"), UIControlStateHighlighted);
    confirmButton_->setTitleColor(QColor(250, 250, 250), UIControlStateNormal);
    confirmButton_->setTitleColor(QColor(250, 250, 250), UIControlStateHighlighted);
    confirmButton_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    confirmButton_->addTarget(this, [this](UIControl *, UIEvent *) { btnPress(); }, UIControlEventTouchUpInside);
    view()->addSubview(confirmButton_);
}

// The contact field is prefilled only for a signed-in shopper whose stored phone is longer than
// one character. Otherwise it shows its placeholder.
void MyFeedbackViewController::buildInputs(double width)
{
    using namespace SecondCentreStyle;
    mainScrollView_ = new UIScrollView(QRectF(0, 325, width, 190));
    mainScrollView_->setBackgroundColor(Qt::white);
    mainScrollView_->setAlwaysBounceVertical(true);
    mainScrollView_->setShowsVerticalScrollIndicator(false);
    mainScrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    mainScrollView_->setDelegate(this);
    view()->addSubview(mainScrollView_);

    UIView *contentBox = feedbackBox(QRectF(20, 0, width - 40, 110));
    textInputView_ = new UITextView(QRectF(10, 5, contentBox->frame().width() - 20, 100));
    textInputView_->setFont(UIFont::systemFontOfSize(14));
    textInputView_->setBackgroundColor(Qt::transparent);
    textInputView_->setTextColor(kMid);
    textInputView_->setTextAlignment(NSTextAlignment::Left);
    textInputView_->setDelegate(this);
    contentBox->addSubview(textInputView_);
    // Acts as a placeholder inside the text box. It ignores touches so a tap reaches the text view
    // underneath, and the text view delegate methods show and hide it.
    FeedBackReminder_ = new UILabel(QRectF(10, 10, 80, 20));
    FeedBackReminder_->setFont(UIFont::systemFontOfSize(14));
    FeedBackReminder_->setBackgroundColor(Qt::transparent);
    FeedBackReminder_->setTextColor(QColor(200, 200, 200));
    FeedBackReminder_->setText(QStringLiteral("反馈内容"));
    FeedBackReminder_->setUserInteractionEnabled(false);
    contentBox->addSubview(FeedBackReminder_);
    mainScrollView_->addSubview(contentBox);

    UIView *contactBox = feedbackBox(QRectF(20, 123, width - 40, 45));
    numberField_ = new UITextField(QRectF(10, 10, contactBox->frame().width() - 20, 25));
    numberField_->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    numberField_->setFont(UIFont::systemFontOfSize(14));
    numberField_->setReturnKeyType(UIReturnKeyType::Done);
    numberField_->setBackgroundColor(Qt::transparent);
    numberField_->setTextColor(kMid);
    numberField_->setPlaceholder(QStringLiteral("联系方式(电话/邮箱)"));
    numberField_->setTextAlignment(NSTextAlignment::Left);
    numberField_->setDelegate(this);
    contactBox->addSubview(numberField_);
    mainScrollView_->addSubview(contactBox);

    if (PXUIUtils::isLogin()) {
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        user->loadUserInfo();
        if (user->phone().size() > 1)
            numberField_->setText(user->phone());
    }
}

void MyFeedbackViewController::closePress()
{
    textInputView_->resignFirstResponder();
    numberField_->resignFirstResponder();
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

// If the text view is being edited, the first tap only closes its keyboard and sends nothing. An
// open contact field is closed and the send goes on.
void MyFeedbackViewController::btnPress()
{
    if (textInputView_->isEditing()) {
        textInputView_->resignFirstResponder();
        return;
    }
    if (numberField_->isEditing())
        numberField_->resignFirstResponder();
    const QString content = textInputView_->text();
    // Nothing is sent for empty text. The toast warns, and the placeholder comes back because the
    // box is empty.
    if (content.isEmpty()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, kEmptyText, kToastSeconds);
        FeedBackReminder_->setHidden(false);
        return;
    }
    // Made once and kept, so later sends reuse the same service and its callback into
    // feedbackDataDidLoad.
    if (!feedbackService_)
        feedbackService_ = std::make_shared<PXReviewService>(this, &MyFeedbackViewController::feedbackDataDidLoad);
    feedbackService_->addFeedback(sentContent(content), QString::number(selectedType_ + 1), numberField_->text());
}

void MyFeedbackViewController::feedbackDataDidLoad(const PXModelPtr &model)
{
    // A missing model or a negative error code is treated as a network failure. Any other error
    // shows the server's own message. The text and contact stay, so the shopper can try again.
    if (!model || model->hasError()) {
        const QString text = !model || model->errorCode() < 0 ? kNetworkText : model->errorMsg();
        // The spinner toast with the error text, as the mall's other failed requests show.
        PXPadToast::showToastFromView(view(), PXToastTypeSpinner, text, kToastSeconds);
        return;
    }
    // On success both inputs are cleared and the placeholder is shown again, since the text box is
    // now empty.
    PXAlertView::callAlert(QString(), kThanksText, nullptr, QStringLiteral("确定"), nullptr);
    FeedBackReminder_->setHidden(false);
    textInputView_->setText(QString());
    numberField_->setText(QString());
}

// ---- the kinds ------------------------------------------------------------------------------

UITableViewCell *MyFeedbackViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    using namespace SecondCentreStyle;
    // A new cell is built only when none can be reused. Its check button and label are then
    // updated by tag on every call.
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kCellIdentifier);
        cell->contentView()->setBackgroundColor(Qt::white);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        auto *check = new UIButton(QRectF(60, 13, 18, 18));
        check->setImage(UIImage::imageNamed(QStringLiteral("no_check")), UIControlStateNormal);
        check->setImage(UIImage::imageNamed(QStringLiteral("select_select")), UIControlStateSelected);
        // The check button takes no touches, so a tap falls through to row selection, which
        // updates selectedType_.
        check->setUserInteractionEnabled(false);
        check->setTag(kFeedbackCheckTag);
        cell->contentView()->addSubview(check);
        auto *label = new UILabel(QRectF(100, 10, 200, 25));
        label->setFont(UIFont::systemFontOfSize(14));
        label->setTextColor(kMid);
        label->setTextAlignment(NSTextAlignment::Left);
        label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
        label->setNumberOfLines(0);
        label->setTag(kFeedbackTextTag);
        cell->contentView()->addSubview(label);
        // Separator at the top of each row, inset 30 points on both sides of the panel width.
        cell->contentView()->addSubview(lineView(QRectF(30, 0, view()->bounds().width() - 60, 1)));
    }
    // Only the row equal to selectedType_ shows the selected check image.
    qobject_cast<UIButton *>(cell->contentView()->viewWithTag(kFeedbackCheckTag))->setSelected(indexPath.row == selectedType_);
    qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kFeedbackTextTag))->setText(typeText(indexPath.row));
    return cell;
}

void MyFeedbackViewController::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    selectedType_ = indexPath.row;
    // Reloading redraws every row, which clears the old check mark and sets the new one.
    tableView->reloadData();
}

// Dragging a scroll view that reports to this controller scrolls the kind list back to its top and
// closes either keyboard.
void MyFeedbackViewController::scrollViewWillBeginDragging(UIScrollView *)
{
    tableView_->setContentOffset(QPointF(0, 0), true);
    textInputView_->resignFirstResponder();
    numberField_->resignFirstResponder();
}

// ---- editing --------------------------------------------------------------------------------

bool MyFeedbackViewController::textViewShouldBeginEditing(UITextView *)
{
    // Hidden here and again in textViewDidBeginEditing, so the placeholder is gone before typing
    // starts.
    FeedBackReminder_->setHidden(true);
    return true;
}

void MyFeedbackViewController::textViewDidBeginEditing(UITextView *)
{
    FeedBackReminder_->setHidden(true);
}

void MyFeedbackViewController::textViewDidEndEditing(UITextView *textView)
{
    // The placeholder returns only when editing ends with an empty box.
    if (textView->text().isEmpty())
        FeedBackReminder_->setHidden(false);
}

// Raising moves only the panel's vertical centre to y 70 and keeps x. Lowering recentres the panel
// on its own size: a 512 x 748 panel gets centre (256, 374), which puts its origin back at 0, 0.
void MyFeedbackViewController::moveForm(bool raised)
{
    UIView *form = view();
    UIView::animate(kMoveSeconds, [form, raised] {
        QPointF center = form->center();
        if (raised) {
            center.setY(kRaisedCenterY);
        } else {
            center.setX(form->frame().width() / 2);
            center.setY(form->frame().height() / 2);
        }
        form->setCenter(center);
    });
}

bool MyFeedbackViewController::textFieldShouldBeginEditing(UITextField *field)
{
    // Only the contact field may start editing; any other field is refused. Starting it raises the
    // panel.
    if (field != numberField_)
        return false;
    moveForm(true);
    return true;
}

bool MyFeedbackViewController::textFieldShouldEndEditing(UITextField *field)
{
    // Ending the contact field's edit lowers the panel again. Any other field is kept from ending
    // its edit.
    if (field != numberField_)
        return false;
    moveForm(false);
    return true;
}

bool MyFeedbackViewController::textFieldShouldReturn(UITextField *field)
{
    // Return on the contact field closes its keyboard, which goes through
    // textFieldShouldEndEditing and lowers the panel.
    if (field != numberField_)
        return false;
    field->resignFirstResponder();
    return true;
}
