/*
 * Pull-to-refresh control that lives inside a scroll view: each move to a new superview rebuilds
 * its views and layers, and from then on the scroll view's offset changes and the pan recogniser's
 * release drive it. offsetChanged is the state machine. While the user drags, it fills the pull
 * ring and switches between state 0 and state 1 at kReleaseToRefreshDistance. Once the finger is
 * off and the content is still past kStart, beginRefreshing enters state 2, animates the inset
 * open to kHold and only then sends value-changed. The owner's endRefreshing returns it to state
 * 0, and style 1 replaces the ring, text and promotion picture with frame animations.
 */
#include "PXDevLib/PXUILib/RefreshView/RefreshView.h"

#include "Classes/Login/PXUserInfo.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"

#include <QPainterPath>
#include <cmath>

namespace {
// Inset in points that holds the header or footer open while loading; offsetChanged also uses it
// as the upper bound of the inset it sets in state 2.
constexpr double kHold = 70;
// After the release, the content must still be at least this far past its edge for a refresh to
// begin; it is checked on each offset update while the content springs back.
constexpr double kStart = 25;
// Pull distance at which the pull ring is full: a pull of 42.5 points draws half the ring.
constexpr double kFull = 85;

// Loads the names format.arg(0) to format.arg(count - 1) and skips any image that fails to load,
// so the list can hold fewer than count frames.
QList<UIImage> frames(const QString &format, int count)
{
    QList<UIImage> out;
    for (int i = 0; i < count; ++i) {
        const UIImage img = UIImage::imageNamed(format.arg(i));
        if (!img.isNull())
            out << img;
    }
    return out;
}
} // namespace

RefreshView::RefreshView() : RefreshView(0) {}

RefreshView::RefreshView(unsigned long long style) : UIControl(QRectF()), refreshStyle_(style)
{
    // Sets the texts and the colours before any superview exists; build reads them later for the
    // label and the rings.
    setup();
}

RefreshView::~RefreshView()
{
    // Removes the pan target so that the recogniser no longer calls the lambda that captures this.
    stopObserving();
}

void RefreshView::setup()
{
    normalString_ = QStringLiteral("轻轻下拉刷新精彩...");
    releaseToRefreshString_ = QStringLiteral("放手吧我要刷新啦...");
    loadingString_ = QStringLiteral("玩儿命加载中...");
    textColor_ = QColor(150, 150, 150);
    // Style 1 gets a different background colour from every other style; in the ring style
    // statusLabel_ copies whichever colour is set here.
    setBackgroundColor(refreshStyle_ == 1 ? QColor(251, 229, 225) : QColor(242, 242, 242));
}

std::shared_ptr<CAShapeLayer> RefreshView::createRingLayerWithCenter(const QPointF &center, double r,
                                                                     double lineWidth, const QColor &color)
{
    auto ring = CAShapeLayer::layer();
    // The layer is a 2r square centred on center, so the path is drawn in the layer's own
    // coordinates, from (0,0) to (2r,2r).
    ring->setFrame(QRectF(center.x() - r, center.y() - r, 2 * r, 2 * r));
    ring->setFillColor(Qt::transparent);
    ring->setStrokeColor(color);
    ring->setLineWidth(lineWidth);
    // A full circle from the top, counter-clockwise as drawn on screen (y points down).
    QPainterPath path;
    path.moveTo(r, 0);
    path.arcMoveTo(QRectF(0, 0, 2 * r, 2 * r), 90);
    path.arcTo(QRectF(0, 0, 2 * r, 2 * r), 90, 360);
    ring->setPath(path);
    return ring;
}

// Removes every view and layer that build can add and nulls each handle, so a rebuild never leaves
// two sets on screen; handles whose objects are already gone are only nulled.
void RefreshView::clearBuilt()
{
    if (promotionImageView_)
        promotionImageView_->removeFromSuperview();
    promotionImageView_ = nullptr;
    for (QPointer<UIImageView> *v : {&imgGif_, &imgMonkeyGif_, &imgStick_, &slogan_}) {
        if (*v)
            (*v)->removeFromSuperview();
        *v = nullptr;
    }
    if (statusLabel_)
        statusLabel_->removeFromSuperview();
    statusLabel_ = nullptr;
    for (auto *l : {&trackLayer_, &pullProgressLayer_, &loadingLayer_}) {
        if (*l)
            (*l)->removeFromSuperlayer();
        l->reset();
    }
}

void RefreshView::build(UIView *sv)
{
    // Built once per move; what an earlier move built goes first.
    clearBuilt();
    QRectF f = frame();
    // With no new superview (a removal) the size is empty, so a control in position 0 gets a
    // zero-sized frame.
    const QSizeF ss = sv ? sv->frame().size() : QSizeF();
    // Position 0 takes the superview's full size directly above the content's origin, so a 320x500
    // superview gives (0,-500,320,500). Position 1 starts at the content's bottom and is 460 tall;
    // any other position keeps the current frame.
    if (refreshPosition_ == 0) {
        f = QRectF(0, -ss.height(), ss.width(), ss.height());
    } else if (refreshPosition_ == 1) {
        auto *scroll = dynamic_cast<UIScrollView *>(sv);
        f = QRectF(0, scroll ? scroll->contentSize().height() : 0, ss.width(), sv ? 460 : 0);
    }
    setFrame(f);
    const double W = f.width(), H = f.height();
    // Style 1 returns early, so it has no label, rings, slogan or promotion picture.
    if (refreshStyle_ == 1) {
        imgGif_ = new UIImageView(UIImage::imageNamed(QStringLiteral("wait10")));
        QSizeF s = imgGif_->frame().size();
        imgGif_->setFrame(QRectF((W - s.width()) / 2, H - s.height(), s.width(), s.height()));
        imgGif_->setAnimationImages(frames(QStringLiteral("wait%1"), 30));
        imgGif_->setAnimationDuration(2);
        addSubview(imgGif_);

        // The main screen's pixel size (bounds times scale) chooses among three stick images; any
        // other size uses the plain "stick".
        const QSizeF mode = UIScreen::mainScreen()->bounds().size() * UIScreen::mainScreen()->scale();
        QString stick = QStringLiteral("stick");
        if (mode == QSizeF(640, 960))
            stick = QStringLiteral("stick_iphone4");
        else if (mode == QSizeF(640, 1136) || mode == QSizeF(750, 1334))
            stick = QStringLiteral("stick_iphone5_6");
        imgStick_ = new UIImageView(UIImage::imageNamed(stick));
        s = imgStick_->frame().size();
        // The stick sits on top of the gif, overlapping it by 2 points, and the monkey sits on top
        // of the stick.
        imgStick_->setFrame(QRectF(W / 2 - 1 - s.width() / 2, imgGif_->frame().y() + 2 - s.height(), s.width(), s.height()));
        addSubview(imgStick_);

        imgMonkeyGif_ = new UIImageView(UIImage::imageNamed(QStringLiteral("monkey_play0")));
        s = imgMonkeyGif_->frame().size();
        imgMonkeyGif_->setFrame(QRectF((W - s.width()) / 2, imgStick_->frame().y() - s.height(), s.width(), s.height()));
        imgMonkeyGif_->setAnimationImages(frames(QStringLiteral("monkey_play%1"), 23));
        imgMonkeyGif_->setAnimationDuration(0.75);
        // The monkey animates from the start; the gif animates only while the content is pulled
        // down, as offsetChanged decides.
        imgMonkeyGif_->startAnimating();
        addSubview(imgMonkeyGif_);
        return;
    }
    if (!isSloganHidden_) {
        slogan_ = new UIImageView(UIImage::imageNamed(QString::fromLatin1(kSloganPicture)));
        const QSizeF s = slogan_->frame().size();
        // The slogan is centred 10 points left of the middle and 40 points from the control's
        // outer edge.
        const QPointF c(W / 2 - 10, refreshPosition_ == 0 ? H - 40 : 40);
        slogan_->setFrame(QRectF(c.x() - s.width() / 2, c.y() - s.height() / 2, s.width(), s.height()));
        addSubview(slogan_);
    }
    // The promotion picture is fetched only when the shared user info holds a URL; it starts with
    // an empty frame and gets its size in pxURLImageViewDidLoad.
    const QString url = PXUserInfo::sharedUserInfo()->refreshImageUrl();
    if (!url.isEmpty()) {
        promotionImageView_ = new PXURLImageView(QRectF());
        promotionImageView_->setUserInteractionEnabled(false);
        promotionImageView_->setBShowSpinner(false);
        promotionImageView_->setDelegate(this);
        addSubview(promotionImageView_);
        promotionImageView_->startLoading(url);
    }
    // The label is 15 points tall, with its outer edge 10 points from the control's outer edge;
    // other positions leave it with an empty rect.
    QRectF lf;
    if (refreshPosition_ == 0)
        lf = QRectF(0, H - 25, W, 15);
    else if (refreshPosition_ == 1)
        lf = QRectF(0, 10, W, 15);
    statusLabel_ = new UILabel(lf);
    statusLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    statusLabel_->setFont(UIFont::boldSystemFontOfSize(12));
    statusLabel_->setTextColor(textColor_);
    statusLabel_->setShadowColor(QColor::fromRgbF(0.9, 0.9, 0.9));
    statusLabel_->setShadowOffset(QSizeF(0, 1));
    statusLabel_->setBackgroundColor(backgroundColor());
    statusLabel_->setTextAlignment(NSTextAlignment::Center);
    statusLabel_->setText(normalString_);
    addSubview(statusLabel_);

    // The rings are centred 90 points from the left, roughly level with the label's middle.
    QPointF c(0, 0);
    if (refreshPosition_ == 0)
        c = QPointF(90, H - 17);
    else if (refreshPosition_ == 1)
        c = QPointF(90, 17);
    // The three rings share one centre. The grey track is always shown, the pull ring's stroke
    // follows the pull starting from 0, and the loading ring is a three-quarter arc that stays
    // hidden until state 2 spins it.
    trackLayer_ = createRingLayerWithCenter(c, 6, 1, QColor(217, 219, 220));
    pullProgressLayer_ = createRingLayerWithCenter(c, 6, 1, textColor_);
    pullProgressLayer_->setStrokeEnd(0);
    loadingLayer_ = createRingLayerWithCenter(c, 6, 1, textColor_);
    loadingLayer_->setStrokeEnd(0.75);
    loadingLayer_->setHidden(true);
    layer()->addSublayer(trackLayer_);
    layer()->addSublayer(pullProgressLayer_);
    layer()->addSublayer(loadingLayer_);
}

void RefreshView::willMoveToSuperview(UIView *newSuperview)
{
    // Observation of the old scroll view ends before the rebuild, because the new superview can be
    // a different scroll view or none at all.
    stopObserving();
    build(newSuperview);
}

void RefreshView::didMoveToSuperview()
{
    // Only a scroll-view superview is observed; under any other view the control is built but
    // never reacts.
    auto *scroll = dynamic_cast<UIScrollView *>(superview());
    if (!scroll)
        return;
    observed_ = scroll;
    offsetConn_ = connect(scroll, &UIScrollView::contentOffsetChanged, this,
                          [this](const QPointF &offset) { offsetChanged(offset); });
    // The finger's release is seen at once, not at the first frame after it: that frame has
    // already sprung the content back by however long it took, and a slow one (a busy machine)
    // would carry it inside the 70 points the refresh then opens, leaving the header cut.
    // Begun at the release, the inset is in place before the content moves, and the spring back
    // ends on the header's edge.
    pan_ = scroll->panGestureRecognizer();
    pan_->addTarget(this, [this](UIGestureRecognizer *pan) { fingerLetGo(pan); });
}

void RefreshView::stopObserving()
{
    // Also called while the scroll view is being destroyed (this control is one of its
    // subviews): only the recogniser, a whole object until its view's end, is touched.
    QObject::disconnect(offsetConn_);
    if (pan_)
        pan_->removeTarget(this);
    pan_ = nullptr;
    observed_ = nullptr;
}

void RefreshView::fingerLetGo(UIGestureRecognizer *pan)
{
    const UIGestureRecognizerState s = pan->state();
    const bool ended = s == UIGestureRecognizerState::Ended || s == UIGestureRecognizerState::Cancelled
                       || s == UIGestureRecognizerState::Failed;
    // The scroll view's own action comes first: by now it has ended the drag where the finger left.
    if (ended && observed_ && !observed_->isDragging())
        offsetChanged(observed_->contentOffset());
}

void RefreshView::offsetChanged(const QPointF &offset)
{
    UIScrollView *scroll = observed_.data();
    // A hidden control ignores offsets entirely, including the inset updates of state 2.
    if (!scroll || isHidden())
        return;
    const double y = offset.y();
    // e is how far the bottom of the visible area is past the content's end: a frame height of
    // 500, a content height of 800 and an offset of 375 give e = 75.
    const double e = scroll->frame().height() + y - scroll->contentSize().height();
    if (refreshStyle_ == 1 && imgGif_) {
        // The gif plays only while the content is pulled more than 10 points down.
        if (!imgGif_->isAnimating() && y < -10)
            imgGif_->startAnimating();
        else if (imgGif_->isAnimating() && y >= -10)
            imgGif_->stopAnimating();
    }
    if (refreshState_ == 2) {
        // The pull ring goes at the first move, so that the loading ring is seen turning.
        if (pullProgressLayer_)
            pullProgressLayer_->setStrokeEnd(0);
        // Until the opening has run its course the inset stays as it opened: a plain inset set
        // here would cancel the opening's completion, and with it the event.
        if (opening_)
            return;
        UIEdgeInsets inset;
        if (refreshPosition_ == 0) {
            // The inset is built from a fresh UIEdgeInsets and follows the pull up to kHold: an
            // offset of -40 gives a top inset of 40, and -120 gives 70.
            inset.setTop(std::clamp(-y, 0.0, kHold));
            scroll->setContentInset(inset);
        } else if (refreshPosition_ == 1) {
            inset.setBottom(std::clamp(e, 0.0, kHold));
            scroll->setContentInset(inset);
        }
        return;
    }
    // While the user drags, the state only switches between 0 and 1 and loading never starts;
    // isLoading_ blocks both switches.
    if (scroll->isDragging()) {
        if (refreshState_ == 1 && !isLoading_) {
            // For position 0, falling back from state 1 to state 0 needs the offset between -75
            // and 0: -80 gives state 1, and a later -60 gives state 0.
            if (refreshPosition_ == 0 && y > -kReleaseToRefreshDistance && y < 0)
                setRefreshState(0);
            else if (refreshPosition_ == 1 && e < kReleaseToRefreshDistance)
                setRefreshState(0);
        }
        if (refreshState_ == 0 && !isLoading_) {
            if (refreshPosition_ == 0 && y < -kReleaseToRefreshDistance)
                setRefreshState(1);
            else if (refreshPosition_ == 1 && e > kReleaseToRefreshDistance)
                setRefreshState(1);
        }
        if (pullProgressLayer_) {
            if (refreshPosition_ == 0)
                pullProgressLayer_->setStrokeEnd(std::clamp(-y / kFull, 0.0, 1.0));
            else if (refreshPosition_ == 1)
                pullProgressLayer_->setStrokeEnd(std::clamp(e / kFull, 0.0, 1.0));
        }
        return;
    }
    // After the release, state 1 starts a refresh on an offset update that shows the content at
    // least kStart past its edge. State 0 never does, so a release short of 75 points refreshes
    // nothing.
    if (!isLoading_ && refreshState_ != 0) {
        if ((refreshPosition_ == 0 && y <= -kStart) || (refreshPosition_ == 1 && e >= kStart))
            beginRefreshing();
    }
}

// Only states 0 to 2 change the views; any other value is stored with no visual change. State 0
// hides the loading ring and stops its animation, and state 2 shows it and starts the animation
// again.
void RefreshView::setRefreshState(unsigned long long state)
{
    switch (state) {
    case 0:
        if (pullProgressLayer_)
            pullProgressLayer_->setHidden(false);
        if (statusLabel_)
            statusLabel_->setText(normalString_);
        if (loadingLayer_) {
            loadingLayer_->setHidden(true);
            loadingLayer_->removeAllAnimations();
        }
        break;
    case 1:
        if (statusLabel_)
            statusLabel_->setText(releaseToRefreshString_);
        break;
    case 2:
        if (statusLabel_)
            statusLabel_->setText(loadingString_);
        if (loadingLayer_) {
            loadingLayer_->setHidden(false);
            rotateLoadingLayer();
        }
        break;
    default:
        break;
    }
    refreshState_ = state;
}

void RefreshView::rotateLoadingLayer()
{
    if (!loadingLayer_)
        return;
    // Turns the ring about z and repeats without end, until setRefreshState(0) removes all
    // animations.
    auto spin = CABasicAnimation::animationWithKeyPath(QStringLiteral("transform.rotation.z"));
    spin->toValue = double(18.849556f);
    spin->duration = 2;
    spin->repeatCount = HUGE_VALF;
    loadingLayer_->addAnimation(spin, QStringLiteral("rotate"));
}

void RefreshView::beginRefreshing()
{
    // Does nothing while loading, or when no target is registered for any event, so a control that
    // nobody listens to never enters state 2.
    if (isLoading_ || allControlEvents() == 0)
        return;
    isLoading_ = true;
    // State 2 is entered before the superview check, so without a scroll view the control shows
    // loading but sends no event.
    setRefreshState(2);
    auto *scroll = dynamic_cast<UIScrollView *>(superview());
    if (!scroll)
        return;
    // Keeps the other sides of the current inset and sets only the edge for this position to
    // kHold.
    UIEdgeInsets inset = scroll->contentInset();
    if (refreshPosition_ == 0)
        inset.setTop(kHold);
    else
        inset.setBottom(kHold);
    // The completion can run after this control is destroyed, so it captures a QPointer and checks
    // it; only the completion clears opening_ and sends value-changed.
    QPointer<RefreshView> self(this);
    opening_ = true;
    scroll->setContentInset(inset, 0.2, [self] {
        if (!self)
            return;
        self->opening_ = false;
        self->sendActionsForControlEvents(UIControlEventValueChanged);
    });
}

void RefreshView::endRefreshing()
{
    // The flags are cleared even when there is no scroll view, so a later beginRefreshing can run.
    isLoading_ = false;
    opening_ = false;
    auto *scroll = dynamic_cast<UIScrollView *>(superview());
    if (!scroll)
        return;
    setRefreshState(0);
    // Position 0 animates the inset away over 0.3 s and scrolls back to the top. Position 1 first
    // moves the control to the current content height, which loading may have changed, then drops
    // the inset at once.
    if (refreshPosition_ == 0) {
        scroll->setContentInset(UIEdgeInsets(), 0.3);
        scroll->setContentOffset(QPointF(0, 0), true);
    } else {
        QRectF f = frame();
        f.moveTop(scroll->contentSize().height());
        setFrame(f);
        scroll->setContentInset(UIEdgeInsets());
    }
}

void RefreshView::pxURLImageViewDidLoad(PXURLImageView *, const UIImage &image)
{
    // Ignored when a rebuild has already cleared the promotion view, or when the image is empty.
    if (!promotionImageView_ || image.isNull())
        return;
    promotionImageView_->setImage(image);
    const double SW = UIScreen::mainScreen()->bounds().width(), H = frame().height();
    const double iw = image.size().width(), ih = image.size().height();
    // A picture wider than the screen is scaled to the screen's width and its bottom sits 50
    // points above the control's bottom: a 640x200 image on a 320-wide screen becomes 320x100 at y
    // = H - 150. Narrower pictures keep their size, centred, with their bottom 45 points above the
    // control's bottom.
    if (iw > SW)
        promotionImageView_->setFrame(QRectF(0, H - 50 - ih * SW / iw, SW, ih * SW / iw));
    else
        promotionImageView_->setFrame(QRectF((SW - iw) / 2, H - 45 - ih, iw, ih));
}
