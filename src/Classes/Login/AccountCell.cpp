/*
 * Builds a table row for one retrieval contact: a centred label with a radio button to its left
 * and a line along the bottom. updateWithArray fills the row from the group and row of its index
 * path and stores that path. A press on the radio hands that stored path to the action set by
 * addTarget, and only when both a target and an action are set.
 */
#include "Classes/Login/AccountCell.h"

#include "PXDevLib/PXUILib/PXRadioButton/PXRadioButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"

#include <QFontMetricsF>

namespace {

// The x of the label's centre within the row.
constexpr double kAccountCellCentreX = 192;
constexpr double kAccountCellRadioSize = 25;
constexpr double kAccountCellRadioGap = 5;
const QColor kAccountCellTextColor = colorWithHex(0x4D525D);

}  // namespace

AccountCell::AccountCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    initView();
}

void AccountCell::initView()
{
    contentView()->setBackgroundColor(Qt::white);
    accountLabel_ = new UILabel(QRectF(0, 0, kRowWidth, kRowHeight));
    accountLabel_->setTextAlignment(NSTextAlignment::Center);
    accountLabel_->setFont(UIFont::systemFontOfSize(13));
    accountLabel_->setTextColor(kAccountCellTextColor);
    accountLabel_->setBackgroundColor(Qt::transparent);
    // Replaced with the contact once updateWithArray finds its row.
    accountLabel_->setText(QStringLiteral("测试"));
    contentView()->addSubview(accountLabel_);

    radio_ = new PXRadioButton(QRectF(0, 0, kAccountCellRadioSize, kAccountCellRadioSize), 1);
    // The press goes through doClick, which reports the stored index path rather than the button.
    radio_->addTarget(this, [this](PXRadioButton *) { doClick(); });
    contentView()->addSubview(radio_);

    // One physical pixel tall at the screen's scale (0.5 points at scale 2), along the bottom of
    // the row.
    const double pixel = 1.0 / UIScreen::mainScreen()->scale();
    auto *line = new UIView(QRectF(0, kRowHeight - 1, kRowWidth, pixel));
    line->setBackgroundColor(Qt::white);
    contentView()->addSubview(line);
}

void AccountCell::addTarget(QObject *target, std::function<void(const NSIndexPath &)> action)
{
    target_ = target;
    action_ = std::move(action);
}

void AccountCell::updateWithArray(const QList<AcccountMode> &groups, const NSIndexPath &indexPath)
{
    // The path is stored before the bounds checks, so an out-of-range path leaves the old text and
    // radio state but reports the new path.
    indexPath_ = indexPath;
    if (indexPath.section < 0 || indexPath.section >= groups.size())
        return;
    const QList<AcccountData> &rows = groups.at(indexPath.section).data;
    if (indexPath.row < 0 || indexPath.row >= rows.size())
        return;
    const AcccountData &contact = rows.at(indexPath.row);
    // Measured at 17 points, shown at 13: the label is a little wider than its text.
    const double width = QFontMetricsF(UIFont::systemFontOfSize(17)).horizontalAdvance(contact.account);
    accountLabel_->setFrame(QRectF(0, 0, width, kRowHeight));
    // Keeps the label's y and moves its centre to x 192.
    accountLabel_->setCenter(QPointF(kAccountCellCentreX, accountLabel_->center().y()));
    accountLabel_->setText(QStringLiteral("   %1").arg(contact.account));
    const QRectF label = accountLabel_->frame();
    // The radio sits 5 points left of the label, centred on it vertically: a label starting at x
    // 150 puts the radio at x 120.
    radio_->setFrame(QRectF(label.x() - kAccountCellRadioGap - kAccountCellRadioSize,
                            label.center().y() - kAccountCellRadioSize / 2, kAccountCellRadioSize,
                            kAccountCellRadioSize));
    // The tag carries the section and row, in that order.
    radio_->setTagData(QVariantList{indexPath.section, indexPath.row});
    // State 1 marks the contact as chosen, 0 as not.
    radio_->setState(contact.isSelect ? 1 : 0);
}

void AccountCell::doClick()
{
    if (target_ && action_)
        action_(indexPath_);
}
