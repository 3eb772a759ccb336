/*
 * Builds a dark toolbar with back and forward arrow buttons on the left and a spinning refresh
 * button on the right, each centred vertically in the frame. A tap on any of them becomes a
 * numbered action reported to the delegate. The owner keeps the buttons in step with the page
 * through changeToolBarStateBack.
 */
#include "Classes/Home/CMSTemplete/CMSTWebToolBarView.h"

#include "Classes/Home/CMSTemplete/CMSActivityButton.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"

namespace {

UIButton *toolBarArrow(const QRectF &frame, const char *picture)
{
    auto *button = new UIButton(frame);
    button->setBackgroundImage(UIImage::imageNamed(QString::fromLatin1(picture)), UIControlStateNormal);
    // The arrows start disabled until changeToolBarStateBack enables them.
    button->setEnabled(false);
    return button;
}

} // namespace

CMSTWebToolBarView::CMSTWebToolBarView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(QColor(40, 40, 40));
    setOpaque(true);
    const double w = frame.width();
    const double h = frame.height();
    // Centred vertically: in a bar 44 high, the 20-high arrow sits at y 12.
    back_ = toolBarArrow(QRectF(20, (h - 20) / 2, 17, 20), "web_goback.png");
    back_->addTarget(this, [this](UIControl *, UIEvent *) { backAction(); }, UIControlEventTouchUpInside);
    addSubview(back_);
    forward_ = toolBarArrow(QRectF(60, (h - 20) / 2, 17, 20), "web_goforward.png");
    forward_->addTarget(this, [this](UIControl *, UIEvent *) { forwardAction(); }, UIControlEventTouchUpInside);
    addSubview(forward_);
    // Placed 20 points in from the right edge: on a bar 320 wide the button spans x 280 to 300.
    refresh_ = new CMSActivityButton(QRectF(w - 40, (h - 20) / 2, 20, 20));
    refresh_->setActImage(UIImage::imageNamed(QStringLiteral("refresh.png")));
    refresh_->setTarget(this, [this] { refreshAction(); });
    addSubview(refresh_);
}

void CMSTWebToolBarView::report(int action)
{
    // With no delegate set, the tap is dropped.
    if (CMSTWebToolBarViewDelegate *d = delegate())
        d->webToolBarViewDidAction(this, action);
}

void CMSTWebToolBarView::backAction() { report(ActionBack); }
void CMSTWebToolBarView::forwardAction() { report(ActionForward); }
void CMSTWebToolBarView::refreshAction() { report(ActionRefresh); }

void CMSTWebToolBarView::changeToolBarStateBack(bool back, bool forward, bool refreshing)
{
    back_->setEnabled(back);
    // The refresh button spins while a load is in progress and stops when it ends.
    forward_->setEnabled(forward);
    if (refreshing)
        refresh_->startAnimating();
    else
        refresh_->stopAnimating();
}
