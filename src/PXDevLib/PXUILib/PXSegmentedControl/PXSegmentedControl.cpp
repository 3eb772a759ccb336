/*
 * Builds a row of equal-width arrow buttons with a grey bar along the bottom and a red indicator
 * on that bar that marks the selected segment. configViewWithIndicatorHeight creates everything
 * and tags each button with kSegmentTagBase plus its index. setFrame, buttonSelected and segment
 * find the buttons again through those tags and through arr_subItems_. Taps go to buttonSelected
 * and code goes through setSelectedSegmentIndex. Both move the selected state and the indicator,
 * then send UIControlEventValueChanged. The indicator either spans a whole segment or, when
 * isIndicatorSuitable_ is set, only the width of the selected title.
 */
#include "PXDevLib/PXUILib/PXSegmentedControl/PXSegmentedControl.h"

#include "PXDevLib/PXUILib/PXSegmentedControl/PXArrowButton.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"

namespace {
QRectF keyWindowStrip()
{
    UIWindow *w = UIApplication::sharedApplication()->keyWindow();
    // The default strip is 44 points high and as wide as the key window, or 1024 when there is no
    // key window.
    return QRectF(0, 0, w ? w->bounds().width() : 1024, 44);
}
}

PXSegmentedControl::PXSegmentedControl(const QStringList &items)
    : PXSegmentedControl(keyWindowStrip(), items, 2)
{
}

PXSegmentedControl::PXSegmentedControl(const QRectF &frame, const QStringList &items)
    : PXSegmentedControl(frame, items, 2)
{
}

PXSegmentedControl::PXSegmentedControl(const QRectF &frame, const QStringList &items, float indicatorHeight)
    : UIControl(frame)
{
    items_ = items;
    configViewWithIndicatorHeight(indicatorHeight);
}

void PXSegmentedControl::configViewWithIndicatorHeight(float h)
{
    // Fewer than two items are replaced by two placeholder titles, so the control never has a
    // single segment.
    if (items_.size() < 2)
        items_ = {QStringLiteral("first"), QStringLiteral("second")};
    setBackgroundColor(Qt::white);
    segmetCount_ = int(items_.size());
    const int n = segmetCount_;
    const double W = bounds().width();
    const double H = bounds().height();
    for (int i = 0; i < n; ++i) {
        // Segments share the width equally. For example, 320 points with 4 items gives buttons 80
        // wide at x 0, 80, 160 and 240.
        auto *b = new PXArrowButton(QRectF(W / n * i, 0, W / n, H));
        arr_subItems_.append(b);
        // The tap handler holds a guarded pointer, so a tap arriving after the control is gone
        // does nothing.
        QPointer<PXSegmentedControl> self(this);
        b->addTarget(this, [self, b](UIControl *, UIEvent *) {
            if (self)
                self->buttonSelected(b);
        }, UIControlEventTouchUpInside);
        if (i >= 1) {
            // Every segment except the first carries a 10-point separator at its own left edge,
            // centred vertically; it moves and hides with its button.
            auto *sep = new UIView(QRectF(0, (H - 10) * 0.5, 1, 10));
            sep->setBackgroundColor(colorWithHex(0x3C3C3C));
            b->addSubview(sep);
            separatorLineArray_.append(sep);
        }
        b->setTag(kSegmentTagBase + i);
        b->setBackgroundColor(clearColor());
        b->setTitleColor(colorWithHex(0x3C3C3C), UIControlStateNormal);
        b->setTitleColor(QColor(50, 50, 50), UIControlStateSelected);
        b->setTitle(items_[i], UIControlStateNormal);
        if (i == 0)
            b->setSelected(true);
        addSubview(b);
        b->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    }
    selectedSegmentIndex_ = 0;
    indicatorHeight_ = h;

    auto *bar = new UIImageView(QRectF(0, H - h, W, h));
    bar->setTag(kBackgroundBarTag);
    bar->setBackgroundColor(QColor(220, 220, 220));
    addSubview(bar);
    indicatorBackgroundImage_ = bar;

    // The indicator spans one segment and is added after the bar, so it is drawn on top of it.
    auto *ind = new UIImageView(QRectF(0, H - h, W / n, h));
    ind->setTag(kIndicatorTag);
    ind->setBackgroundColor(QColor(255, 70, 60));
    addSubview(ind);
    selectionIndicatorImage_ = ind;
    // By default, tapping the segment that is already selected sends no event. configured_ is set
    // last so that setFrame only lays out subviews once they all exist.
    sendActionWhenSelected_ = false;
    configured_ = true;
}

PXArrowButton *PXSegmentedControl::segment(int i) const
{
    // Returns null both for an out-of-range index and for a button that has been destroyed.
    return (i >= 0 && i < arr_subItems_.size()) ? arr_subItems_[i].data() : nullptr;
}

QList<PXArrowButton *> PXSegmentedControl::arr_subItems() const
{
    QList<PXArrowButton *> out;
    // Entries can be null for destroyed buttons, so every caller checks each one.
    for (const auto &b : arr_subItems_)
        out.append(b.data());
    return out;
}

QList<UIView *> PXSegmentedControl::separatorLineArray() const
{
    QList<UIView *> out;
    for (const auto &v : separatorLineArray_)
        out.append(v.data());
    return out;
}

void PXSegmentedControl::setFrame(const QRectF &frame)
{
    UIControl::setFrame(frame);
    if (!configured_)
        return;
    const int n = segmetCount_;
    const double W = frame.width();
    const double H = frame.height();
    // The buttons are found by tag, so their tags must keep the kSegmentTagBase plus index scheme.
    for (int i = 0; i < n; ++i)
        if (UIView *b = viewWithTag(kSegmentTagBase + i))
            b->setFrame(QRectF(W / n * i, 0, W / n, H));
    const double bh = bounds().height();
    if (indicatorBackgroundImage_)
        indicatorBackgroundImage_->setFrame(QRectF(0, bh - indicatorHeight_, bounds().width(), indicatorHeight_));
    // The indicator is put back over the selected segment's full slot.
    if (selectionIndicatorImage_)
        selectionIndicatorImage_->setFrame(QRectF(W / n * selectedSegmentIndex_, bh - indicatorHeight_, W / n,
                                                  indicatorHeight_));
}

void PXSegmentedControl::buttonSelected(PXArrowButton *button)
{
    if (!button)
        return;
    // The segment index is taken from the tag, for example tag kSegmentTagBase + 2 gives index 2.
    const int t = button->tag();
    if (t == kSegmentTagBase + int(selectedSegmentIndex_)) {
        if (sendActionWhenSelected_)
            sendActionsForControlEvents(UIControlEventValueChanged);
        return;
    }
    if (PXArrowButton *old = segment(int(selectedSegmentIndex_)))
        old->setSelected(false);
    button->setSelected(true);
    selectedSegmentIndex_ = unsigned(t - kSegmentTagBase);
    // The index is captured by value, so the animation moves to the segment chosen by this tap.
    // For example, 320 points with 4 segments puts index 2 at left 160.
    const unsigned index = selectedSegmentIndex_;
    QPointer<PXSegmentedControl> self(this);
    UIView::animate(0.2, [self, index] {
        if (!self)
            return;
        if (self->isIndicatorSuitable_) {
            self->indicatorSuitSelectedButtonTitle();
        } else if (self->selectionIndicatorImage_) {
            QRectF f = self->selectionIndicatorImage_->frame();
            f.moveLeft(self->bounds().width() / self->segmetCount_ * index);
            self->selectionIndicatorImage_->setFrame(f);
        }
    });
    // The event is sent at once, not when the 0.2-second animation ends.
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void PXSegmentedControl::setSelectedSegmentIndex(unsigned k)
{
    // An out-of-range index is ignored without sending anything.
    if (k >= unsigned(segmetCount_))
        return;
    if (k == selectedSegmentIndex_) {
        if (sendActionWhenSelected_)
            sendActionsForControlEvents(UIControlEventValueChanged);
        return;
    }
    if (PXArrowButton *old = segment(int(selectedSegmentIndex_)))
        old->setSelected(false);
    if (PXArrowButton *b = segment(int(k)))
        b->setSelected(true);
    selectedSegmentIndex_ = k;
    // Unlike a tap, a change made in code moves the indicator without animation; it still sends
    // the value-changed event.
    if (isIndicatorSuitable_) {
        indicatorSuitSelectedButtonTitle();
    } else if (selectionIndicatorImage_) {
        QRectF f = selectionIndicatorImage_->frame();
        f.moveLeft(bounds().width() / segmetCount_ * k);
        selectionIndicatorImage_->setFrame(f);
    }
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void PXSegmentedControl::indicatorSuitSelectedButtonTitle()
{
    PXArrowButton *b = segment(int(selectedSegmentIndex_));
    if (!b || !selectionIndicatorImage_)
        return;
    // The indicator takes the width of the button's title rectangle and is centred under the
    // button's centre. Its vertical position stays the same.
    const QRectF title = b->titleRectForContentRect(b->contentRectForBounds(b->bounds()));
    QRectF f = selectionIndicatorImage_->frame();
    f.setWidth(title.width());
    const double cy = f.center().y();
    f.moveCenter(QPointF(b->frame().center().x(), cy));
    selectionIndicatorImage_->setFrame(f);
}

QString PXSegmentedControl::titleForCurrentSegment() const
{
    PXArrowButton *b = segment(int(selectedSegmentIndex_));
    // This is the normal-state title after any arrow character has been removed.
    return b ? b->titleForState(UIControlStateNormal) : QString();
}

void PXSegmentedControl::setTitle(const QString &title, unsigned index)
{
    if (index >= unsigned(segmetCount_))
        return;
    if (PXArrowButton *b = segment(int(index)))
        b->setTitle(title, UIControlStateNormal);
}

void PXSegmentedControl::resetItems(const QStringList &items)
{
    // Extra items are ignored; with fewer items the remaining segments keep their titles.
    for (int i = 0; i < items.size() && i < segmetCount_; ++i)
        setTitle(items[i], unsigned(i));
}

void PXSegmentedControl::setTextFont(const QFont &font)
{
    for (PXArrowButton *b : arr_subItems())
        if (b)
            b->titleLabel()->setFont(font);
}

void PXSegmentedControl::setSegmentButtonTitleNormalColor(const QColor &c)
{
    for (PXArrowButton *b : arr_subItems())
        if (b)
            b->setTitleColor(c, UIControlStateNormal);
}

void PXSegmentedControl::setSegmentButtonTitleSelectedColor(const QColor &c)
{
    for (PXArrowButton *b : arr_subItems()) {
        if (!b)
            continue;
        // The highlighted state gets the same colour so that a press looks like the chosen
        // segment.
        b->setTitleColor(c, UIControlStateHighlighted);
        b->setTitleColor(c, UIControlStateSelected);
    }
}

void PXSegmentedControl::setSegBtnNormColor(const QColor &title, const QColor &background)
{
    if (indicatorBackgroundImage_)
        indicatorBackgroundImage_->setBackgroundColor(background);
    setSegmentButtonTitleNormalColor(title);
}

void PXSegmentedControl::setSegBtnSelColor(const QColor &title, const QColor &background)
{
    setSegmentButtonTitleSelectedColor(title);
    if (indicatorBackgroundImage_)
        indicatorBackgroundImage_->setBackgroundColor(background);
}

void PXSegmentedControl::hideSeparatorLine()
{
    for (UIView *v : separatorLineArray())
        if (v)
            v->setHidden(true);
}

void PXSegmentedControl::hideIndicatorBackgroundImageReplaceByLine(bool replace)
{
    // The bar is hidden in every case; each call with replace set adds another hairline.
    if (indicatorBackgroundImage_)
        indicatorBackgroundImage_->setHidden(true);
    if (!replace)
        return;
    const double h = 0.5;  // the platform's system version is above iOS 7
    auto *line = new UIView(QRectF(0, bounds().height() - h, bounds().width(), h));
    line->setBackgroundColor(colorWithAlpha(QColor(170, 170, 170), 0.5));
    addSubview(line);
}

void PXSegmentedControl::setSelectIndicatorPosition(const QPointF &origin)
{
    if (!selectionIndicatorImage_)
        return;
    QRectF f = selectionIndicatorImage_->frame();
    // Only the origin moves; the indicator keeps its size.
    f.moveTopLeft(origin);
    selectionIndicatorImage_->setFrame(f);
}

void PXSegmentedControl::setHideSegments(bool hide)
{
    // The one-argument form acts only on a real change, and always without animation.
    if (hide == hideSegments_)
        return;
    setHideSegments(hide, false);
}

void PXSegmentedControl::setHideSegments(bool hide, bool animated)
{
    hideSegments_ = hide;
    // The indicator is hidden or shown at once, in both the plain and the animated path.
    if (selectionIndicatorImage_)
        selectionIndicatorImage_->setHidden(hide);
    if (!animated) {
        for (PXArrowButton *b : arr_subItems())
            if (b)
                b->setHidden(hide);
        return;
    }
    QPointer<PXSegmentedControl> self(this);
    dispatch_main_async(this, [self, hide] {
        if (!self)
            return;
        // When hiding, buttons fade to alpha 0 and are hidden only in the completion. When
        // showing, they are unhidden first so that the change of alpha back to 1 can be seen.
        if (hide) {
            UIView::animate(0, [self] {
                for (PXArrowButton *b : self->arr_subItems())
                    if (b)
                        b->setAlpha(0);
            }, [self](bool) {
                if (!self)
                    return;
                for (PXArrowButton *b : self->arr_subItems())
                    if (b)
                        b->setHidden(true);
            });
        } else {
            for (PXArrowButton *b : self->arr_subItems())
                if (b)
                    b->setHidden(false);
            UIView::animate(0, [self] {
                for (PXArrowButton *b : self->arr_subItems())
                    if (b)
                        b->setAlpha(1);
            });
        }
    });
}
