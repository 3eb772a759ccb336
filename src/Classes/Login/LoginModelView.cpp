#include "Classes/Login/LoginModelView.h"

#include "platform/uikit/UINavigationController.h"

LoginModelView::LoginModelView(const QRectF &frame, UINavigationController *nav) : UIView(frame), nav_(nav)
{
    setBackgroundColor(Qt::white);
    setClipsToBounds(true);
    if (nav) {
        nav->setParent(this);   // the card keeps its screen
        nav->view()->setFrame(bounds());
        addSubview(nav->view());
    }
}

void LoginModelView::show()
{
    UIView *host = superview();
    if (!host)
        return;
    const QPointF target = center();
    QPointF start = target;
    start.setY(host->bounds().height() + frame().height() / 2);
    setCenter(start);
    QPointer<LoginModelView> self(this);
    UIView::animate(0.3, [self, target] {
        if (self)
            self->setCenter(target);
    });
}

void LoginModelView::cancel()
{
    UIView *host = superview();
    if (!host) {
        deleteLater();
        return;
    }
    QPointF end = center();
    end.setY(host->bounds().height() + frame().height() / 2);
    QPointer<LoginModelView> self(this);
    UIView::animate(0.3, [self, end] {
        if (self)
            self->setCenter(end);
    }, [self](bool) {
        if (self)
            self->removeFromSuperview();
    });
}
