/*
 * Runs a circular tab strip. setUpperDataArray lays out each item three times as tagged buttons,
 * one item width apart, inside a scroll view one item wide. A tap, a pager turn
 * (changeButtonStateAtIndex) or the end of a drag picks a button, wraps it into the middle copy,
 * shows it alone as selected and stores it in newIndex_. Every scroll restarts a single-shot
 * timer, and when the timer fires, settle copies newIndex_ into indexItemSelected_.
 */
#include "Classes/Category/MenuHrizontal.h"

#include "Common/UserLog/UserOperateLog.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

#include <cmath>

namespace {
const QColor kMenuSelectedRed(255, 70, 60);
constexpr double kMenuTitleFont = 16;
constexpr double kMenuBorder = 0.5;
// A tap slides the strip to its item faster than the platform's animated offset.
constexpr double kMenuTapSlideSeconds = 0.2;
// The two indexes whose moves jump instead of sliding (a tap: 25 and 14; a pager turn: 13
// and 25) — kept as the strip has always moved.
bool menuTapJumps(qint64 k) { return k == 25 || k == 14; }
bool menuTurnJumps(qint64 k) { return k == 13 || k == 25; }
} // namespace

// The x and width of the given frame are ignored: the view sits at kStripX and is one item wide,
// so each page of paging is one button, and turning clipping off lets the neighbouring buttons
// show.
MenuHrizontal::MenuHrizontal(const QRectF &frame)
    : UIScrollView(QRectF(kStripX, frame.y(), kItemWidth, frame.height()))
{
    setShowsHorizontalScrollIndicator(false);
    setBackgroundColor(Qt::white);
    setClipsToBounds(false);
    setPagingEnabled(true);
    setDecelerationRate(kDecelerationRate);
    setDelegate(this);
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(kSettleMs);
    connect(&settleTimer_, &QTimer::timeout, this, &MenuHrizontal::settle);
}

// With m = buttonCount / 3 (the item count), an index in the first copy moves up by m and one in
// the last copy moves down by m, which lands on a button with the same title. Example: 15 buttons,
// m = 5; 12 becomes 7, 3 becomes 8, and 7 stays.
qint64 MenuHrizontal::wrappedIndex(qint64 k, qint64 buttonCount)
{
    const qint64 m = buttonCount / 3;
    if (k > 2 * m)
        return k - m;
    if (k < m)
        return k + m;
    return k;
}

qint64 MenuHrizontal::indexAtOffset(double x, double stripWidth, qint64 itemCount)
{
    // Returns floor((x − w/(3n)) / w) + 1, so the index steps up once x passes a multiple of w by
    // w/(3n). Example: w = 190, n = 5, margin ≈ 12.67; x = 200 gives 1 and x = 205 gives 2. A zero
    // width or item count gives 0.
    if (stripWidth <= 0 || itemCount <= 0)
        return 0;
    return qint64(std::floor((x - stripWidth / double(3 * itemCount)) / stripWidth)) + 1;
}

QRectF MenuHrizontal::itemRect(qint64 index) const
{
    return QRectF(kItemWidth * double(index), 0, kItemWidth, frame().height());
}

void MenuHrizontal::setUpperDataArray(const PXModelList<PXShow1st> &items)
{
    // Old buttons leave the view before the row is rebuilt. A null list gives n = 0, so the loop
    // never reads it and the content size becomes zero.
    for (const QPointer<UIButton> &b : std::as_const(mButtonArray_)) {
        if (b)
            b->removeFromSuperview();
    }
    mButtonArray_.clear();
    upperDataArray_ = items;
    const qint64 n = items ? items->size() : 0;
    const double height = frame().height();
    for (qint64 k = 0; k < 3 * n; ++k) {
        const auto &item = items->at(qsizetype(k % n));
        UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setTitle(item ? item->title() : QString());
        button->setTitleColor(Qt::black);
        button->setTitleColor(kMenuSelectedRed, UIControlStateSelected);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(kMenuTitleFont));
        button->layer()->setBorderWidth(kMenuBorder);
        button->layer()->setBorderColor(Qt::transparent);
        button->setBackgroundColor(Qt::transparent);
        // The tag is the button's position in the 3n row, and buttonTapped reads it back; the
        // title comes from item k % n.
        button->setTag(int(k));
        button->setFrame(QRectF(kItemWidth * double(k), kButtonY, kItemWidth, height));
        button->addTarget(this, [this](UIControl *sender, UIEvent *) { buttonTapped(static_cast<UIButton *>(sender)); },
                          UIControlEventTouchUpInside);
        addSubview(button);
        mButtonArray_.append(button);
    }
    setContentSize(QSizeF(kItemWidth * double(3 * n), height));
    setContentOffset(QPointF(0, 0));
    scrollRectToVisible(QRectF(0, 0, kItemWidth, height), true);
}

qint64 MenuHrizontal::selectedButtonIndex() const
{
    for (qint64 i = 0; i < mButtonArray_.size(); ++i) {
        if (mButtonArray_.at(i) && mButtonArray_.at(i)->isSelected())
            return i;
    }
    return -1;
}

void MenuHrizontal::selectOnly(qint64 index)
{
    for (qint64 i = 0; i < mButtonArray_.size(); ++i) {
        if (mButtonArray_.at(i))
            mButtonArray_.at(i)->setSelected(i == index);
    }
}

void MenuHrizontal::clickButtonAtIndex(qint64 index)
{
    if (index < 0 || index >= mButtonArray_.size() || !mButtonArray_.at(index))
        return;
    buttonTapped(mButtonArray_.at(index));
}

void MenuHrizontal::buttonTapped(UIButton *button)
{
    const qint64 tapped = button->tag();
    // oldIndex_ keeps the settled index from before the tap. The tag is wrapped into the middle
    // copy before selection, scrolling and the delegate call.
    newIndex_ = tapped;
    oldIndex_ = indexItemSelected_;
    newIndex_ = wrappedIndex(newIndex_, mButtonArray_.size());
    selectOnly(newIndex_);
    setContentOffset(QPointF(kItemWidth * double(newIndex_), 0), menuTapJumps(newIndex_) ? 0.0 : kMenuTapSlideSeconds);
    UserOperateLog::AddUserOperate(kLogOperate, kLogEvent,
                                   QStringLiteral("floor=%1").arg(button->titleForState(UIControlStateNormal)));
    if (theDelegate_)
        theDelegate_->didMenuHrizontalClickedButtonAtIndex(newIndex_);
}

void MenuHrizontal::changeButtonStateAtIndex(qint64 index, qint64 preIndex)
{
    Q_UNUSED(preIndex);
    if (index < 0 || index >= mButtonArray_.size() || !mButtonArray_.at(index))
        return;
    UserOperateLog::AddUserOperate(kLogOperate, kLogEvent,
                                   QStringLiteral("floor=%1").arg(mButtonArray_.at(index)->titleForState(UIControlStateNormal)));
    // The index is used as given, not wrapped, and preIndex plays no part; the delegate hears of
    // it only through the settle that the scroll starts.
    selectOnly(index);
    newIndex_ = index;
    scrollRectToVisible(mButtonArray_.at(index)->frame(), !menuTurnJumps(index));
}

bool MenuHrizontal::pointInside(const QPointF &point, UIEvent *) const
{
    // The whole width above the pointer row drags and taps the strip, not only its window.
    return point.y() <= kTouchHeight;
}

void MenuHrizontal::scrollViewDidEndDecelerating(UIScrollView *)
{
    const qint64 n = upperDataArray_ ? upperDataArray_->size() : 0;
    if (n == 0)
        return;
    // The released offset is mapped to a button and wrapped into the middle copy. The unanimated
    // scroll then jumps there, and the jump does not show because button k ± n carries the same
    // title.
    const qint64 k = wrappedIndex(indexAtOffset(contentOffset().x(), frame().width(), n), mButtonArray_.size());
    selectOnly(k);
    newIndex_ = k;
    scrollRectToVisible(itemRect(k), false);
}

void MenuHrizontal::scrollViewDidScroll(UIScrollView *)
{
    // Each movement re-arms the settle, so it runs once the strip has been still for 0.1 s.
    settleTimer_.start();
}

void MenuHrizontal::settle()
{
    // The delegate is told only when the settled index differs from the previous one, so a scroll
    // that ends on the same button stays silent.
    const bool changed = indexItemSelected_ != newIndex_;
    indexItemSelected_ = newIndex_;
    if (changed && theDelegate_)
        theDelegate_->didMenuHrizontalClickedButtonAtIndex(indexItemSelected_);
}
