#include "Classes/Login/LoginModelView.h"

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"

namespace {

constexpr double kCardRise = 30;
constexpr double kCardLongLeg = 0.3;
constexpr double kCardShortLeg = 0.1;

// The card's centre line just below the screen.
double cardBelowScreenY(const UIView *card)
{
    return UIScreen::mainScreen()->bounds().height() + card->frame().height() / 2;
}

}  // namespace

LoginModelView::LoginModelView(const QRectF &frame, UINavigationController *nav) : UIView(frame), nav_(nav)
{
    setBackgroundColor(Qt::white);
    setClipsToBounds(true);
    if (nav) {
        nav->setParent(this);   // the card keeps its screen
        nav->view()->setFrame(bounds());
        nav->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        addSubview(nav->view());
    }
}

LoginModelView::~LoginModelView()
{
    nav_.clear();
}

void LoginModelView::show()
{
    UIView *host = superview();
    if (!host)
        return;
    // The card's stack belongs to no container, so it is told itself that it appears: its
    // screens then hear when they are covered and shown again (the sign-in screen's notice of a
    // retrieved password waits for that).
    if (UINavigationController *nav = nav_.data(); nav && !nav->isViewVisible()) {
        nav->beginAppearanceTransition(true, true);
        nav->endAppearanceTransition();
    }
    setCenter(QPointF(center().x(), cardBelowScreenY(this)));
    const QPointF middle = host->bounds().center();
    QPointer<LoginModelView> self(this);
    UIView::animate(kCardLongLeg, [self, middle] {
        if (self)
            self->setCenter(middle - QPointF(0, kCardRise));
    }, [self, middle](bool) {
        if (!self)
            return;
        UIView::animate(kCardShortLeg, [self, middle] {
            if (self)
                self->setCenter(middle);
        });
    });
}

void LoginModelView::cancel()
{
    if (!superview()) {
        disappear();
        deleteLater();
        return;
    }
    const QPointF raised = center() - QPointF(0, kCardRise);
    QPointer<LoginModelView> self(this);
    UIView::animate(kCardShortLeg, [self, raised] {
        if (self)
            self->setCenter(raised);
    }, [self](bool) {
        if (!self)
            return;
        UIView::animate(kCardLongLeg, [self] {
            if (self)
                self->setCenter(QPointF(self->center().x(), cardBelowScreenY(self)));
        }, [self](bool) {
            if (!self)
                return;
            // The card's life ends with its leaving animation, and the sign-in screen's with it.
            self->disappear();
            self->removeFromSuperview();
            self->deleteLater();
        });
    });
}

void LoginModelView::disappear()
{
    UINavigationController *nav = nav_.data();
    if (!nav || !nav->isViewVisible())
        return;
    nav->beginAppearanceTransition(false, true);
    nav->endAppearanceTransition();
}
