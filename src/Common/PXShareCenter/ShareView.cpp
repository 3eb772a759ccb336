/*
 * Builds and animates the share panel. The constructor lays down a full-size black layer at alpha
 * 0 and a zero-width white box at the right edge, and updateView fills the box with a title, a
 * rule and the two service buttons. showshareview widens the box to kBoxWidth from the right while
 * it dims the layer; closeshareView reverses this and removes the panel once the animation ends. A
 * button press logs the choice and passes the product fields and image to PXShareCenter, while a
 * single tap elsewhere is forwarded to the presenting controller.
 */
#include "Common/PXShareCenter/ShareView.h"

#include "Classes/ProductPage/ProductToolbarView.h"
#include "Common/PXShareCenter/PXShareCenter.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

namespace {
constexpr int kShareLogPage = 1010;
constexpr int kShareSinaEvent = 4415;
constexpr int kShareTencentEvent = 4414;
constexpr double kShareBoxTop = 16;
constexpr double kShareShowDuration = 0.3;
constexpr double kShareCloseDuration = 0.25;

QColor shareGrey(int n)
{
    return QColor(n, n, n);
}

// The tag is what actionBtn uses to tell the services apart; the two insets position the icon and
// the title within the shared frame.
UIButton *shareButton(const QRectF &frame, const QString &picture, const QString &title, int tag,
                      const UIEdgeInsets &imageInsets, const UIEdgeInsets &titleInsets)
{
    UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundColor(Qt::transparent);
    button->setImage(UIImage::imageNamed(picture));
    button->setImageEdgeInsets(imageInsets);
    button->setTitle(title);
    button->setTitleEdgeInsets(titleInsets);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    button->setTitleColor(shareGrey(50));
    button->setTag(tag);
    return button;
}
} // namespace

ShareView::ShareView(const QRectF &frame) : UIView(frame)
{
    // Clipping hides the box while it sits collapsed at the right edge.
    setClipsToBounds(true);
    bgview_ = new UIView(QRectF(0, 0, frame.width(), frame.height()));
    bgview_->setBackgroundColor(Qt::black);
    // Starts transparent; the show animation raises it to 0.3, and closing returns it to 0.
    bgview_->setAlpha(0);
    bgview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Disabled so that touches on the dimmed area fall through to this panel's touchesEnded rather
    // than being taken by the layer.
    bgview_->setUserInteractionEnabled(false);
    addSubview(bgview_);
    // Zero width at x equal to the panel width keeps the box collapsed until shown; for example,
    // on a 1024-wide panel it opens to x 809 (1024 − 215) with width 215.
    backView_ = new UIView(QRectF(frame.width(), kShareBoxTop, 0, kBoxHeight));
    backView_->setBackgroundColor(Qt::white);
    // Clips its own content so the title and buttons stay hidden while the width is zero or
    // growing.
    backView_->setClipsToBounds(true);
    backView_->layer()->setBorderWidth(1);
    backView_->layer()->setBorderColor(shareGrey(220));
    addSubview(backView_);
    updateView();
}

ShareView::~ShareView() = default;

void ShareView::updateView()
{
    // Children use fixed coordinates inside the box: the 44-high title, the 1-high rule and the
    // 105-high buttons stack to the box's 150.
    auto *title = new UILabel(QRectF(0, 0, kBoxWidth, 44));
    title->setText(QStringLiteral("分享到"));
    title->setTextAlignment(NSTextAlignment::Center);
    title->setFont(UIFont::systemFontOfSize(16));
    title->setTextColor(shareGrey(50));
    title->setBackgroundColor(Qt::transparent);
    backView_->addSubview(title);
    auto *rule = new UIView(QRectF(0, 44, kBoxWidth, 1));
    rule->setBackgroundColor(shareGrey(220));
    backView_->addSubview(rule);
    UIButton *sina = shareButton(QRectF(0, 45, 108, 105), QStringLiteral("sina_weibo.png"), QStringLiteral("新浪微博"), SinaButtonTag,
                                 UIEdgeInsetsMake(0, 38, 35, 0), UIEdgeInsetsMake(55, -30, 0, 0));
    UIButton *tencent = shareButton(QRectF(108, 45, 108, 105), QStringLiteral("ten_weibo.png"), QStringLiteral("腾讯微博"),
                                    TencentButtonTag, UIEdgeInsetsMake(0, 20, 35, 0), UIEdgeInsetsMake(55, -60, 0, 0));
    for (UIButton *button : {sina, tencent}) {
        // The action fires on touch-down, not on release; the lambda captures this, and the
        // buttons live inside this panel's box.
        button->addTarget(this, [this](UIControl *sender, UIEvent *) { actionBtn(static_cast<UIButton *>(sender)); },
                          UIControlEventTouchDown);
        backView_->addSubview(button);
    }
}

void ShareView::showshareview(const QRectF &)
{
    // The guard lets the block do nothing if the panel is destroyed before the animation runs.
    QPointer<ShareView> self = this;
    // The width is captured now, so the target frame is fixed at call time.
    const double width = frame().width();
    UIView::animate(kShareShowDuration, 0, UIViewAnimationOptionCurveEaseInOut, [self, width] {
        if (!self)
            return;
        self->bgview_->setAlpha(0.3);
        self->backView_->setFrame(QRectF(width - kBoxWidth, kShareBoxTop, kBoxWidth, kBoxHeight));
    });
}

void ShareView::closeshareView()
{
    QPointer<ShareView> self = this;
    const double width = frame().width();
    UIView::animate(
        kShareCloseDuration,
        [self, width] {
            if (!self)
                return;
            self->bgview_->setAlpha(0);
            self->backView_->setFrame(QRectF(width, kShareBoxTop, 0, kBoxHeight));
        },
        [self](bool) {
            // Removed only after the slide-out finishes; a panel that is already detached is left
            // as it is.
            if (self && self->superview())
                self->removeFromSuperview();
        });
}

void ShareView::actionBtn(UIButton *sender)
{
    if (!sender)
        return;
    // Resets the normal title colour, and below, the title text of the tagged service.
    sender->setTitleColor(shareGrey(50), UIControlStateNormal);
    if (sender->tag() == SinaButtonTag) {
        UserOperateLog::AddUserOperate(kShareLogPage, kShareSinaEvent);
        sender->setTitle(QStringLiteral("新浪微博"));
    } else if (sender->tag() == TencentButtonTag) {
        UserOperateLog::AddUserOperate(kShareLogPage, kShareTencentEvent);
        sender->setTitle(QStringLiteral("腾讯微博"));
    } else {
        // Any other tag leaves without logging or sharing.
        return;
    }
    // Only the two known tags reach this line, so any tag that is not Sina maps to Tencent.
    const qint64 type = sender->tag() == SinaButtonTag ? PXShareTypeSinaWeibo : PXShareTypeTCWeibo;
    const CommonProduct *product = productInfo_.get();
    // Without a product, all four text fields are sent empty; the image is passed either way.
    PXShareCenter::sharedCenter()->shareType(type, imageshare_, product ? product->product_name() : QString(),
                                             product ? product->image_url() : QString(),
                                             product ? product->img_url() : QString(),
                                             product ? product->sale_price() : QString());
}

void ShareView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    // Only a single one-finger tap counts; multi-touch and multiple taps go to the base class.
    if (touches.size() == 1 && touches.first()->tapCount() == 1) {
        tapActionAtPoint(touches.first()->locationInView(this));
        return;
    }
    UIView::touchesEnded(touches, event);
}

void ShareView::tapActionAtPoint(const QPointF &)
{
    // The controller is held by QPointer, so a destroyed one gives null, and a controller that is
    // not a ProductToolbarDelegate is ignored; the tap point itself is not used.
    if (auto *owner = dynamic_cast<ProductToolbarDelegate *>(superviewcontrler_.data()))
        owner->productToolBarDidTriggerAction(ProductToolbarView::ActionShare);
}
