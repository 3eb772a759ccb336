/*
 * An alert drawn as a rounded panel inside a dimming cover that swallows all input. Button titles
 * live in buttons_, with the cancel title first when one is given. relayout rebuilds the button
 * views from them, and layoutSubviews stacks title, message and buttons and resizes the panel
 * around its centre. show puts cover and alert into the key window, or the last window, and fades
 * the cover in. A tap runs buttonTapped, then the delegate and handler, then
 * dismissWithClickedButtonIndex, then finishDismiss, which ends a runModal loop, tells the
 * delegate and removes the cover. A static list of guarded pointers feeds visibleAlerts.
 */
#include "platform/uikit/UIAlertView.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"

#include <QEventLoop>
#include <QPainter>
#include <QTimer>

namespace {
// Entries can turn null when an alert is deleted; readers skip null entries and every removal
// drops them.
QList<QPointer<UIAlertView>> &shown()
{
    static QList<QPointer<UIAlertView>> list;
    return list;
}

// The cover under an alert: it takes every touch so nothing below reacts.
class PXAlertCover : public UIView
{
public:
    using UIView::UIView;
    // The empty overrides keep touches from reaching the views below; the wheel handler returns
    // true to mark the event handled.
    void touchesBegan(const UITouchSet &, UIEvent *) override {}
    void touchesMoved(const UITouchSet &, UIEvent *) override {}
    void touchesEnded(const UITouchSet &, UIEvent *) override {}
    void touchesCancelled(const UITouchSet &, UIEvent *) override {}
    bool handleWheel(const QPointF &, Qt::KeyboardModifiers) override { return true; }
};
} // namespace

// A height of 120 is only a starting value; layoutSubviews sets the real height from the content.
UIAlertView::UIAlertView(const QString &title, const QString &message, UIAlertViewDelegate *delegate,
                         const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
    : UIView(QRectF(0, 0, kWidth, 120)), title_(title), message_(message)
{
    setDelegate(delegate);
    layer()->setCornerRadius(7);
    layer()->setMasksToBounds(true);
    setBackgroundColor(QColor(247, 247, 247, 245));
    auto *t = new UILabel();
    t->setFont(UIFont::boldSystemFontOfSize(17));
    t->setTextAlignment(NSTextAlignment::Center);
    t->setNumberOfLines(0);
    t->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    addSubview(t);
    titleLabel_ = t;
    auto *m = new UILabel();
    m->setFont(UIFont::systemFontOfSize(14));
    m->setTextAlignment(NSTextAlignment::Center);
    m->setNumberOfLines(0);
    m->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    addSubview(m);
    messageLabel_ = m;
    // Only a null title means no cancel button: an empty but non-null title still adds a cancel
    // button at index 0.
    if (!cancelButtonTitle.isNull()) {
        buttons_.append(cancelButtonTitle);
        cancelIndex_ = 0;
    }
    for (const QString &o : otherButtonTitles)
        buttons_.append(o);
    relayout();
}

UIAlertView::~UIAlertView()
{
    // Also drops any null entries left by other deleted alerts.
    shown().removeIf([this](const QPointer<UIAlertView> &p) { return !p || p == this; });
}

void UIAlertView::setTitle(const QString &t) { title_ = t; relayout(); }
void UIAlertView::setMessage(const QString &m) { message_ = m; relayout(); }

void UIAlertView::setDelegate(UIAlertViewDelegate *d)
{
    delegate_ = d;
    // Deletion can be noticed only for a delegate that is also a QObject; delegate() then returns
    // null once that object is gone. A delegate that is not a QObject is returned as set.
    auto *o = dynamic_cast<QObject *>(d);
    delegateGuard_ = o;
    delegateGuarded_ = o != nullptr;
}

UIAlertViewDelegate *UIAlertView::delegate() const
{
    if (delegateGuarded_ && !delegateGuard_)
        return nullptr;
    return delegate_;
}

int UIAlertView::addButtonWithTitle(const QString &title)
{
    buttons_.append(title);
    relayout();
    // Returns the new button's index: with a cancel button and one other, the next one added gets
    // index 2.
    return int(buttons_.size()) - 1;
}

QString UIAlertView::buttonTitleAtIndex(int index) const
{
    return index >= 0 && index < buttons_.size() ? buttons_[index] : QString();
}

int UIAlertView::firstOtherButtonIndex() const
{
    // With the cancel button at 0, this returns 1; with no buttons, or only the cancel button, it
    // returns -1.
    for (int i = 0; i < buttons_.size(); ++i)
        if (i != cancelIndex_)
            return i;
    return -1;
}

UIButton *UIAlertView::buttonAtIndex(int index) const
{
    return index >= 0 && index < buttonViews_.size() ? buttonViews_[index].data() : nullptr;
}

QList<UIAlertView *> UIAlertView::visibleAlerts()
{
    QList<UIAlertView *> out;
    for (const auto &a : shown())
        if (a && a->visible_)
            out.append(a.data());
    return out;
}

void UIAlertView::relayout()
{
    // Every button view is rebuilt on each relayout, so a pointer from buttonAtIndex is stale
    // after setTitle, setMessage or addButtonWithTitle.
    for (auto &b : buttonViews_)
        if (b)
            delete b.data();
    buttonViews_.clear();
    for (int i = 0; i < buttons_.size(); ++i) {
        auto *b = UIButton::buttonWithType(UIButtonType::System);
        b->setTitle(buttons_[i]);
        b->titleLabel()->setFont(i == cancelIndex_ ? UIFont::boldSystemFontOfSize(17) : UIFont::systemFontOfSize(17));
        b->setTag(i);
        // The guard makes a tap arriving after the alert is deleted do nothing.
        QPointer<UIAlertView> self(this);
        b->addTarget(this, [self, i](UIControl *, UIEvent *) {
            if (self)
                self->buttonTapped(i);
        }, UIControlEventTouchUpInside);
        addSubview(b);
        buttonViews_.append(b);
    }
    titleLabel_->setText(title_);
    messageLabel_->setText(message_);
    setNeedsLayout();
    // Lays out at once, so the bounds are already right when show centres the alert.
    layoutIfNeeded();
}

void UIAlertView::layoutSubviews()
{
    // Text spans the width less 16-point margins on each side.
    const double inner = kWidth - 32;
    // For example, a 20-point title and a 34-point message give y = 19 + 20 + 4 + 34 + 19 = 96
    // before the buttons.
    double y = 19;
    if (!title_.isEmpty()) {
        const QSizeF s = PXTextMeasure::sizeOfText(title_, titleLabel_->font(), inner);
        titleLabel_->setFrame(QRectF(16, y, inner, s.height()));
        y += s.height() + 4;
    } else {
        titleLabel_->setFrame(QRectF(16, y, inner, 0));
    }
    if (!message_.isEmpty()) {
        const QSizeF s = PXTextMeasure::sizeOfText(message_, messageLabel_->font(), inner);
        messageLabel_->setFrame(QRectF(16, y, inner, s.height()));
        y += s.height();
    } else {
        messageLabel_->setFrame(QRectF(16, y, inner, 0));
    }
    y += 19;
    const int n = int(buttonViews_.size());
    // With the cancel button at index 0, or no cancel button, button 0 goes on the left; with the
    // cancel button at index 1, button 1 does.
    if (n == 2) {
        // Side by side: the cancel button on the left.
        const int left = cancelIndex_ == 1 ? 1 : 0;
        buttonViews_[left]->setFrame(QRectF(0, y, kWidth / 2, kButtonHeight));
        buttonViews_[1 - left]->setFrame(QRectF(kWidth / 2, y, kWidth / 2, kButtonHeight));
        y += kButtonHeight;
    } else {
        // Stacked, the cancel button last.
        for (int i = 0; i < n; ++i) {
            if (i == cancelIndex_)
                continue;
            buttonViews_[i]->setFrame(QRectF(0, y, kWidth, kButtonHeight));
            y += kButtonHeight;
        }
        // The guard covers alerts without a cancel button.
        if (cancelIndex_ >= 0 && cancelIndex_ < n) {
            buttonViews_[cancelIndex_]->setFrame(QRectF(0, y, kWidth, kButtonHeight));
            y += kButtonHeight;
        }
    }
    // Sets bounds only when the height differs by more than half a point; restoring the centre
    // keeps the alert centred in the cover.
    if (std::abs(bounds().height() - y) > 0.5) {
        const QPointF c = center();
        setBounds(QRectF(0, 0, kWidth, y));
        setCenter(c);
    }
    update();
}

void UIAlertView::paintContent(QPainter *p)
{
    UIView::paintContent(p);
    // Hairlines above the buttons and between two side-by-side buttons.
    const QColor line(0, 0, 0, 50);
    // Maps the model frames of the buttons into the presentation bounds while the bounds animate.
    const QPointF shift = presentation().bounds.topLeft() - bounds().topLeft();
    for (const auto &b : buttonViews_) {
        if (!b)
            continue;
        const QRectF f = b->frame().translated(shift);
        p->fillRect(QRectF(f.left(), f.top(), f.width(), 0.5), line);
        // Only a button away from the left edge, the right one of a side-by-side pair, gets the
        // vertical hairline.
        if (f.left() > 0)
            p->fillRect(QRectF(f.left(), f.top(), 0.5, f.height()), line);
    }
}

void UIAlertView::show()
{
    // A second show while the alert is visible is ignored.
    if (visible_)
        return;
    UIWindow *w = UIApplication::sharedApplication()->keyWindow();
    if (!w) {
        const auto ws = UIApplication::sharedApplication()->windows();
        w = ws.isEmpty() ? nullptr : ws.last();
    }
    if (!w)
        return;
    if (auto *d = delegate())
        d->willPresentAlertView(this);
    // Ends the touches in progress, so a touch begun before the alert does not finish on the views
    // below the cover.
    w->cancelAllTouches();
    auto *cover = new PXAlertCover(w->bounds());
    cover->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    cover->setBackgroundColor(QColor(0, 0, 0, 102));
    cover_ = cover;
    w->addSubview(cover);
    layoutIfNeeded();
    // Position and transparency are set outside any animation, so only the fade-in of the cover
    // animates.
    UIView::performWithoutAnimation([&] {
        setCenter(cover->bounds().center());
        cover->setAlpha(0);
    });
    // The alert is a child of the cover, so removing the cover removes both.
    cover->addSubview(this);
    visible_ = true;
    shown().append(this);
    QPointer<UIAlertView> self(this);
    UIView::animate(0.2, [cover] { cover->setAlpha(1); }, [self](bool) {
        if (self)
            if (auto *d = self->delegate())
                d->didPresentAlertView(self);
    });
}

int UIAlertView::runModal()
{
    show();
    // show returns without showing when there is no window; this then returns -1 without entering
    // the loop.
    if (!visible_)
        return -1;
    QEventLoop loop;
    int result = -1;
    // The lambda refers to locals of this call; finishDismiss clears it before calling it, so it
    // runs at most once, while the loop is still running.
    modalDone_ = [&loop, &result](int index) {
        result = index;
        loop.quit();
    };
    loop.exec();
    return result;
}

void UIAlertView::buttonTapped(int index)
{
    // Ignores taps once dismissal has begun or when the alert is not on screen.
    if (!visible_ || dismissing_)
        return;
    // The delegate or the handler may delete the alert, so it is checked after each call.
    QPointer<UIAlertView> self(this);
    if (auto *d = delegate())
        d->clickedButtonAtIndex(this, index);
    if (self && handler_)
        handler_(this, index);
    if (self)
        dismissWithClickedButtonIndex(index, true);
}

void UIAlertView::dismissWithClickedButtonIndex(int index, bool animated)
{
    // Dismissal runs only once, whether it starts from a tap or from a direct call.
    if (dismissing_)
        return;
    dismissing_ = true;
    QPointer<UIAlertView> self(this);
    if (auto *d = delegate())
        d->willDismissWithButtonIndex(this, index);
    if (!self)
        return;
    // An alert that was never shown has nothing to fade and finishes at once.
    if (!visible_) {
        finishDismiss(index);
        return;
    }
    if (animated && cover_) {
        QPointer<UIView> cover = cover_;
        // The cover fades out first, and the dismissal finishes only when the fade completes.
        UIView::animate(0.2, [cover] { if (cover) cover->setAlpha(0); }, [self, index](bool) {
            if (self)
                self->finishDismiss(index);
        });
    } else {
        finishDismiss(index);
    }
}

void UIAlertView::finishDismiss(int index)
{
    visible_ = false;
    shown().removeIf([this](const QPointer<UIAlertView> &p) { return !p || p == this; });
    // Moving the callback out before calling it keeps a re-entrant finish from calling it again.
    if (auto done = std::move(modalDone_)) {
        modalDone_ = nullptr;
        done(index);
    }
    // The delegate may delete the alert, which the guard checks before the cover is touched.
    QPointer<UIAlertView> self(this);
    if (auto *d = delegate())
        d->didDismissWithButtonIndex(this, index);
    if (!self)
        return;
    // The cover (and this alert inside it) goes away once detached.
    if (cover_)
        cover_->removeFromSuperview();
    else
        deleteLater();
}
