/*
 * Shows the ways a shopper can prove identity, grouped into titled sections read from
 * VerifyTypeArray_. Each entry of that list is a map with a "title" and a "value" list, and every
 * value becomes one row. A row shows a masked email, a masked mobile, or the bordered
 * payment-password way. Tapping a row marks it, and after a short pause backAction passes the
 * chosen value to tmpblock_ and returns to the root of the navigation stack. The back button does
 * the same with whatever has been chosen so far.
 */
#include "Classes/Login/VerifySelectViewController.h"

#include "Classes/MyPelora/MySelfPelo/Security/SecurityStyle.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"

namespace {

constexpr double kVerifySelectBarHeight = 50;
constexpr double kVerifySelectRowHeight = 50;
constexpr double kVerifySelectHeaderHeight = 70;
// The pause, in milliseconds, between marking a tapped row and returning, so the new radio state
// can be seen.
constexpr int kVerifySelectReturnMs = 250;
const QString kVerifySelectCellId = QStringLiteral("VerifyTypeCell");
const QColor kVerifySelectLine(220, 220, 220);
const QColor kVerifySelectHeaderText(100, 100, 100);
const QColor kVerifySelectRowText(150, 150, 150);
const QColor kVerifySelectSeparator(220, 220, 220);

// One way of proof: radio, text, the arrow of the payment-password row and the separator.
class VerifySelectWayCell : public UITableViewCell
{
public:
    // Every subview is created once per cell and later adjusted by reset, so a reused cell never
    // gains extra subviews.
    explicit VerifySelectWayCell(double width) : UITableViewCell(UITableViewCellStyle::Default, kVerifySelectCellId)
    {
        setFrame(QRectF(0, 0, width, kVerifySelectRowHeight));
        setSelectionStyle(UITableViewCellSelectionStyle::None);
        setBackgroundColor(SecurityStyle::kPanelBackground);
        // The radio ignores touches, so a tap anywhere selects the row through the table.
        radio = new UIImageView(QRectF(55, 11, 28, 28));
        radio->setUserInteractionEnabled(false);
        contentView()->addSubview(radio);
        // The label's highlighted colour is how a selected row is marked besides its radio image.
        label = SecurityStyle::addLabel(contentView(), QRectF(90, 0, width - 70, kVerifySelectRowHeight), QString(),
                                        18, kVerifySelectRowText);
        label->setHighlightedTextColor(SecurityStyle::kTitleText);
        // The arrow sits 77 points from the right edge and shows only on the payment-password row.
        arrow = new UIImageView(QRectF(width - 77, 16, 7, 13));
        arrow->setImage(UIImage::imageNamed(QStringLiteral("cart_arrow.png")));
        contentView()->addSubview(arrow);
        // A one-point line at the bottom of the 50-point row, inset 35 points on each side.
        separator = new UIView(QRectF(35, 49, width - 70, 1));
        separator->setBackgroundColor(kVerifySelectSeparator);
        contentView()->addSubview(separator);
    }

    // Everything a row shows comes from its own way: nothing of a former row stays.
    void reset(double width)
    {
        // Restores every property that tableViewCellForRowAtIndexPath may change; a property
        // changed there but missing here would carry over to the next row that reuses the cell.
        radio->setHidden(false);
        label->setFrame(QRectF(90, 0, width - 70, kVerifySelectRowHeight));
        label->setText(QString());
        label->setTextColor(kVerifySelectRowText);
        label->setHighlighted(false);
        label->layer()->setBorderWidth(0);
        arrow->setHidden(true);
        separator->setHidden(false);
    }

    UIImageView *radio = nullptr;
    UILabel *label = nullptr;
    UIImageView *arrow = nullptr;
    UIView *separator = nullptr;
};

} // namespace

VerifySelectViewController::VerifySelectViewController(QObject *parent) : UIViewController(parent) {}

// Keeps the first three and the last characters beyond the seventh, with "****" in between. For
// example, "13812345678" gives "138****5678". A shorter text keeps fewer characters: 5 characters
// keep (5-1)/2 = 2, so "13579" gives "13****", and an empty text gives just "****".
QString VerifySelectViewController::encryptionMobile(const QString &mobile)
{
    constexpr int kShown = 3;
    constexpr int kHidden = 4;
    if (mobile.size() >= kShown + kHidden)
        return mobile.left(kShown) + QStringLiteral("****") + mobile.mid(kShown + kHidden);
    // Too short for the rule: never read past the number, never show most of it.
    return mobile.left(qMin<qsizetype>(kShown, (mobile.size() - 1) / 2)) + QStringLiteral("****");
}

QString VerifySelectViewController::encryptionEmail(const QString &email)
{
    // Splitting always gives at least one piece, so first() is never read from an empty list. With
    // more than one "@" the last piece is the domain.
    const QStringList pieces = email.split(QLatin1Char('@'));
    const QString local = pieces.first();
    const QString domain = pieces.size() > 1 ? pieces.last() : QString();
    QString masked;
    // The local part is masked by length. "abcdefg" (7) gives "abc***fg", "abcd" (4) gives
    // "ab***", "ab" gives "***", and an empty local part gives nothing, so an empty address
    // becomes "@".
    if (local.size() >= 6)
        masked = local.left(3) + QStringLiteral("***") + local.right(2);
    else if (local.size() >= 3)
        masked = local.left(2) + QStringLiteral("***");
    else if (!local.isEmpty())
        masked = QStringLiteral("***");
    return QStringLiteral("%1@%2").arg(masked, domain);
}

QString VerifySelectViewController::rowText(const QString &value) const
{
    // Email is tested before mobile, so a value matching both is shown as an email.
    if (SecurityStyle::isEmail(value))
        return QStringLiteral("邮箱 [%1]").arg(encryptionEmail(value));
    if (SecurityStyle::isMobile(value))
        return QStringLiteral("手机 [%1]").arg(encryptionMobile(value));
    // Any other value becomes the payment-password way, unless verifyStyle_ is 2 or isPassword_ is
    // false.
    if (verifyStyle_ != 2 && isPassword_)
        return QStringLiteral("  ") + SecurityStyle::kPaymentPasswordWay;
    // An empty text tells tableViewCellForRowAtIndexPath to show a blank row.
    return QString();
}

void VerifySelectViewController::viewDidLoad()
{
    // Laid out for the panel: half the root screen wide, its full height.
    view()->setFrame(SecurityStyle::panelFrame());
    view()->setBackgroundColor(SecurityStyle::kPanelBackground);
    const double width = view()->bounds().width();
    auto *bar = new UIView(QRectF(0, 0, width, kVerifySelectBarHeight));
    bar->setBackgroundColor(QColor(255, 255, 255, 242));
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    view()->addSubview(bar);
    UILabel *title = SecurityStyle::addLabel(bar, QRectF(0, 0, width, kVerifySelectBarHeight), QStringLiteral("选择验证的方式"), 18,
                              SecurityStyle::kTitleText);
    title->setFont(UIFont::boldSystemFontOfSize(18));
    title->setTextAlignment(NSTextAlignment::Center);
    title->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    auto *line = new UIView(QRectF(0, 49, width, 1));
    line->setBackgroundColor(kVerifySelectLine);
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar->addSubview(line);
    auto *back = new UIButton(QRectF(10, 5, 40, 40));
    back->setImage(UIImage::imageNamed(QStringLiteral("btn_back.png")));
    // The back button returns with the current choice, which may still be empty.
    back->addTarget(this, [this](UIControl *, UIEvent *) { backAction(); }, UIControlEventTouchUpInside);
    bar->addSubview(back);

    // The table fills the panel below the 50-point bar and resizes with it.
    tableView_ = new UITableView(QRectF(0, kVerifySelectBarHeight, width, view()->bounds().height() - kVerifySelectBarHeight));
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(SecurityStyle::kPanelBackground);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
}

void VerifySelectViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // The rows are reloaded on each appearance, so changes to the ways or the choice made since
    // the last showing appear.
    tableView_->reloadData();
}

QString VerifySelectViewController::valueAt(const NSIndexPath &indexPath) const
{
    // Out-of-range sections or rows give an empty value instead of failing.
    const QVariantList values = VerifyTypeArray_.value(indexPath.section).toMap().value(QStringLiteral("value")).toList();
    return values.value(indexPath.row).toString();
}

int VerifySelectViewController::numberOfSectionsInTableView(UITableView *)
{
    // One section per entry of VerifyTypeArray_; an empty list shows no rows.
    return int(VerifyTypeArray_.size());
}

int VerifySelectViewController::tableViewNumberOfRowsInSection(UITableView *, int section)
{
    // An entry without a "value" list has no rows.
    return int(VerifyTypeArray_.value(section).toMap().value(QStringLiteral("value")).toList().size());
}

double VerifySelectViewController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return kVerifySelectRowHeight;
}

double VerifySelectViewController::tableViewHeightForHeaderInSection(UITableView *, int)
{
    return kVerifySelectHeaderHeight;
}

UIView *VerifySelectViewController::tableViewViewForHeaderInSection(UITableView *tableView, int section)
{
    const double width = tableView->bounds().width();
    // A new header view is built for every call, titled with the entry's "title".
    auto *header = new UIView(QRectF(0, 0, width, kVerifySelectHeaderHeight));
    header->setBackgroundColor(SecurityStyle::kPanelBackground);
    SecurityStyle::addLabel(header, QRectF(35, 30, width - 70, 20),
                            VerifyTypeArray_.value(section).toMap().value(QStringLiteral("title")).toString(), 18,
                            kVerifySelectHeaderText);
    return header;
}

UITableViewCell *VerifySelectViewController::tableViewCellForRowAtIndexPath(UITableView *tableView,
                                                                            const NSIndexPath &indexPath)
{
    const double width = tableView->bounds().width();
    // A dequeued cell of another class is ignored and a new way cell is made instead.
    auto *cell = dynamic_cast<VerifySelectWayCell *>(tableView->dequeueReusableCellWithIdentifier(kVerifySelectCellId));
    if (!cell)
        cell = new VerifySelectWayCell(width);
    // The cell is reset before it is filled, whether it is new or reused.
    cell->reset(width);
    const QString value = valueAt(indexPath);
    // A row is selected when its value equals the stored choice, so equal values in two sections
    // are marked together.
    const bool selected = value == selectVerifyType_;
    cell->radio->setImage(UIImage::imageNamed(selected ? QStringLiteral("select_verify.png") : QStringLiteral("no_verify.png")));
    cell->label->setHighlighted(selected);
    if (SecurityStyle::isEmail(value)) {
        // The masked texts are also kept on the controller; each row shown overwrites them, so
        // they hold the last email or mobile laid out.
        encryptionEmail_ = encryptionEmail(value);
        cell->label->setText(rowText(value));
    } else if (SecurityStyle::isMobile(value)) {
        encryptionMobile_ = encryptionMobile(value);
        cell->label->setText(rowText(value));
    } else if (!rowText(value).isEmpty()) {
        // The payment-password way: a bordered row with an arrow, no radio.
        cell->radio->setHidden(true);
        cell->label->setFrame(QRectF(35, 0, width - 70, kVerifySelectRowHeight));
        cell->label->setText(rowText(value));
        cell->label->setTextColor(SecurityStyle::kTitleText);
        cell->label->layer()->setBorderWidth(1);
        cell->label->layer()->setBorderColor(kVerifySelectSeparator);
        cell->arrow->setHidden(false);
    } else {
        // A value that matches no way gives a blank row with neither radio nor separator.
        cell->radio->setHidden(true);
        cell->separator->setHidden(true);
    }
    return cell;
}

void VerifySelectViewController::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // Any row can be chosen, including a blank or payment-password row, and its value becomes the
    // choice.
    selectVerifyType_ = valueAt(indexPath);
    tableView->reloadData();
    // The return is delayed so the marked radio is visible before the panel goes back.
    dispatch_after(kVerifySelectReturnMs, this, [this] { backAction(); });
}

void VerifySelectViewController::backAction()
{
    // The caller's callback, when one is set, always runs before the navigation changes.
    if (tmpblock_)
        tmpblock_(selectVerifyType_);
    // Without a navigation controller only the callback runs, and the screen stays where it is.
    if (UINavigationController *nav = navigationController())
        nav->popToRootViewController(true);
}
