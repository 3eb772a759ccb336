/*
 * Builds, shows and removes a card for one recommended product in the key window.
 * showProductRecommend first removes any card already shown, then builds this one (initView),
 * fills it, adds it to the window, slides it in (showView) and schedules its fade
 * (closeViewAnimation). shownCard finds the live card by kCardTag among the key window's direct
 * subviews, and closeThisView clears that tag, so the static calls and the taps reach only the
 * card still shown. Button taps go from addButton's handler into action, which runs the card's
 * block.
 */
#include "PXDevLib/PXUILib/PXProductRecommendView/PXProductRecommendView.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXVariantValues.h"
#include "PXDevLib/PXUILib/PXStrikeLabel/PXStrikeLabel.h"
#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

namespace {
const QString kRecommendCollected = QStringLiteral("collection_selected");
const QColor kRecommendTextColor(100, 100, 100);

// Sets up a one-line-height text label with truncation at the tail and returns the same label so
// it can be assigned in one expression; it also takes the strike label, which is passed in as a
// UILabel.
UILabel *recommendLabel(UILabel *label, const QRectF &frame, const QColor &color, double fontSize,
                        NSTextAlignment alignment)
{
    label->setFrame(frame);
    label->setTextColor(color);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Qt::transparent);
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    return label;
}
} // namespace

PXProductRecommendView::PXProductRecommendView() : UIView(QRectF())
{
    setBackgroundColor(Qt::transparent);
}

// Returns the first direct subview of the key window tagged kCardTag that is a
// PXProductRecommendView, or nullptr when there is no key window or no such view.
PXProductRecommendView *PXProductRecommendView::shownCard()
{
    UIWindow *w = UIApplication::sharedApplication()->keyWindow();
    if (!w)
        return nullptr;
    for (UIView *v : w->subviews())
        if (v->tag() == kCardTag)
            if (auto *card = dynamic_cast<PXProductRecommendView *>(v))
                return card;
    return nullptr;
}

// The handler holds a QPointer, so a tap that arrives after the card is destroyed does nothing. An
// empty picture name leaves the button without an image.
UIButton *PXProductRecommendView::addButton(UIView *into, const QRectF &frame, int tag, const QString &picture)
{
    auto *b = UIButton::buttonWithType(UIButtonType::Custom);
    b->setFrame(frame);
    b->setTag(tag);
    b->setBackgroundColor(Qt::transparent);
    if (!picture.isEmpty())
        b->setImage(UIImage::imageNamed(picture));
    QPointer<PXProductRecommendView> self(this);
    b->addTarget(this, [self](UIControl *sender, UIEvent *) {
        if (self)
            self->action(static_cast<UIButton *>(sender));
    }, UIControlEventTouchUpInside);
    into->addSubview(b);
    return b;
}

// Every size follows the screen width. With SW = 320 the card is 115 high, the panel 310 by 100 at
// y = 7.5, and the picture 92 square. The card starts one screen width left of the screen, with
// its bottom on the 45-point bar.
void PXProductRecommendView::initView()
{
    const QRectF screen = UIScreen::mainScreen()->bounds();
    const double SW = screen.width();
    const double SH = screen.height();
    const double cardH = SW * 0.359375;
    setFrame(QRectF(-SW, SH - kBottomBarHeight - cardH, SW, cardH));
    setBackgroundColor(Qt::transparent);

    const double panelH = SW * 0.3125;
    auto *panel = new UIView(QRectF(5, (cardH - panelH) * 0.5, SW * 0.96875, panelH));
    panel->setBackgroundColor(Qt::white);
    panel->layer()->setShadowColor(Qt::black);
    panel->layer()->setShadowOffset(QSizeF(0, 0));
    panel->layer()->setShadowOpacity(0.6);
    panel->layer()->setShadowRadius(3);
    addSubview(panel);
    productView_ = panel;

    const double side = SW * 0.2875;
    auto *picture = new UIImageView(QRectF(SW * 0.00625, (panelH - side) * 0.5, side, side));
    panel->addSubview(picture);
    productImg_ = picture;
    const double textX = picture->frame().right() + 10;
    titleLab_ = recommendLabel(new UILabel(), QRectF(textX, panel->frame().y(), SW * 0.5625, 40), kRecommendTextColor,
                               14, NSTextAlignment::Left);
    titleLab_->setNumberOfLines(2);
    panel->addSubview(titleLab_);
    const double rowY = titleLab_->frame().bottom() + 5;
    auto *caption = recommendLabel(new UILabel(), QRectF(textX, rowY, 40, 20), kRecommendTextColor, 14,
                                   NSTextAlignment::Left);
    caption->setText(QStringLiteral("价 格:"));
    panel->addSubview(caption);
    priceLab_ = recommendLabel(new UILabel(), QRectF(caption->frame().right(), rowY, 70, 20), QColor(200, 0, 0), 15,
                               NSTextAlignment::Center);
    panel->addSubview(priceLab_);
    auto *mark = new PXStrikeLabel();
    recommendLabel(mark, QRectF(priceLab_->frame().x(), priceLab_->frame().bottom(), 70, 20), Qt::gray, 13,
                   NSTextAlignment::Center);
    mark->setStrikeThroughEnabled(true);
    panel->addSubview(mark);
    markPriceLab_ = mark;
    // The product button is added before the corner mark, close and wish buttons, so those sit
    // above it and take their own taps.
    productBtn_ = addButton(panel, panel->frame(), kProductButtonTag, QString());
    auto *corner = new UIImageView(QRectF(-3, (panelH - side) * 0.5 - 7, SW * 0.128125, SW * 0.128125));
    corner->setImage(UIImage::imageNamed(QStringLiteral("jian")));
    panel->addSubview(corner);
    const double panelW = panel->frame().width();
    // The close button reaches 17 points above and 8 points past the panel's top right corner.
    closeBtn_ = addButton(panel, QRectF(panelW - 26, -17, 34, 34), kCloseButtonTag, QStringLiteral("close"));
    collectBtn_ = addButton(panel, QRectF(panelW - SW * 0.1625, panelH - SW * 0.15625, SW * 0.140625, SW * 0.15625),
                            kCollectButtonTag, QStringLiteral("collection_unselect"));
}

// A missing "image_url" leaves the picture empty. Only "is_wished" equal to 1 swaps the heart to
// its chosen image; any other value keeps the unselected one set in initView.
void PXProductRecommendView::fill(const QVariantMap &product)
{
    const QString url = product.value(QStringLiteral("image_url")).toString();
    if (!url.isEmpty())
        setImageWithUrl(productImg_, url, nullptr, false);
    titleLab_->setText(product.value(QStringLiteral("name")).toString());
    priceLab_->setText(pxPriceAsSent(pxDescription(product.value(QStringLiteral("price"))), u"¥"));
    markPriceLab_->setText(pxPriceAsSent(pxDescription(product.value(QStringLiteral("market_price"))), u"¥"));
    if (pxVariantIntegerValue(product.value(QStringLiteral("is_wished"))) == 1)
        collectBtn_->setImage(UIImage::imageNamed(kRecommendCollected));
}

// Returns nullptr, with nothing shown, when the product is not a map, the block is empty, or there
// is no key window. The delay is in seconds and is scheduled in milliseconds, so 2.5 becomes 2500.
PXProductRecommendView *PXProductRecommendView::showProductRecommend(const QVariant &product, double closeAfterDelay,
                                                                     ActionBlock actionBlk)
{
    if (product.typeId() != QMetaType::QVariantMap || !actionBlk)
        return nullptr;
    UIWindow *w = UIApplication::sharedApplication()->keyWindow();
    if (!w)
        return nullptr;
    closeView();
    auto *card = new PXProductRecommendView();
    card->initView();
    card->setTag(kCardTag);
    card->setUserInteractionEnabled(true);
    card->fill(product.toMap());
    w->addSubview(card);
    card->actionBlock_ = std::move(actionBlk);
    card->showView();
    // The fade belongs to this card: a card closed or replaced meanwhile is gone and nothing runs.
    QPointer<PXProductRecommendView> guard(card);
    dispatch_after(int(closeAfterDelay * 1000), card, [guard] {
        if (guard && guard == shownCard())
            guard->closeViewAnimation();
    });
    return card;
}

// Does nothing when no card is shown.
void PXProductRecommendView::closeView()
{
    if (PXProductRecommendView *card = shownCard())
        card->closeThisView();
}

void PXProductRecommendView::changeColllectState()
{
    if (PXProductRecommendView *card = shownCard())
        if (card->collectBtn_)
            card->collectBtn_->setImage(UIImage::imageNamed(kRecommendCollected));
}

// Slides the card right by its own width over kSlideSeconds, from x = -SW to 0.
void PXProductRecommendView::showView()
{
    const QRectF f = frame();
    UIView::animate(kSlideSeconds, [this, f] { setFrame(QRectF(f.x() + f.width(), f.y(), f.width(), f.height())); });
}

void PXProductRecommendView::closeThisView()
{
    // Taken out of the window's tag look-ups at once, even while a fade still runs.
    setTag(0);
    if (superview())
        removeFromSuperview();
}

// Fades to alpha 0, then removes the card if it still exists. The completion's finished flag is
// ignored.
void PXProductRecommendView::closeViewAnimation()
{
    QPointer<PXProductRecommendView> self(this);
    UIView::animate(kFadeSeconds, [this] { setAlpha(0); }, [self](bool) {
        if (self)
            self->closeThisView();
    });
}

// The block is copied before it runs, so the call survives the block being replaced inside it. The
// QPointer covers a block that destroys the card.
void PXProductRecommendView::action(UIButton *sender)
{
    // Only the card shown acts, and with its own block.
    if (!sender || shownCard() != this || !actionBlock_)
        return;
    const int tag = sender->tag();
    const ActionBlock block = actionBlock_;
    QPointer<PXProductRecommendView> self(this);
    block(tag);
    if (self && tag != kCollectButtonTag)
        self->closeThisView();
}
