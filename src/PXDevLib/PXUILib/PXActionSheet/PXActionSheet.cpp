/*
 * Shows a bottom sheet of buttons over the shared frosted backdrop. callWithTitle refuses when
 * there is no key window or a sheet is already open. Otherwise it starts the backdrop, builds the
 * sheet with its buttons and adds it to the key window. The layout is done on drawRect:
 * fixElementsPosition rebuilds the separators and the background from layoutFor, creates the
 * cancel button once, and then the container slides up from below the screen. closeActionSheet
 * fades the backdrop, slides the container back down, and removes and deletes the sheet found in
 * the key window.
 */
#include "PXDevLib/PXUILib/PXActionSheet/PXActionSheet.h"

#include "PXDevLib/PXFuncLib/HYHelper/HYHelper.h"
#include "PXDevLib/PXUILib/PXActionSheet/PXEffectView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWindow.h"

namespace {
const QColor kActionSheetGrey(250, 250, 250);
} // namespace

PXActionSheet *PXActionSheet::openSheet()
{
    UIWindow *window = UIApplication::sharedApplication()->keyWindow();
    if (!window)
        return nullptr;
    // Only direct subviews of the key window are searched, and the first sheet found is returned.
    for (UIView *v : window->subviews())
        if (auto *sheet = qobject_cast<PXActionSheet *>(v))
            return sheet;
    return nullptr;
}

PXActionSheet *PXActionSheet::callWithTitle(const QString &title, QObject *target, const QList<PXActionSheetItem> &items)
{
    UIWindow *window = UIApplication::sharedApplication()->keyWindow();
    // Only one sheet at a time: while one is in the key window, a second call returns null and
    // adds nothing.
    if (!window || openSheet())
        return nullptr;
    // The backdrop snapshots the window before the sheet is added, so the sheet is not in the
    // blurred image and sits above the backdrop.
    PXEffectView::sharedView()->showEffectWithin(kSlideSeconds);
    auto *sheet = new PXActionSheet(title);
    for (const PXActionSheetItem &item : items) {
        // This is a break, not a skip: every item after the first one without an action is
        // dropped.
        if (!item.action)
            break;
        sheet->addButtonWithTitle(item.title, target, item.action);
    }
    window->addSubview(sheet);
    return sheet;
}

PXActionSheet::PXActionSheet(const QString &title) : UIView(UIScreen::mainScreen()->bounds())
{
    setBackgroundColor(Qt::transparent);
    const double width = bounds().width();
    // The container starts just below the bottom edge (its top equals the sheet height). Its
    // height of 10 is replaced in fixElementsPosition.
    container_ = new UIView(QRectF(0, bounds().height(), width, 10));
    container_->setTag(kContainerTag);
    container_->setBackgroundColor(Qt::transparent);
    addSubview(container_);
    if (!title.isEmpty()) {
        title_ = new UITextView(QRectF(0, 0, width, 40));
        title_->setTag(kTitleTag);
        title_->setText(title);
        title_->setTextAlignment(NSTextAlignment::Center);
        title_->setBackgroundColor(Qt::transparent);
        title_->setTextColor(QColor(150, 150, 150));
        title_->setFont(UIFont::systemFontOfSize(14));
        container_->addSubview(title_);
    }
}

UIImage PXActionSheet::imageWithColor(const QColor &color, const QSizeF &size)
{
    return UIImage::imageWithColor(color, size);
}

UIButton *PXActionSheet::createButtonWithTitle(const QString &title, QObject *target, std::function<void()> action)
{
    // The button width comes from the container at creation time.
    const QSizeF size(float(container_->bounds().width()), kButtonHeight);
    auto *button = new UIButton(QRectF(QPointF(0, 0), size));
    button->setTitle(title);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    button->setTitleColor(QColor(100, 100, 100));
    button->setTitleColor(QColor(255, 70, 60), UIControlStateHighlighted);
    button->setBackgroundImage(imageWithColor(kActionSheetGrey, size));
    // Highlighted, selected and disabled all share the lighter grey background.
    for (unsigned state : {UIControlStateHighlighted, UIControlStateSelected, UIControlStateDisabled})
        button->setBackgroundImage(imageWithColor(QColor(240, 240, 240), size), state);
    if (action) {
        // The target guards the action: a target that is gone is not called.
        QPointer<QObject> guard(target);
        // A null QPointer cannot tell "no target" from "target deleted", so this flag records
        // which case applies. With no target the action always runs; with a deleted target it
        // never runs.
        const bool guarded = target != nullptr;
        button->addTarget(this, [guard, guarded, action](UIControl *, UIEvent *) {
            if (!guarded || guard)
                action();
        }, UIControlEventTouchUpInside);
    }
    return button;
}

void PXActionSheet::addButtonWithTitle(const QString &title, QObject *target, std::function<void()> action)
{
    UIButton *button = createButtonWithTitle(title, target, std::move(action));
    // Closing is registered as its own target, so the sheet closes even when the guarded action is
    // skipped.
    button->addTarget(this, [this](UIControl *, UIEvent *) { closeActionSheet(); }, UIControlEventTouchUpInside);
    buttons_.append(button);
}

QList<UIButton *> PXActionSheet::buttons() const
{
    QList<UIButton *> out;
    // buttons_ holds QPointers, so buttons that were deleted are left out of the result.
    for (const auto &b : buttons_)
        if (b)
            out.append(b);
    return out;
}

// With a title 40 high and 2 buttons this gives: a line at 40, buttons at 40.5 and 84.5, a line at
// 84.5 and another at 128.5, cancelY 129 and height 173. With no title (-1) and 1 button it gives:
// a button at 0, a line at 44, cancelY 44.5 and height 88.5.
PXActionSheet::Layout PXActionSheet::layoutFor(double titleHeight, int buttons)
{
    Layout layout;
    float y = 0;
    // A title height of 0 still counts as a title; only a negative height means there is none.
    if (titleHeight >= 0) {
        y = float(titleHeight);
        layout.lineYs.append(y);
        y += float(kLine);
    }
    for (int i = 0; i < buttons; ++i) {
        if (i > 0)
            layout.lineYs.append(y);
        layout.buttonYs.append(y);
        y += float(kButtonHeight);
    }
    layout.lineYs.append(y);
    layout.cancelY = y + kLine;
    layout.height = y + kButtonHeight + kLine;
    return layout;
}

UIView *PXActionSheet::separator(double y)
{
    auto *line = new UIView(QRectF(0, y, container_->bounds().width(), kLine));
    line->setBackgroundColor(QColor(220, 220, 220));
    container_->addSubview(line);
    lines_.append(line);
    return line;
}

void PXActionSheet::fixElementsPosition()
{
    // The separators and background from an earlier layout are deleted first, so repeated drawRect
    // calls do not stack copies.
    for (const auto &line : lines_)
        delete line.data();
    lines_.clear();
    delete background_.data();
    double titleHeight = -1;
    if (title_) {
        // The title is sized to its measured text and made read-only and non-scrolling, so it
        // behaves as a static label.
        titleHeight = HYHelper::heightForTextView(title_, title_->text());
        title_->setFrame(QRectF(0, 0, container_->bounds().width(), titleHeight));
        title_->setEditable(false);
        title_->setScrollEnabled(false);
    }
    const QList<UIButton *> list = buttons();
    const Layout layout = layoutFor(titleHeight, int(list.size()));
    const double width = container_->bounds().width();
    for (int i = 0; i < list.size(); ++i) {
        list[i]->setFrame(QRectF(0, layout.buttonYs[i], width, kButtonHeight));
        container_->addSubview(list[i]);
    }
    for (double y : layout.lineYs)
        separator(y);
    if (!cancel_) {
        // The cancel button has a null target, so its close action is never skipped by the guard.
        cancel_ = createButtonWithTitle(QStringLiteral("取消"), nullptr, [this] { closeActionSheet(); });
        container_->addSubview(cancel_);
    }
    cancel_->setFrame(QRectF(0, layout.cancelY, width, kButtonHeight));
    QRectF frame = container_->frame();
    frame.setHeight(layout.height);
    container_->setFrame(frame);
    background_ = new UIView(QRectF(0, 0, width, layout.height));
    background_->setBackgroundColor(kActionSheetGrey);
    background_->setAlpha(0.95);
    // The background goes in at index 0 so it sits behind the buttons and separators.
    container_->insertSubview(background_, 0);
}

void PXActionSheet::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    // Each draw lays the sheet out again and runs the slide again. The animation puts the
    // container's bottom on the sheet's bottom edge.
    fixElementsPosition();
    // The sheet may be deleted before the animation block runs, so the block reads it through a
    // QPointer.
    QPointer<PXActionSheet> self(this);
    UIView::animate(kSlideSeconds, 0, UIViewAnimationOptionCurveEaseOut, [self] {
        if (!self)
            return;
        QRectF frame = self->container_->frame();
        frame.moveTop(self->bounds().height() - frame.height());
        self->container_->setFrame(frame);
    });
}

void PXActionSheet::closeActionSheet()
{
    // This acts on whichever sheet is in the key window, not on this object as such. With none
    // open it does nothing.
    PXActionSheet *sheet = openSheet();
    if (!sheet)
        return;
    PXEffectView::sharedView()->closeEffectWithin(kSlideSeconds);
    QPointer<PXActionSheet> self(this);
    QPointer<PXActionSheet> found(sheet);
    UIView::animate(
        kSlideSeconds, 0, UIViewAnimationOptionCurveEaseOut,
        [self] {
            if (!self)
                return;
            QRectF frame = self->container_->frame();
            frame.moveTop(self->bounds().height());
            self->container_->setFrame(frame);
        },
        [found](bool) {
            if (found) {
                found->removeFromSuperview();
                found->deleteLater();
            }
        });
}

// Touch begin, move and cancel are swallowed without calling the base class, so touches do not
// pass through the full-screen sheet.
void PXActionSheet::touchesBegan(const UITouchSet &, UIEvent *) {}

void PXActionSheet::touchesMoved(const UITouchSet &, UIEvent *) {}

void PXActionSheet::touchesCancelled(const UITouchSet &, UIEvent *) {}

void PXActionSheet::touchesEnded(const UITouchSet &touches, UIEvent *)
{
    // Multi-touch is ignored. A single tap outside the container closes the sheet.
    if (touches.size() != 1)
        return;
    UITouch *touch = touches.first();
    if (touch->tapCount() == 1 && !container_->frame().contains(touch->locationInView(this)))
        closeActionSheet();
}
