/*
 * Builds and runs the product page's vertical tool bar. Two helpers make its picture and title
 * buttons. layoutToolBarElements creates every control once, on the first drawRect, from the JSON
 * given to setInfoDic, so setInfoDic must be called before the bar is first drawn. Taps and the
 * two notifications registered in the constructor all end in report, which passes an Action number
 * to the delegate if there is one. The two tab actions also recolour the tab titles and the review
 * count and slide the red marker beside the chosen tab; before the bar is built they only report.
 * The review count is no subview: paintContent draws it through countPicture_.
 */
#include "Classes/ProductPage/ProductToolbarView.h"

#include "Classes/ProductPage/ProductPageStyle.h"
#include "Classes/ProductPage/ProductPictureButton.h"
#include "Classes/ProductPage/ProductTitleButton.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"

namespace {
// Seconds the marker takes in moveMarker to slide from one tab to the other.
constexpr double kToolbarMarkerAnimation = 0.3;

// Sets the normal image. When a marked image is named, it is set for each of the highlighted,
// disabled and selected states whose bit is in markedStates. With an empty marked name, as for the
// detail button, only the normal image is set and markedStates is ignored.
ProductPictureButton *toolbarPictureButton(const QRectF &frame, const QString &normal, const QString &marked, unsigned markedStates)
{
    auto *button = new ProductPictureButton(frame);
    button->setImage(UIImage::imageNamed(normal), UIControlStateNormal);
    if (!marked.isEmpty()) {
        const UIImage markedImage = UIImage::imageNamed(marked);
        for (unsigned state : {unsigned(UIControlStateHighlighted), unsigned(UIControlStateDisabled), unsigned(UIControlStateSelected)})
            if (markedStates & state)
                button->setImage(markedImage, state);
    }
    return button;
}

// Zero lines puts no limit on the line count, so a title with a newline after each character
// stacks one character per line.
ProductTitleButton *toolbarTabButton(const QRectF &frame, const QString &title)
{
    auto *button = new ProductTitleButton(frame);
    button->setNumberOfLines(0);
    button->setTitleFont(UIFont::systemFontOfSize(20));
    button->setTitle(title);
    return button;
}
} // namespace

// The notifications call the same handlers as the tab taps. A pane posting one therefore switches
// the tab just as a tap would, including the report to the delegate.
ProductToolbarView::ProductToolbarView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(productGrey(250));
    NSNotificationCenter::defaultCenter()->addObserver(this, QStringLiteral("commonAction"),
                                                       [this](const NSNotification &) { commonAction(); });
    NSNotificationCenter::defaultCenter()->addObserver(this, QStringLiteral("prodInfoAction"),
                                                       [this](const NSNotification &) { prodInfoAction(); });
}

// Removes the observers added in the constructor, so no notification reaches the lambdas that
// capture this once the bar is destroyed.
ProductToolbarView::~ProductToolbarView()
{
    NSNotificationCenter::defaultCenter()->removeObserver(this);
}

void ProductToolbarView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    // Building here waits until the bar has its frame and JSON. The built_ guard makes every later
    // draw skip the build.
    layoutToolBarElements();
}

// Painting goes through countPicture_ with this view as owner; the count text itself is drawn in
// paintContent.
void ProductToolbarView::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    countPicture_.paintOwner(this, painter, option, widget);
}

void ProductToolbarView::paintContent(QPainter *painter)
{
    UIView::paintContent(painter);
    // The count is drawn on one line, truncated at the tail, in kCountFrame at y 365. That is just
    // below the reviews tab, which spans y 275 to 355.
    countPicture_.draw(painter, {countText_, UIFont::systemFontOfSize(kCountFontSize), countColor_, NSTextAlignment::Center,
                                 NSLineBreakMode::ByTruncatingTail, 1, kCountFrame});
}

void ProductToolbarView::setCountColor(const QColor &color)
{
    // An unchanged colour skips the repaint. Otherwise update() schedules one, so paintContent
    // draws the count in the new colour.
    if (color == countColor_)
        return;
    countColor_ = color;
    update();
}

void ProductToolbarView::layoutToolBarElements()
{
    // drawRect calls this on every draw, and a second run would add a second set of buttons and
    // marker.
    if (built_)
        return;
    built_ = true;
    // Centres the 60-point column. The page gives the bar a frame exactly kWidth wide, so x comes
    // out as 0 there.
    const double x = (frame().width() - kWidth) / 2;
    const unsigned allMarked = UIControlStateHighlighted | UIControlStateDisabled | UIControlStateSelected;
    shareBtn_ = toolbarPictureButton(QRectF(x, 10, 60, 60), QStringLiteral("prod_share.png"), QStringLiteral("prod_share_sel.png"), allMarked);
    shareBtn_->addTarget(this, [this](UIControl *, UIEvent *) { shareAction(); }, UIControlEventTouchUpInside);
    addSubview(shareBtn_);

    favoriteBtn_ = toolbarPictureButton(QRectF(x, 65, 60, 60), QStringLiteral("prod_favorite.png"),
                                        QStringLiteral("prod_favorite_sel.png"), UIControlStateSelected);
    favoriteBtn_->setTag(kFavoriteTag);
    // The button is selected when in_wishlist is 1. The page's setIsCollect later finds this
    // button by kFavoriteTag and sets its state from the page's own flag.
    favoriteBtn_->setSelected(productValue(infoDic_, QStringLiteral("product_info_new.in_wishlist")).intValue() == 1);
    favoriteBtn_->addTarget(this, [this](UIControl *, UIEvent *) { favoriteAction(); }, UIControlEventTouchUpInside);
    addSubview(favoriteBtn_);

    infoBtn_ = toolbarTabButton(QRectF(x, 150, 60, 80), QStringLiteral("商\n品\n信\n息"));
    // The information tab is the one on show when the bar is built, so its title is the darker
    // grey in every state.
    for (unsigned state : {unsigned(UIControlStateNormal), unsigned(UIControlStateHighlighted), unsigned(UIControlStateSelected),
                           unsigned(UIControlStateDisabled)})
        infoBtn_->setTitleColor(productGrey(50), state);
    infoBtn_->addTarget(this, [this](UIControl *, UIEvent *) { prodInfoAction(); }, UIControlEventTouchUpInside);
    addSubview(infoBtn_);

    commBtn_ = toolbarTabButton(QRectF(x, 275, 60, 80), QStringLiteral("顾\n客\n评\n论"));
    // The reviews tab is lighter only in the normal state. prodInfoAction and commonAction swap
    // the normal-state greys of the two tabs.
    commBtn_->setTitleColor(productGrey(150), UIControlStateNormal);
    for (unsigned state : {unsigned(UIControlStateHighlighted), unsigned(UIControlStateSelected), unsigned(UIControlStateDisabled)})
        commBtn_->setTitleColor(productGrey(50), state);
    commBtn_->addTarget(this, [this](UIControl *, UIEvent *) { commonAction(); }, UIControlEventTouchUpInside);
    addSubview(commBtn_);

    // A count given as text or as a number becomes, for example, "(12)". Any other kind leaves
    // countText_ empty.
    const PXJson count = productValue(infoDic_, QStringLiteral("product_info_new.comm_info.total_review_count"));
    if (count.isString() || count.isNumber())
        countText_ = QStringLiteral("(%1)").arg(count.intValue());
    update();

    // The marker is a 4-point strip at the bar's right edge, 110 points tall and starting 10 above
    // the information tab. With that tab at y 150 it spans 140 to 250, so it covers the 80-point
    // tab with 10 points on each side.
    lineView_ = new UIView(QRectF(frame().width() - 4, infoBtn_->frame().y() - 10, 4, 110));
    lineView_->setBackgroundColor(productRed());
    // Touches pass through the marker to the tab under it.
    lineView_->setUserInteractionEnabled(false);
    addSubview(lineView_);

    const PXJson path = productValue(infoDic_, QStringLiteral("product_info_new.category_info.category_path"));
    const QString p = path.isString() ? path.toString() : QString();
    // Only a non-empty category path that starts with none of the four listed prefixes gets the
    // description button. A missing or non-text path gets none.
    const bool merchandise = !p.isEmpty() && !p.startsWith(QLatin1String("01.")) && !p.startsWith(QLatin1String("03."))
                             && !p.startsWith(QLatin1String("05.")) && !p.startsWith(QLatin1String("98."));
    if (merchandise) {
        // Pinned 80 points above the bar's bottom. It has no marked image, so it looks the same in
        // every state.
        detailBtn_ = toolbarPictureButton(QRectF(x, frame().height() - 80, 60, 60), QStringLiteral("prod_webdetail.png"), QString(), 0);
        detailBtn_->addTarget(this, [this](UIControl *, UIEvent *) { detailAction(); }, UIControlEventTouchUpInside);
        addSubview(detailBtn_);
    }
}

void ProductToolbarView::report(int action)
{
    // When get() yields no delegate, the action is dropped.
    if (ProductToolbarDelegate *d = delegate_.get())
        d->productToolBarDidTriggerAction(action);
}

void ProductToolbarView::moveMarker(UIView *tab)
{
    // Without a marker, which is the case before the bar is built, or without a tab, nothing
    // moves.
    if (!lineView_ || !tab)
        return;
    QPointer<UIView> marker = lineView_;
    // Keeps the same 10-point offset above the tab as the first placement. Only the top changes,
    // so the x and the height stay.
    const double y = tab->frame().y() - 10;
    // The setFrame between begin and commit is animated over kToolbarMarkerAnimation seconds.
    UIView::beginAnimations(QStringLiteral("movement"));
    UIView::setAnimationDuration(kToolbarMarkerAnimation);
    QRectF r = marker->frame();
    r.moveTop(y);
    marker->setFrame(r);
    UIView::commitAnimations();
}

void ProductToolbarView::shareAction()
{
    report(ActionShare);
}

void ProductToolbarView::favoriteAction()
{
    report(ActionWishlist);
}

void ProductToolbarView::detailAction()
{
    report(ActionDetail);
}

void ProductToolbarView::prodInfoAction()
{
    report(ActionInfoTab);
    // The report goes out even before the bar is built; the restyling below needs the buttons.
    if (!infoBtn_)
        return;
    infoBtn_->setTitleColor(productGrey(50), UIControlStateNormal);
    commBtn_->setTitleColor(productGrey(150), UIControlStateNormal);
    // The count goes back to its resting grey while the information tab is on show.
    setCountColor(productGrey(kCountGrey));
    moveMarker(infoBtn_);
}

void ProductToolbarView::commonAction()
{
    report(ActionReviewsTab);
    if (!infoBtn_)
        return;
    infoBtn_->setTitleColor(productGrey(150), UIControlStateNormal);
    commBtn_->setTitleColor(productGrey(50), UIControlStateNormal);
    // The darker kCountShownGrey marks the count while the reviews are on show.
    setCountColor(productGrey(kCountShownGrey));
    moveMarker(commBtn_);
}
