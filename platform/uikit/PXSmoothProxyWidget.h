#pragma once

#include <QGraphicsProxyWidget>
#include <QPainter>

// A Qt widget inside a view tree (a text editor, the web engine's view), drawn with smooth
// picture scaling and antialiasing, as every view sets its own hints (UIView::paint). The
// desktop window leaves those hints off for what Qt draws between the items: the copies of the
// views' cached pixmaps, which are 1:1 and look the same either way, but which the raster
// engine only copies directly without smooth scaling (with it, every span is blended on its
// thread pool). Main thread only.
class PXSmoothProxyWidget : public QGraphicsProxyWidget
{
public:
    using QGraphicsProxyWidget::QGraphicsProxyWidget;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        painter->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
        QGraphicsProxyWidget::paint(painter, option, widget);
    }
};
