/*
 * Builds the left tool bar and turns its taps and incoming notifications into actions handed to
 * the delegate. initToolbar lays out six action buttons from createBtnParams, then the back
 * button, the about button with its "new" mark, the red indicator, the cart badge and a
 * transparent tap mask, and records Home as the starting action. selectBtnForAction is the single
 * path to the delegate: button taps and the perform-action notification both reach it. Its other
 * methods only restyle the bar (indicator position, button images, badge, back and mark
 * visibility) and never notify anyone.
 */
#include "Classes/Main/ToolBarView.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace {

const QColor kBarColor(54, 54, 54);
const QColor kToolBarRed(255, 70, 60);

constexpr double kButtonX = 7;
constexpr double kButtonTop = 10;
// The step equals the button height, so the buttons stack with no gap: index i sits at y = 10 +
// 60·i, putting the cart button, the sixth, at y = 310.
constexpr double kToolBarButtonStep = 60;
constexpr double kButtonSize = 60;
// The largest count the cart badge writes out; above it shows "99+ ".
constexpr int kToolBarBadgeCap = 99;

// Tags travel as text in these maps; initToolbar and imageForAction turn them back into
// ToolBarAction integers, so each tag must match one of the ToolBarAction constants.
QVariantMap buttonParams(const char *name, const char *image, const char *imageSel, const char *tag)
{
    return QVariantMap{{QStringLiteral("name"), QString::fromLatin1(name)},
                       {QStringLiteral("image"), QString::fromLatin1(image)},
                       {QStringLiteral("image_sel"), QString::fromLatin1(imageSel)},
                       {QStringLiteral("tag"), QString::fromLatin1(tag)}};
}

constexpr const char *kToolBarBackPicture = "toolbar_back";
constexpr const char *kToolBarBackSelectedPicture = "toolbar_back_sel";
constexpr const char *kToolBarAboutPicture = "pelo_about.png";
constexpr const char *kToolBarNewMarkPicture = "pelo_new.png";

} // namespace

ToolBarView::ToolBarView(const QRectF &frame) : UIView(frame)
{
    initToolbar();
}

ToolBarView::~ToolBarView()
{
    // Removes the three observers added in initToolbar, whose handlers capture this.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
}

QVariantList ToolBarView::createBtnParams()
{
    return QVariantList{
        buttonParams("HOME", "toolbar_home.png", "toolbar_home_sel.png", "1"),
        buttonParams("SEARCH", "toolbar_search.png", "toolbar_search_sel.png", "2"),
        buttonParams("CATEGORY", "toolbar_category.png", "toolbar_category_sel.png", "3"),
        buttonParams("HISTORY", "toolbar_history.png", "toolbar_history_sel.png", "6"),
        buttonParams("MYPX", "toolbar_mypx.png", "toolbar_mypx_sel.png", "5"),
        buttonParams("CART1", "toolbar_cart.png", "toolbar_cart_sel.png", "40"),
    };
}

QStringList ToolBarView::pictureNames()
{
    QStringList names;
    // Six buttons with two pictures each, plus the four fixed pictures, give sixteen names.
    for (const QVariant &params : createBtnParams()) {
        const QVariantMap p = params.toMap();
        names << p.value(QStringLiteral("image")).toString() << p.value(QStringLiteral("image_sel")).toString();
    }
    for (const char *name : {kToolBarBackPicture, kToolBarBackSelectedPicture, kToolBarAboutPicture, kToolBarNewMarkPicture})
        names << QString::fromLatin1(name);
    return names;
}

void ToolBarView::initToolbar()
{
    auto *center = NSNotificationCenter::defaultCenter();
    center->addObserver(this, QString::fromLatin1(kCartCountNotification),
                        [this](const NSNotification &n) { receiveNofifyCartCount(n.userInfo()); });
    center->addObserver(this, QString::fromLatin1(kNeedUpdateNotification),
                        [this](const NSNotification &n) { setNewState(n.objectValue().toBool()); });
    center->addObserver(this, QString::fromLatin1(kPerformActionNotification),
                        [this](const NSNotification &n) { performAction(n.objectValue().toInt()); });

    setBackgroundColor(kBarColor);

    const QVariantList params = createBtnParams();
    for (int i = 0; i < params.size(); ++i) {
        const QVariantMap p = params[i].toMap();
        // Order follows createBtnParams, so History (6) sits above My Pelora (5): y runs 10, 70,
        // 130, 190, 250, 310.
        auto *button = new UIButton(QRectF(kButtonX, kButtonTop + i * kToolBarButtonStep, kButtonSize, kButtonSize));
        button->setTag(p.value(QStringLiteral("tag")).toString().toInt());
        const UIImage normal = UIImage::imageNamed(p.value(QStringLiteral("image")).toString());
        const UIImage selected = UIImage::imageNamed(p.value(QStringLiteral("image_sel")).toString());
        // The selected picture serves the highlighted and selected states; moveToAction marks the
        // chosen button by swapping its normal image instead.
        button->setImage(normal, UIControlStateNormal);
        button->setImage(selected, UIControlStateHighlighted);
        button->setImage(selected, UIControlStateSelected);
        button->addTarget(this, [this](UIControl *sender, UIEvent *) {
            toolbarBtnAction(static_cast<UIButton *>(sender));
        }, UIControlEventTouchUpInside);
        addSubview(button);
        actionButtons_.append(button);
    }

    // Spans the whole 74-point width; it starts fully transparent until setBackState(true) fades
    // it in.
    auto *back = new UIButton(QRectF(0, 417, kWidth, 57));
    back->setTag(ToolBarActionBack);
    back->setImage(UIImage::imageNamed(QString::fromLatin1(kToolBarBackPicture)), UIControlStateNormal);
    back->setImage(UIImage::imageNamed(QString::fromLatin1(kToolBarBackSelectedPicture)), UIControlStateHighlighted);
    back->setImage(UIImage::imageNamed(QString::fromLatin1(kToolBarBackSelectedPicture)), UIControlStateSelected);
    back->setAlpha(0);
    back->addTarget(this, [this](UIControl *sender, UIEvent *) {
        toolbarBtnAction(static_cast<UIButton *>(sender));
    }, UIControlEventTouchUpInside);
    addSubview(back);
    backBtn_ = back;

    auto *about = new UIButton(QRectF(12, 694, 50, 50));
    about->setTag(ToolBarActionAbout);
    about->setImage(UIImage::imageNamed(QString::fromLatin1(kToolBarAboutPicture)), UIControlStateNormal);
    about->addTarget(this, [this](UIControl *sender, UIEvent *) {
        toolbarBtnAction(static_cast<UIButton *>(sender));
    }, UIControlEventTouchUpInside);
    addSubview(about);
    aboutBtn_ = about;

    // Placed on the about button rather than on the bar, at y −5, so it pokes above the button's
    // top edge and moves with it.
    auto *mark = new UIImageView(QRectF(28, -5, 27, 18));
    mark->setImage(UIImage::imageNamed(QString::fromLatin1(kToolBarNewMarkPicture)));
    mark->setAlpha(0);
    mark->setUserInteractionEnabled(false);
    about->addSubview(mark);
    newView_ = mark;

    // 2 by 60, so it covers the full height of one action button; moveIndicatorViewToAction only
    // changes its top.
    auto *indicator = new UIView(QRectF(0, 0, 2, 60));
    indicator->setBackgroundColor(kToolBarRed);
    indicator->setUserInteractionEnabled(false);
    addSubview(indicator);
    indicatorView_ = indicator;

    auto *badge = new UILabel(QRectF(35, 0, 20, 20));
    badge->setBackgroundColor(kToolBarRed);
    badge->layer()->setCornerRadius(10);
    badge->layer()->setMasksToBounds(true);
    badge->setTextColor(Qt::white);
    badge->setTextAlignment(NSTextAlignment::Center);
    badge->setFont(UIFont::systemFontOfSize(13));
    badge->setText(QStringLiteral("0"));
    // In the cart button's own coordinates, which puts the badge near that button's top-right
    // corner; setCartBadge recentres it here after every width change.
    badge->setCenter(QPointF(45, 10));
    badge->setHidden(true);
    badge->setUserInteractionEnabled(false);
    // Looks up the cart by tag 40, so the badge is added only while the params list keeps the "40"
    // entry.
    if (UIButton *cart = buttonForAction(ToolBarActionCart))
        cart->addSubview(badge);
    cartCountLbl_new_ = badge;

    // Added last so it lies above every button; it catches taps only while blockToolbarWithTime
    // keeps it visible.
    auto *mask = new UIView(bounds());
    mask->setBackgroundColor(Qt::transparent);
    mask->setHidden(true);
    addSubview(mask);
    maskView_ = mask;

    // Called from the constructor, when delegate_ is still null, so this only records lastAction_
    // = Home and lastLastAction_ = 0.
    selectBtnForAction(ToolBarActionHome, false);
}

UIButton *ToolBarView::buttonForAction(ToolBarAction action) const
{
    // Entries whose button has been destroyed are skipped, and the first live button with the tag
    // wins.
    for (const QPointer<UIButton> &b : actionButtons_) {
        if (b && b->tag() == action)
            return b.data();
    }
    return nullptr;
}

void ToolBarView::toolbarBtnAction(UIButton *button)
{
    if (!button)
        return;
    selectBtnForAction(button->tag(), true);
}

ToolBarDelegate *ToolBarView::delegate() const
{
    // A delegate that is a QObject is tracked by delegateGuard_, and once it is destroyed this
    // returns null. A delegate that is not a QObject is returned as it was set.
    if (delegateGuarded_ && !delegateGuard_)
        return nullptr;
    return delegate_;
}

void ToolBarView::setDelegate(ToolBarDelegate *delegate)
{
    delegate_ = delegate;
    auto *object = dynamic_cast<QObject *>(delegate);
    delegateGuard_ = object;
    delegateGuarded_ = object != nullptr;
}

void ToolBarView::selectBtnForAction(ToolBarAction action, bool needReturn)
{
    Q_UNUSED(needReturn);
    // The delegate may destroy the bar during its callback; the guard makes the method stop before
    // writing to a freed object.
    QPointer<ToolBarView> self(this);
    if (ToolBarDelegate *d = delegate())
        d->toolBarViewDidAction(action);
    if (!self)
        return;
    // Shifted only after the delegate returns, so during toolBarViewDidAction lastAction() still
    // gives the previous action.
    lastLastAction_ = lastAction_;
    lastAction_ = action;
}

void ToolBarView::performAction(ToolBarAction action)
{
    selectBtnForAction(action, true);
}

void ToolBarView::moveToAction(ToolBarAction action)
{
    for (const QPointer<UIButton> &b : actionButtons_) {
        if (!b)
            continue;
        b->setImage(imageForAction(b->tag(), b->tag() == action), UIControlStateNormal);
    }
    moveIndicatorViewToAction(action);
}

void ToolBarView::moveIndicatorViewToAction(ToolBarAction action)
{
    UIView *target = nullptr;
    // Matches any direct subview by tag, so the indicator can also move to the back button (10) or
    // the about button (7). The badge and the mark are children of buttons and are never matched.
    for (UIView *v : subviews()) {
        // The indicator's own tag is never set, so it could match an action such as 0; excluding
        // it keeps the indicator from being chosen as its own target.
        if (v->tag() == action && v != indicatorView_.data()) {
            target = v;
            break;
        }
    }
    if (!target || !indicatorView_)
        return;
    QPointer<UIView> indicator = indicatorView_;
    const double y = target->frame().y();
    // The lambda captures the guarded pointer and the y value rather than this, so a bar destroyed
    // mid-animation is not touched.
    UIView::animate(0.25, [indicator, y] {
        if (!indicator)
            return;
        QRectF f = indicator->frame();
        f.moveTop(y);
        indicator->setFrame(f);
    });
}

UIImage ToolBarView::imageForAction(ToolBarAction action, bool state) const
{
    // Matched as text: action 40 becomes "40" and finds CART1. Actions with no entry, such as back
    // (10) or about (7), fall through and return a null image.
    const QString tag = QString::number(action);
    for (const QVariant &v : createBtnParams()) {
        const QVariantMap p = v.toMap();
        if (p.value(QStringLiteral("tag")).toString() != tag)
            continue;
        const QString name = p.value(state ? QStringLiteral("image_sel") : QStringLiteral("image")).toString();
        if (name.isEmpty())
            return UIImage();
        return UIImage::imageNamed(name);
    }
    return UIImage();
}

void ToolBarView::setBackState(bool shown)
{
    QPointer<UIButton> back = backBtn_;
    // Only the alpha changes, and the frame is left as it is, so the button keeps its slot while
    // faded out.
    UIView::animate(0.25, [back, shown] {
        if (back)
            back->setAlpha(shown ? 1.0 : 0.0);
    });
}

void ToolBarView::setNewState(bool shown)
{
    if (newView_)
        newView_->setAlpha(shown ? 1.0 : 0.0);
}

void ToolBarView::setCartBadge(const QString &text)
{
    setCartBadge(text, true);
}

void ToolBarView::setCartBadge(const QString &text, bool withAnimation)
{
    Q_UNUSED(withAnimation);   // the change always pulses
    UILabel *badge = cartCountLbl_new_.data();
    if (!badge)
        return;
    const int value = pxIntValue(text);
    // Empty text and any text pxIntValue reads as 0 both hide the badge and reset badgeCount_, so
    // the next non-zero count always pulses.
    if (text.isEmpty() || value == 0) {
        badge->setText(QStringLiteral("0"));
        badge->setHidden(true);
        badgeCount_ = 0;
        return;
    }
    // Counts are compared, not texts: every count from 100 up shows as the one "99+ ", and a
    // badge already showing a count does not pulse for it again.
    const int shownCount = std::min(value, kToolBarBadgeCap + 1);
    if (!badge->isHidden() && shownCount == badgeCount_)
        return;
    badgeCount_ = shownCount;
    badge->setText(value > kToolBarBadgeCap ? QStringLiteral("99+ ") : text);
    badge->setHidden(false);

    // At least 20 wide, which is the round size; longer text gets 10 points of padding. Recentring
    // afterwards makes the badge widen equally to both sides of x = 45.
    const double width = std::max(20.0, PXTextMeasure::widthOfText(badge->text(), badge->font()) + 10);
    QRectF f = badge->frame();
    f.setWidth(width);
    badge->setFrame(f);
    badge->setCenter(QPointF(45, 10));

    // The key path targets the layer's scale, so the frame is unchanged; the pulse grows the badge
    // from 1 to 1.5 times over 0.25 s and is then removed.
    auto pulse = CABasicAnimation::animationWithKeyPath(QStringLiteral("transform.scale"));
    pulse->fromValue = 1.0;
    pulse->toValue = 1.5;
    pulse->duration = 0.25;
    pulse->removedOnCompletion = true;
    badge->layer()->addAnimation(pulse, QStringLiteral("cart badge pulse"));
    ++badgePulses_;
}

void ToolBarView::blockToolbarWithTime(float seconds)
{
    if (!maskView_)
        return;
    maskView_->setHidden(false);
    bringSubviewToFront(maskView_.data());
    // Example: a 1 s block takes generation 1; a 2 s block 0.5 s later takes generation 2. The
    // first timer then finds 2 and does nothing, and the mask lifts at 2.5 s.
    const quint64 generation = ++maskGeneration_;
    // Seconds are rounded to whole milliseconds, so 0.0004 s becomes a 0 ms delay.
    dispatch_after(int(std::lround(double(seconds) * 1000.0)), this, [this, generation] {
        // A later block extends the mask; only its own timer lifts it.
        if (generation == maskGeneration_)
            recoverMaskState();
    });
}

void ToolBarView::recoverMaskState()
{
    if (maskView_)
        maskView_->setHidden(true);
}

void ToolBarView::receiveNofifyCartCount(const QVariantMap &userInfo)
{
    // With an empty map the badge is left as it is; a map without the key passes a null text,
    // which hides the badge.
    if (userInfo.isEmpty())
        return;
    setCartBadge(userInfo.value(QString::fromLatin1(kCartCountKey)).toString());
}

void ToolBarView::selectSpecialBtnForAction(ToolBarAction action)
{
    if (action != ToolBarActionSearch && action != ToolBarActionCategory)
        return;
    // Sets both records directly without calling the delegate, and lastLastAction_ is not shifted.
    lastAction_ = action;
    lastViewControllerAction_ = action;
    for (const QPointer<UIButton> &b : actionButtons_) {
        if (b)
            b->setImage(imageForAction(b->tag(), b->tag() == action), UIControlStateNormal);
    }
    moveIndicatorViewToAction(action);
}

void ToolBarView::setCategoryState(bool flag)
{
    // Here flag only marks the category button while neither Search nor Category was the last
    // action set by selectSpecialBtnForAction.
    const bool marked = flag && lastViewControllerAction_ != ToolBarActionSearch
                        && lastViewControllerAction_ != ToolBarActionCategory;
    if (UIButton *category = buttonForAction(ToolBarActionCategory))
        category->setImage(imageForAction(ToolBarActionCategory, marked), UIControlStateNormal);
    // When it is not marked and Search is not current, the stored action is re-sent through
    // selectBtnForAction, which notifies the delegate.
    if (!marked && lastAction_ != ToolBarActionSearch)
        selectBtnForAction(lastViewControllerAction_, false);
}

void ToolBarView::setAboutState()
{
    if (aboutBtn_)
        aboutBtn_->setImage(UIImage::imageNamed(QString::fromLatin1(kToolBarAboutPicture)), UIControlStateNormal);
}

void ToolBarView::setCartBadgeOnFront()
{
    if (cartCountLbl_new_ && cartCountLbl_new_->superview())
        cartCountLbl_new_->superview()->bringSubviewToFront(cartCountLbl_new_.data());
}

void ToolBarView::registerAction(ToolBarAction action, const ActionBlock &block)
{
    Q_UNUSED(action);
    Q_UNUSED(block);
}

void ToolBarView::registerActions(const QList<ToolBarAction> &actions, const ActionBlock &block)
{
    Q_UNUSED(actions);
    Q_UNUSED(block);
}
