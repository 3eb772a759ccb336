#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <QPointer>

namespace {
// The message is measured as a text view holds it: its text with the text view's inset above and
// below (the content height), so the buttons stand where a text view's height puts them.
constexpr double kEmptyMessageTextInset = 8;

bool tabletIdiom() { return PXFunction::checkIsIPad(); }

void fadeIn(UIView *v)
{
    v->setAlpha(0);
    UIView::animate(0.25, 0, UIViewAnimationOptionCurveEaseOut, [v] { v->setAlpha(1); });
}
} // namespace

PXEmptyView::PXEmptyView(const QRectF &frame, const UIImage &image, const QString &message, QObject *target,
                         const QString &leftTitle, Action leftAction, const QString &rightTitle, Action rightAction)
    : UIView(frame)
{
    const double width = frame.width();
    setBackgroundColor(Qt::transparent);
    auto *content = new UIView(QRectF(QPointF(0, 0), frame.size()));
    content->setTag(kContentTag);
    content->setBackgroundColor(Qt::transparent);
    content->setUserInteractionEnabled(false);
    addSubview(content);

    if (!image.isNull()) {
        const QSizeF s = tabletIdiom() ? QSizeF(150, 150) : image.size();
        auto *picture = new UIImageView(QRectF((width - s.width()) / 2, 0, s.width(), s.height()));
        picture->setTag(kPictureTag);
        picture->setBackgroundColor(Qt::transparent);
        picture->setClipsToBounds(true);
        picture->setContentMode(UIViewContentMode::ScaleAspectFit);
        picture->setImage(image);
        content->addSubview(picture);
        frameY_ = float(picture->frame().bottom() + 10);
    }
    if (!message.isEmpty()) {
        auto *text = new UILabel(QRectF(0, frameY_, width, 30));
        text->setTag(kMessageTag);
        text->setTextAlignment(NSTextAlignment::Center);
        text->setBackgroundColor(Qt::transparent);
        text->setTextColor(QColor(150, 150, 150));
        text->setFont(UIFont::systemFontOfSize(14));
        text->setNumberOfLines(0);
        text->setText(message);
        content->addSubview(text);
        frameY_ = float(text->frame().bottom() + 5);
    }
    if (target && !leftTitle.isEmpty() && leftAction) {
        const QSizeF bs = tabletIdiom() ? QSizeF(175, 43) : QSizeF(120, 34);
        const QColor bg = tabletIdiom() ? QColor(255, 70, 60) : QColor(250, 250, 250);
        QPointer<QObject> guard(target);
        auto makeButton = [&](int tag, double x, const QString &title, const QColor &titleColor, const QFont &font,
                              Action action) {
            UIButton *b = UIButton::buttonWithType(UIButtonType::Custom);
            b->setTag(tag);
            b->setFrame(QRectF(x, frameY_, bs.width(), bs.height()));
            b->titleLabel()->setFont(font);
            b->setTitle(title);
            b->setTitleColor(titleColor);
            b->setBackgroundImage(imageWithColor(bg, bs));
            b->layer()->setBorderWidth(0.5);
            b->layer()->setBorderColor(QColor(220, 220, 220));
            b->addTarget(this, [guard, action](UIControl *, UIEvent *) {
                if (guard && action)
                    action();
            }, UIControlEventTouchUpInside);
            addSubview(b);
            return b;
        };
        UIButton *left = makeButton(kLeftButtonTag, (width - bs.width()) / 2, leftTitle,
                                    tabletIdiom() ? QColor(Qt::white) : QColor(100, 100, 100),
                                    UIFont::systemFontOfSize(tabletIdiom() ? 18 : 14), leftAction);
        if (!rightTitle.isEmpty() && rightAction) {
            QRectF f = left->frame();
            f.moveLeft((width - 2 * bs.width() - 6) / 2);
            left->setFrame(f);
            makeButton(kRightButtonTag, f.right() + 6, rightTitle, QColor(100, 100, 100), UIFont::systemFontOfSize(14),
                       rightAction);
        }
    }
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
}

UIImage PXEmptyView::imageWithColor(const QColor &color, const QSizeF &size)
{
    return UIImage::imageWithColor(color, size);
}

PXEmptyView *PXEmptyView::emptyViewOf(UIView *view)
{
    if (!view)
        return nullptr;
    for (UIView *v : view->subviews())
        if (auto *e = dynamic_cast<PXEmptyView *>(v))
            return e;
    return nullptr;
}

void PXEmptyView::showFromView(UIView *view, const UIImage &image, const QString &message, QObject *target,
                               const QString &leftTitle, Action leftAction, const QString &rightTitle,
                               Action rightAction)
{
    if (!view || emptyViewOf(view))
        return;
    auto *e = new PXEmptyView(QRectF(QPointF(0, 0), view->frame().size()), image, message, target, leftTitle,
                              std::move(leftAction), rightTitle, std::move(rightAction));
    view->addSubview(e);
    e->fixElementsPositions();
    fadeIn(e);
}

void PXEmptyView::showFromView(UIView *view, const UIImage &image, const QString &message, QObject *target,
                               const QString &title, Action action)
{
    showFromView(view, image, message, target, title, std::move(action), QString(), {});
}

void PXEmptyView::showFromView(UIView *view, const UIImage &image, const QString &message)
{
    showFromView(view, image, message, nullptr, QString(), {}, QString(), {});
}

void PXEmptyView::closeFromView(UIView *view)
{
    if (PXEmptyView *e = emptyViewOf(view))
        e->removeFromSuperview();
}

void PXEmptyView::fixElementsPositions()
{
    UIView *content = viewWithTag(kContentTag);
    if (!content)
        return;
    double h = 0;
    const int screenClass = PXFunction::currentDevice();
    if (UIView *picture = content->viewWithTag(kPictureTag)) {
        QRectF f = picture->frame();
        if (screenClass == 0 && !tabletIdiom() && f.width() > 0 && f.height() > 0) {
            const double scale = f.width() / 196 >= f.height() / 150 ? 98 / f.width() : 75 / f.height();
            f.setSize(f.size() * scale);
        }
        f.moveLeft((content->frame().width() - f.width()) / 2);
        picture->setFrame(f);
        h = f.height();
    }
    if (auto *text = dynamic_cast<UILabel *>(content->viewWithTag(kMessageTag))) {
        if (msgHeight_ == 0)
            msgHeight_ = float(PXFunction::getHeightForString(text->text(), text->font(), float(text->frame().width()))
                               + 2 * kEmptyMessageTextInset);
        text->setFrame(QRectF(0, h, frame().width(), msgHeight_ + 2));
        h += msgHeight_ + 2;
    }
    const bool centred = tabletIdiom() || screenClass == 2 || screenClass == 3;
    content->setFrame(QRectF(0, centred ? (frame().height() - h) / 2 : 0, frame().width(), h));
    for (int tag : {kLeftButtonTag, kRightButtonTag}) {
        if (UIView *b = viewWithTag(tag)) {
            QRectF f = b->frame();
            f.moveTop(content->frame().bottom() + 10);
            b->setFrame(f);
        }
    }
}

void PXEmptyView::drawRect(const QRectF &rect)
{
    Q_UNUSED(rect);
    fixElementsPositions();
}

void PXEmptyView::layoutSubviews()
{
    fixElementsPositions();
}

// --- mask --------------------------------------------------------------------------------------

MaskView::MaskView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    maskImgView_ = new UIImageView(QRectF(QPointF(0, 0), frame.size()));
    maskImgView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(maskImgView_);
}

void MaskView::setMaskImage(const UIImage &image)
{
    maskImage_ = image;
    maskImgView_->setImage(image);
}

void MaskView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    const UITouchSet all = event ? event->allTouches() : touches;
    if (all.size() == 1 && all.first()->tapCount() == 1)
        tapActionAtPoint(all.first()->locationInView(this));
}

void MaskView::tapActionAtPoint(const QPointF &point)
{
    Q_UNUSED(point);
    if (dismissing_)
        return;
    dismissing_ = true;
    QPointer<MaskView> self(this);
    UIView::beginAnimations(QStringLiteral("dismiss_mask_view"));
    UIView::setAnimationDuration(0.3);
    UIView::setAnimationDidStopSelector([self](const QString &, bool, const QVariant &) {
        if (self && self->superview())
            self->removeFromSuperview();
    });
    setAlpha(0);
    UIView::commitAnimations();
}
