#include "PXDevLib/PXFuncLib/PXFunction/PXUIFunction.h"

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"

namespace {
const QColor kLightGrey = QColor::fromRgbF(235 / 255.f, 235 / 255.f, 235 / 255.f);
const QColor kLighterGrey = QColor::fromRgbF(238 / 255.f, 238 / 255.f, 238 / 255.f);
const QColor kDarkerGrey = QColor::fromRgbF(225 / 255.f, 225 / 255.f, 225 / 255.f);

std::shared_ptr<CALayer> plain(const QRectF &frame, const QColor &color)
{
    auto l = CALayer::layer();
    l->setFrame(frame);
    l->setBackgroundColor(color);
    return l;
}

std::shared_ptr<CAGradientLayer> side(const QRectF &frame, const QColor &from, const QColor &to)
{
    auto g = CAGradientLayer::layer();
    g->setFrame(frame);
    g->setColors({from, to});
    g->setLocations({0.5, 0.9});
    g->setStartPoint(QPointF(0, 0.5));
    g->setEndPoint(QPointF(1, 0.5));
    return g;
}

void addLines(CALayer *container, double w, double h)
{
    container->addSublayer(plain(QRectF(-0.5, -0.5, w + 1, 0.5), kLightGrey));
    container->addSublayer(plain(QRectF(0, h, w, 0.5), kDarkerGrey));
    container->addSublayer(plain(QRectF(0, h + 0.5, w, 1.5), kLightGrey));
}
} // namespace

void PXUIFunction::renderViewShadow(UIView *view)
{
    if (!view)
        return;
    const QRectF b = view->bounds();
    auto container = CALayer::layer();
    container->addSublayer(side(QRectF(b.right(), -0.5, 1, b.height() + 2.5), kLightGrey, kLighterGrey));
    container->addSublayer(side(QRectF(-1, -0.5, 1, b.height() + 2.5), kLighterGrey, kLightGrey));
    addLines(container.get(), b.width(), b.height());
    view->layer()->addSublayer(container);
}

void PXUIFunction::renderViewShadowVertical(UIView *view)
{
    if (!view)
        return;
    const QRectF b = view->bounds();
    auto container = CALayer::layer();
    addLines(container.get(), b.width(), b.height());
    view->layer()->addSublayer(container);
}

QSizeF PXUIFunction::pxIPadScreenSize()
{
    QSizeF size = UIScreen::mainScreen()->bounds().size();
    // The screen reports bounds that follow the orientation; only a portrait-shaped size under a
    // landscape status bar is turned.
    const UIInterfaceOrientation o = UIApplication::sharedApplication()->statusBarOrientation();
    const bool landscape = o == UIInterfaceOrientation::LandscapeLeft || o == UIInterfaceOrientation::LandscapeRight;
    if (landscape && size.height() > size.width())
        size.transpose();
    return size;
}
