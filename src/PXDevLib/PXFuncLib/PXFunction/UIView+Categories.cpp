#include "PXDevLib/PXFuncLib/PXFunction/UIView+Categories.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

namespace {
constexpr char kMutexKey[] = "_px_params_mutex";
// Height of the status bar when it is shown.
constexpr double kStatusBarHeight = 20.0;

UIImageView *imageViewFor(const QImage &image, double scale, const QRectF &frame)
{
    QPixmap pm = QPixmap::fromImage(image);
    pm.setDevicePixelRatio(scale);
    auto *iv = new UIImageView(frame);
    iv->setImage(UIImage(pm));
    return iv;
}
} // namespace

UIViewController *traverseResponderChainForUIViewController(const UIView *view)
{
    if (!view)
        return nullptr;
    UIResponder *next = view->nextResponder();
    while (next) {
        if (auto *vc = dynamic_cast<UIViewController *>(next))
            return vc;
        auto *v = dynamic_cast<UIView *>(next);
        if (!v)
            return nullptr;
        next = v->nextResponder();
    }
    return nullptr;
}

UIViewController *firstAvailableUIViewController(const UIView *view)
{
    return traverseResponderChainForUIViewController(view);
}

float traverseViewChainForView(const UIView *view, const std::function<bool(const UIView *)> &isOfClass,
                               float offset)
{
    if (!view)
        return offset;
    for (UIView *s = view->superview(); s; s = s->superview()) {
        offset = float(offset + s->frame().y());
        if (isOfClass && isOfClass(s))
            return offset;
    }
    return offset;
}

float findViewOffsetToSuperviewClass(const UIView *view, const std::function<bool(const UIView *)> &isOfClass)
{
    return traverseViewChainForView(view, isOfClass, 0);
}

void shiftViewPositionY(UIView *view, float y)
{
    if (view)
        view->setFrame(view->frame().translated(0, y));
}

UIImageView *screenshotForScreen()
{
    UIApplication *app = UIApplication::sharedApplication();
    UIWindow *window = app ? app->keyWindow() : nullptr;
    if (!window)
        return nullptr;
    const double scale = UIScreen::mainScreen()->scale();
    UIView::flushPendingPasses();
    QImage image = window->snapshotImage(scale);
    const QSizeF size = window->bounds().size();
    const double bar = app->isStatusBarHidden() ? 0.0 : kStatusBarHeight;
    if (bar > 0)
        image = image.copy(QRect(0, int(bar * scale), int(size.width() * scale), int((size.height() - bar) * scale)));
    return imageViewFor(image, scale, QRectF(0, 0, size.width(), size.height() - bar));
}

UIImageView *screenshotForView(UIView *view)
{
    if (!view)
        return nullptr;
    const bool wasHidden = view->isHidden();
    if (wasHidden)
        view->setHidden(false);
    const double scale = UIScreen::mainScreen()->scale();
    UIView::flushPendingPasses();
    const QImage image = view->snapshotImage(scale);
    if (wasHidden)
        view->setHidden(true);
    return imageViewFor(image, scale, QRectF(0, 0, view->bounds().width(), view->bounds().height()));
}

void setX(UIView *view, double x)
{
    if (!view)
        return;
    QRectF f = view->frame();
    f.moveLeft(x);
    view->setFrame(f);
}

void setY(UIView *view, double y)
{
    if (!view)
        return;
    QRectF f = view->frame();
    f.moveTop(y);
    view->setFrame(f);
}

void setW(UIView *view, double w)
{
    if (!view)
        return;
    QRectF f = view->frame();
    f.setWidth(w);
    view->setFrame(f);
}

void setH(UIView *view, double h)
{
    if (!view)
        return;
    QRectF f = view->frame();
    f.setHeight(h);
    view->setFrame(f);
}

bool mutex(const UIView *view)
{
    return view && view->property(kMutexKey).toBool();
}

void setMutex(UIView *view, bool mutex)
{
    if (view)
        view->setProperty(kMutexKey, mutex);
}

UITableViewCell *getSuperViewCell(const UIView *view)
{
    if (!view)
        return nullptr;
    UIView *s = view->superview();
    for (int level = 0; level < 10 && s; ++level, s = s->superview()) {
        if (auto *cell = dynamic_cast<UITableViewCell *>(s))
            return cell;
    }
    return nullptr;
}
