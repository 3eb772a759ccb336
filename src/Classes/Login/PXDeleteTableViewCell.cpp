/*
 * Builds a history row from the frame it is given, kept as myframe_. Two swipe recognisers, one
 * for each direction, both call showDelete. That shows or hides the right-hand delete button and
 * animates the title to its matching place and width. A tap on the button goes through
 * deleteBtnClick to the delegate, if one is set.
 */
#include "Classes/Login/PXDeleteTableViewCell.h"

#include "platform/foundation/PXLog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"

namespace {

constexpr double kHistoryRowHeight = 45;
constexpr double kHistoryDeleteSize = 45;
constexpr double kHistoryTitleX = 8;
constexpr double kHistoryTitleShiftedX = -36;   // 44 points left, room for the button
// Taken from myframe_'s width for the title after any swipe; a 360-point frame gives a 319-point
// title.
constexpr double kHistoryTitleNarrowing = 41;
// Duration passed to UIView::animate for the title's slide.
constexpr double kHistorySlide = 0.25;
const QColor kHistoryGrey = colorWithHex(0xA9A9A9);

}  // namespace

PXDeleteTableViewCell::PXDeleteTableViewCell(UITableViewCellStyle style, const QString &reuseIdentifier,
                                             const QRectF &frame)
    : UITableViewCell(style, reuseIdentifier), myframe_(frame)
{
    const double w = frame.width();
    setUserInteractionEnabled(true);
    // One recogniser per direction, so showDelete can read the direction from the recogniser it is
    // handed.
    for (unsigned direction : {UISwipeGestureRecognizerDirectionLeft, UISwipeGestureRecognizerDirectionRight}) {
        auto *swipe = new UISwipeGestureRecognizer(this, [this](UIGestureRecognizer *r) { showDelete(r); });
        swipe->setDirection(direction);
        addGestureRecognizer(swipe);
    }
    setBackgroundColor(Qt::transparent);

    // A square flush with the frame's right edge; a 360-point frame puts it at x 315.
    deleteBtn_ = new UIButton(QRectF(w - kHistoryDeleteSize, 0, kHistoryDeleteSize, kHistoryDeleteSize));
    deleteBtn_->setImage(UIImage::imageNamed(QStringLiteral("del_history_user")));
    deleteBtn_->addTarget(this, [this](UIControl *, UIEvent *) { deleteBtnClick(); }, UIControlEventTouchUpInside);
    contentView()->addSubview(deleteBtn_);
    deleteBtn_->setHidden(true);

    titleLabel_ = new UILabel(QRectF(kHistoryTitleX, 0, w, kHistoryRowHeight));
    titleLabel_->setBackgroundColor(Qt::transparent);
    titleLabel_->setFont(UIFont::systemFontOfSize(14));
    titleLabel_->setTextColor(kHistoryGrey);
    contentView()->addSubview(titleLabel_);

    // A hairline along the top of the row, at a fixed width that does not follow the frame.
    auto *line = new UIView(QRectF(3, 0, 354, 0.5));
    line->setBackgroundColor(kHistoryGrey);
    contentView()->addSubview(line);
}

void PXDeleteTableViewCell::showDelete(UIGestureRecognizer *recognizer)
{
    PXLOG(QStringLiteral("history row swiped"));
    auto *swipe = qobject_cast<UISwipeGestureRecognizer *>(recognizer);
    // A recogniser that is not a swipe counts as a right swipe and hides the button.
    const bool left = swipe && (swipe->direction() & UISwipeGestureRecognizerDirectionLeft);
    deleteBtn_->setHidden(!left);
    const QRectF target(left ? kHistoryTitleShiftedX : kHistoryTitleX, 0, myframe_.width() - kHistoryTitleNarrowing,
                        kHistoryRowHeight);
    // Held weakly, so the animation block does nothing if the label is gone by the time it runs.
    QPointer<UILabel> label(titleLabel_);
    UIView::animate(kHistorySlide, [label, target] {
        if (label)
            label->setFrame(target);
    });
}

void PXDeleteTableViewCell::deleteBtnClick()
{
    // With no delegate, the tap changes nothing.
    if (PXDeleteTableCellDeleagte *d = delegate_.get())
        d->delegateCellBtnClick(this);
}
