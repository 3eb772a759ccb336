/*
 * Builds a product page as a vertical scroll view (contentView_) under a fixed header. On the
 * first draw, layoutElements adds the sections in their order through stack, which appends them to
 * viewsArray_. refreshElementsPositions then sets each section's top to the sum of the heights
 * above it and sets the content height. Parts registered with makeWhenNear are built only when
 * buildPartsIfNear finds them inside the visible area, on layout and on each scroll. Scrolling
 * past the picture area swaps the header title for buy buttons, strips fade their edge masks, and
 * user actions go out to the delegate through report.
 */
#include "Classes/ProductPage/GeneralProductView.h"

#include "PXDevLib/PXUILib/PXSheetView/PXSheetView.h"
#include "Classes/ProductPage/BigPictureView.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {
// The product page's usage-log page and the picture tap event.
constexpr int kBodyLogPage = 1010;
// Event number logged when a picture opens the gallery.
constexpr int kBodyPictureTapEvent = 9046;
// Heights of the picture area's parts.
constexpr double kBodyPictureHeight = 350;
// Blank spacer height, also added into photoBottom_.
constexpr double kBodyBlankHeight = 30;
// Left edge of book detail lines and the trial button: the 350-wide picture plus a 20-point gap.
constexpr double kBodyBookDataX = 370;
// Each shown book line sits 30 below the one before it.
constexpr double kBodyBookLineGap = 30;
// Duration of the header swap and the strip mask fades.
constexpr double kBodyHeaderAnimation = 0.25;
} // namespace

GeneralProductView::GeneralProductView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(productGrey(250));
    // The content area starts below the header and fills the rest of the view. The header is added
    // later to this view, so it stays fixed while the content scrolls.
    contentView_ = new UIScrollView(QRectF(0, kHeaderHeight, frame.width(), frame.height() - kHeaderHeight));
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    contentView_->setAlwaysBounceVertical(true);
    contentView_->setShowsVerticalScrollIndicator(true);
    contentView_->setBackgroundColor(Qt::transparent);
    contentView_->setClipsToBounds(false);
    // Starts at the frame size. refreshElementsPositions replaces the height once sections are
    // stacked.
    contentView_->setContentSize(frame.size());
    contentView_->setDelegate(this);
    addSubview(contentView_);
}

GeneralProductView::~GeneralProductView()
{
    // Views that call back into the body go first, so no callback reaches a half-destroyed body.
    PXFunction::safelyReleaseDelegate(this);
    // Buying services and the detail service are released after the delegates, so no late answer
    // calls into this view.
    releaseBuyingServices();
    if (detailService_)
        detailService_->releaseService();
}

void GeneralProductView::setProductCtr(ProductViewCtrlor *owner)
{
    productCtr_ = owner;
}

ProductViewCtrlor *GeneralProductView::productCtr() const
{
    return productCtr_.data();
}

void GeneralProductView::report(int action, const QVariant &data)
{
    // With no delegate set, the action and its data are dropped.
    if (GeneralProductViewDelegate *d = delegate_.get())
        d->GeneralProductViewDidTriggerAction(action, data);
}

// ---- the answer's rules ----

int GeneralProductView::productTypeOf(const PXJson &info)
{
    // The product type comes only from the category path. A missing, non-string or empty path
    // gives ProductUntyped.
    const PXJson path = productValue(info, QStringLiteral("product_info_new.category_info.category_path"));
    if (!path.isString() || path.toString().isEmpty())
        return ProductUntyped;
    const QString p = path.toString();
    // For example "01.43.02" gives a book and "98.1" an e-book; any other path gives merchandise.
    if (p.startsWith(QLatin1String("01.")) || p.startsWith(QLatin1String("03.")) || p.startsWith(QLatin1String("05.")))
        return ProductBook;
    if (p.startsWith(QLatin1String("98.")))
        return ProductEBook;
    return ProductMerchandise;
}

bool GeneralProductView::checkIsShop() const
{
    // A shop product has a valid shop_info.shop_id other than "0". The region notice reads a
    // different key, product_info_new.shop_id.
    return productValidText(infoDic_, QStringLiteral("shop_info.shop_id"))
           && productText(infoDic_, QStringLiteral("shop_info.shop_id")) != QLatin1String("0");
}

bool GeneralProductView::checkIfNeedColorSize() const
{
    // The colour and size entrance is shown only when attr1 is a non-empty array.
    const PXJson attr1 = productValue(infoDic_, QStringLiteral("product_attr.attr1"));
    return attr1.isArray() && attr1.count() > 0;
}

// ---- building ----

void GeneralProductView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    // Runs on every draw, but built_ makes the build happen only once.
    layoutElements();
}

void GeneralProductView::layoutElements()
{
    if (built_)
        return;
    // Set before building, so a redraw caused during the build does not start a second one.
    built_ = true;
    const int type = checkProductType();
    const bool book = type == ProductBook || type == ProductEBook;
    // Books get an extra blank above the picture area.
    if (book)
        addBlankView(kBodyBlankHeight);
    addCircleView();
    addBlankView(kBodyBlankHeight);
    addPriceBuyView();
    drawTitleView();
    const PXJson promos = productValue(infoDic_, QStringLiteral("product_info_new.promo_model"));
    if (promos.isArray()) {
        // Entries that aren't objects or lack a valid promotion_type are skipped. Type "30" gets
        // the buy-one-give-all row, and every other type gets a promotion row, in array order.
        for (const PXJson &promo : promos.elements()) {
            if (!promo.isObject() || !PXFunction::checkStringValid(promo["promotion_type"]))
                continue;
            if (promo["promotion_type"].toString() == QLatin1String("30"))
                addBuyOneGiveAllView(promo);
            else
                addPromotionView(promo);
        }
    }
    addShopPromoView();
    addOutletsView();
    if (type == ProductMerchandise)
        addProductDetailsEntrance();
    if (checkIfNeedColorSize())
        addColorAndSizeEntranceView();
    // Exactly one of the shop box or the delivery row is added.
    if (checkIsShop())
        addShopRelateView();
    else
        addExpressView();
    addAreasView();
    if (book)
        addBookDescView();
    addMoreWorkView();
    addAlsoBuyView();
    // Called once all sections are stacked. It also builds any deferred parts already in view.
    refreshElementsPositions(false);
    // The answer to this request is expected back through changeSendTime.
    if (!checkIsShop())
        report(ActionFetchDeliveryTime);
    // A gift chosen earlier on the gift chooser shows in the row of its promotion.
    if (giftData_.isObject()) {
        // Gift type 0 maps to promotion type "3" and 1 to "28". Any other value shows no gift.
        const QString type = selectedGiftType_ == 0 ? QStringLiteral("3") : selectedGiftType_ == 1 ? QStringLiteral("28") : QString();
        if (!type.isEmpty())
            changePromoGiftNameShow(productText(giftData_, QStringLiteral("gift_name")), type, giftPromotion_);
    }
}

void GeneralProductView::stack(UIView *section, bool lined)
{
    // The line is drawn inside the section at its top, so the section's height stays the same.
    if (lined)
        addLineToView(section);
    contentView_->addSubview(section);
    // The order of viewsArray_ is the order from top to bottom on the page.
    viewsArray_.append(section);
}

UIView *GeneralProductView::addBlankView(double height)
{
    // Spacer sections ignore touches, and each one adds only its height to the stack.
    auto *blank = new UIView(QRectF(0, 0, frame().width(), height));
    blank->setBackgroundColor(Qt::transparent);
    blank->setUserInteractionEnabled(false);
    stack(blank, false);
    return blank;
}

void GeneralProductView::addLineToView(UIView *section)
{
    auto *line = new UIView(QRectF(0, 0, section->frame().width(), 1));
    line->setBackgroundColor(productGrey(230));
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    section->addSubview(line);
}

void GeneralProductView::refreshElementsPositions(bool)
{
    // Sections are placed from y 0 in list order by their own heights. For example, heights 30,
    // 350 and 30 give tops 0, 30 and 380 and a total of 410. Deleted sections are skipped and
    // leave no gap.
    if (viewsArray_.isEmpty())
        return;
    float y = 0;
    for (const QPointer<UIView> &section : std::as_const(viewsArray_)) {
        if (!section)
            continue;
        QRectF r = section->frame();
        r.moveTop(y);
        section->setFrame(r);
        y += float(r.height());
    }
    // The content height is never less than the view height, so short pages still fill the view.
    // The width is kept.
    contentView_->setContentSize(QSizeF(contentView_->contentSize().width(), std::max(double(y), contentView_->frame().height())));
    // Moving the sections can bring deferred parts into view, so they are checked here.
    buildPartsIfNear();
}

void GeneralProductView::makeWhenNear(UIView *section, double top, std::function<void()> make)
{
    // Only queues the part. It is built by a later buildPartsIfNear.
    laterParts_.append({section, top, std::move(make)});
}

void GeneralProductView::buildPartsIfNear()
{
    if (!contentView_ || laterParts_.isEmpty())
        return;
    // Bottom edge of the visible area, in content coordinates.
    const double visibleBottom = contentView_->contentOffset().y() + contentView_->bounds().height();
    // Parts made here may add parts of their own (a row and then its strip): the loop sees them.
    for (qsizetype i = 0; i < laterParts_.size();) {
        const LaterPart &later = laterParts_.at(i);
        // A part waits while its section exists and the section's y plus top lies below the
        // visible bottom. For example, with offset 0, height 600, y 700 and top 57, 757 is greater
        // than 600, so it waits.
        if (later.section && later.section->frame().y() + later.top > visibleBottom) {
            ++i;
            continue;
        }
        // The part is removed before make runs and the index is not advanced, so parts appended
        // during make are reached later in the same loop.
        const LaterPart taken = laterParts_.takeAt(i);
        // A part whose section has been deleted is dropped without running.
        if (taken.section)
            taken.make();
    }
}

void GeneralProductView::makeStripWhenNear(UIView *section, const QRectF &leftMask, int maskTag, std::function<UIScrollView *()> make)
{
    QPointer<UIView> where = section;
    makeWhenNear(section, leftMask.y(), [this, where, leftMask, maskTag, make = std::move(make)] {
        // A null strip, for example from an empty product list, adds nothing, not even the masks.
        UIScrollView *strip = make();
        if (!strip || !where)
            return;
        where->addSubview(strip);
        // The edge masks come with it, over it, transparent until the strip can scroll.
        auto *left = new UIImageView(UIImage::imageNamed(QStringLiteral("left_mask.png")));
        left->setFrame(leftMask);
        left->setTag(maskTag);
        auto *right = new UIImageView(UIImage::imageNamed(QStringLiteral("right_mask.png")));
        // The right mask sits 35 points in from the section's right edge and has the left mask's
        // size and top. The two masks are tagged maskTag and maskTag + 1.
        right->setFrame(QRectF(where->frame().width() - 35, leftMask.y(), leftMask.width(), leftMask.height()));
        right->setTag(maskTag + 1);
        for (UIImageView *mask : {left, right}) {
            mask->setAlpha(0);
            where->addSubview(mask);
        }
        // Sets the masks' first alpha from the strip's scroll position.
        updateStripMasks(strip, true);
    });
}

// ---- the picture area ----

void GeneralProductView::addCircleView()
{
    // Without pictures, photoBottom_ stays at 30 and no picture section is added.
    photoBottom_ = kBodyBlankHeight;
    const int type = checkProductType();
    const PXJson big = productValue(infoDic_, QStringLiteral("product_info_new.images_big"));
    if (!big.isArray() || big.count() == 0)
        return;
    if (type == ProductMerchandise) {
        carousel_ = new LoopingCarousel(QRectF(0, 0, frame().width(), kBodyPictureHeight));
        carousel_->setHeightOffset(30);
        carousel_->setPositionRatio(1.5);
        carousel_->setAlphaOfobjs(0.7);
        carousel_->setInfiniteDelegate(this);
        carousel_->setImageAry(big);
        stack(carousel_, false);
        // Merchandise: 350 + 30 = 380.
        photoBottom_ = carousel_->frame().height() + kBodyBlankHeight;
    } else if (type == ProductBook || type == ProductEBook) {
        UIView *block = addBookBlock(big);
        stack(block, false);
        // Books and e-books: 350 + 60 = 410, which also counts the extra blank above the block. A
        // product of any other type adds nothing here.
        photoBottom_ = block->frame().height() + 2 * kBodyBlankHeight;
    }
}

UIView *GeneralProductView::addBookBlock(const PXJson &bigPictures)
{
    auto *block = new UIView(QRectF(0, 0, frame().width(), kBodyPictureHeight));
    block->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    block->setBackgroundColor(Qt::transparent);
    // Square 350-point picture viewer on the left of the block. The text lines go to its right.
    auto *viewer = new PXImageScrollView(QRectF(0, 0, kBodyPictureHeight, kBodyPictureHeight));
    viewer->setDelegate(this);
    viewer->setCacheEnabled(false);
    viewer->setBSelectEffect(true);
    viewer->setImageSize(QSizeF(kBodyPictureHeight, kBodyPictureHeight));
    viewer->layer()->setBorderWidth(1);
    viewer->layer()->setBorderColor(productGrey(220));
    QStringList urls;
    for (const PXJson &url : bigPictures.elements())
        urls.append(url.stringValue());
    viewer->refreshImagesForURLs(urls);
    block->addSubview(viewer);

    static const struct {
        const char *format;
        const char *path;
    } lines[] = {
        {"作者:  %1", "product_info_new.publish_info.author_name"},
        {"出版社:  %1", "product_info_new.publish_info.publisher"},
        {"出版时间:  %1", "product_info_new.publish_info.publish_date"},
        {"包装:  %1", "product_info_new.publish_info.binding"},
        {"页数:  %1", "product_info_new.publish_info.number_of_pages"},
        {"定价:  %1", "product_info_new.original_price"},
    };
    double y = 10;
    for (const auto &line : lines) {
        const QString path = QString::fromLatin1(line.path);
        // A missing field leaves no gap, because y advances only for lines that are shown. For
        // example, with no publisher the publish date goes at y 40.
        if (!productValidText(infoDic_, path))
            continue;
        addLabelWithString(QString::fromUtf8(line.format).arg(productText(infoDic_, path)), kBodyBookDataX, y, block);
        y += kBodyBookLineGap;
    }

    const PXJson trialUrl = productValue(infoDic_, QStringLiteral("product_info_new.ebook_info.read_ebook_at_h5_url"));
    // The trial button needs a nonzero read flag and a URL that is present and not an empty
    // string. It sits at y 290, below the last possible line at 160.
    const bool trialUrlPresent = !trialUrl.isNil() && !(trialUrl.isString() && trialUrl.toString().isEmpty());
    if (productValue(infoDic_, QStringLiteral("product_info_new.ebook_info.read_ebook_at_h5")).intValue() != 0 && trialUrlPresent) {
        UIButton *trial = buttonWithColor(Qt::white, productGrey(217));
        trial->setFrame(QRectF(kBodyBookDataX, 290, 208, 40));
        trial->setTitle(QStringLiteral("试读"));
        trial->setTitleColor(productGrey(50));
        trial->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        trial->layer()->setBorderWidth(1);
        trial->layer()->setBorderColor(productGrey(220));
        trial->addTarget(this, [this](UIControl *, UIEvent *) { report(ActionTrialReading); }, UIControlEventTouchUpInside);
        block->addSubview(trial);
    }
    return block;
}

UILabel *GeneralProductView::addLabelWithString(const QString &text, double x, double y, UIView *onView)
{
    // Lines are 215 wide, so from x 370 they end at 585. Longer text is cut at the tail.
    auto *label = new UILabel(QRectF(x, y, 215, 20));
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(productGrey(100));
    label->setFont(UIFont::systemFontOfSize(14));
    label->setNumberOfLines(1);
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    label->setText(text);
    onView->addSubview(label);
    return label;
}

void GeneralProductView::LoopingCarouselDidSelectIndex(LoopingCarousel *, qint64 index, const UIImage &)
{
    // The carousel and the book viewer both open the same gallery at the tapped index.
    openGallery(index);
}

void GeneralProductView::PXImageScrollViewDidSelectIndex(PXImageScrollView *, qint64 index, const UIImage &)
{
    openGallery(index);
}

void GeneralProductView::openGallery(qint64 index)
{
    UserOperateLog::AddUserOperate(kBodyLogPage, kBodyPictureTapEvent);
    auto *gallery = new BigPictureView();
    const auto urls = [this](const char *path) {
        QStringList list;
        // Each list holds the text of every element at the given path. An absent path gives an
        // empty list.
        for (const PXJson &url : productValue(infoDic_, QString::fromLatin1(path)).elements())
            list.append(productTextOf(url));
        return list;
    };
    const QStringList big = urls("product_info_new.images_big");
    const QStringList small = urls("product_info_new.images");
    // The large pictures go to setSmallArr and the small ones to setSmallImageArr. Each is set
    // only when its list is not empty.
    if (!big.isEmpty())
        gallery->setSmallArr(big);
    if (!small.isEmpty())
        gallery->setSmallImageArr(small);
    gallery->setInitIndex(index);
    gallery->show();
    // If show left the gallery without a superview, it is deleted here.
    if (!gallery->superview())
        delete gallery;
}

// ---- the header ----

void GeneralProductView::drawTitleView()
{
    const double width = frame().width();
    // The header draws its bottom line itself.
    auto *header = new PXSheetView(QRectF(0, 0, width, kHeaderHeight));
    header->setUserInteractionEnabled(true);
    header->setBackgroundColor(productGrey(250));
    header->setAlpha(0.95);
    header->setTag(TagHeader);
    header->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    // Bottom line of the header, 1 point above its lower edge.
    header->addFill(QRectF(0, kHeaderHeight - 1, width, 1), productGrey(230), true);
    auto *title = new UILabel(QRectF(10, 0, width - 20, kHeaderHeight));
    title->setTag(TagTitle);
    title->setBackgroundColor(Qt::transparent);
    title->setTextColor(productGrey(50));
    title->setFont(UIFont::systemFontOfSize(20));
    // The title can use up to three lines, then is cut at the tail.
    title->setNumberOfLines(3);
    title->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    title->setText(productText(infoDic_, QStringLiteral("product_info_new.product_name")));
    header->addSubview(title);
    addSubview(header);
}

UIView *GeneralProductView::headerButtons()
{
    // Returns null before drawTitleView has run. On first use it adds the buy buttons to the
    // header, then finds them by their tag.
    UIView *header = viewWithTag(TagHeader);
    if (!header)
        return nullptr;
    if (UIView *made = header->viewWithTag(TagHeaderButtons))
        return made;
    // Transparent until the header swaps: most shoppers never scroll that far.
    addHeaderBuyButtons(header);
    return header->viewWithTag(TagHeaderButtons);
}

void GeneralProductView::showTitleCart()
{
    UIView *header = viewWithTag(TagHeader);
    UIView *buttons = headerButtons();
    // Buttons already fully shown mean the swap is done, so the animation is not repeated.
    if (!header || !buttons || buttons->alpha() == 1)
        return;
    header->setAlpha(1);
    QPointer<UIView> notice = header->viewWithTag(TagHeaderNotice);
    QPointer<UIView> title = header->viewWithTag(TagTitle);
    QPointer<UIView> b = buttons;
    // Weak pointers, so views deleted before the animation runs are skipped.
    UIView::animate(kBodyHeaderAnimation, [b, notice, title] {
        if (b)
            b->setAlpha(1);
        if (notice)
            notice->setAlpha(1);
        if (title)
            title->setAlpha(0);
    });
}

void GeneralProductView::hideTitleCart()
{
    UIView *header = viewWithTag(TagHeader);
    UIView *buttons = header ? header->viewWithTag(TagHeaderButtons) : nullptr;
    // Unlike showTitleCart, this never creates the buttons. If they were never made, there is
    // nothing to hide.
    if (!header || !buttons || buttons->alpha() == 0)
        return;
    header->setAlpha(0.95);
    QPointer<UIView> notice = header->viewWithTag(TagHeaderNotice);
    QPointer<UIView> title = header->viewWithTag(TagTitle);
    QPointer<UIView> b = buttons;
    UIView::animate(kBodyHeaderAnimation, [b, notice, title] {
        if (b)
            b->setAlpha(0);
        if (notice)
            notice->setAlpha(0);
        if (title)
            title->setAlpha(1);
    });
}

// ---- scrolling ----

void GeneralProductView::scrollViewDidScroll(UIScrollView *scrollView)
{
    if (scrollView == contentView_) {
        // Each scroll can bring deferred parts into view.
        buildPartsIfNear();
        // The swap point is the picture area plus cartBtnBottom_. For example, 380 + 100 means the
        // buy buttons show from offset 480.
        if (scrollView->contentOffset().y() >= photoBottom_ + cartBtnBottom_)
            showTitleCart();
        else
            hideTitleCart();
        return;
    }
    // The gift and also-bought strips update their edge masks as they scroll sideways.
    if (scrollView->tag() == TagGiftStrip || scrollView->tag() == TagAlsoBuysStrip)
        updateStripMasks(scrollView, true);
}

void GeneralProductView::scrollViewDidEndDragging(UIScrollView *scrollView, bool)
{
    if (scrollView != contentView_)
        return;
    // How far the content was dragged past its bottom: visible height minus the content left below
    // the offset. For example, 600 - (2000 - 1500) = 100.
    const float pulled = float(scrollView->bounds().height())
                         - (float(scrollView->contentSize().height()) - float(scrollView->contentOffset().y()));
    // Posts the notification once. isShow_ is cleared here, so later pulls post nothing until it
    // is set again.
    if (pulled > float(kPullToReviews) && isShow_) {
        isShow_ = false;
        NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("commonAction"));
    }
}

void GeneralProductView::updateStripMasks(UIScrollView *strip, bool animated)
{
    const int tag = strip->tag();
    // The masks are found by the strip's tag plus 1 (left) and plus 2 (right), searched from this
    // view.
    QPointer<UIView> left = viewWithTag(tag + 1);
    QPointer<UIView> right = viewWithTag(tag + 2);
    const double contentWidth = strip->contentSize().width();
    const double width = strip->frame().width();
    const double x = strip->contentOffset().x();
    double leftAlpha = 0;
    double rightAlpha = 0;
    // A strip that can't scroll hides both masks. For example, with a content width of 550 and a
    // width of 500: x 0 shows only the right mask, x 20 shows both, and x 50 shows only the left.
    if (contentWidth > width) {
        leftAlpha = x <= 0 ? 0 : 1;
        rightAlpha = x <= 0 ? 1 : (x >= contentWidth - width ? 0 : 1);
    }
    // The flag is ignored; the change is always animated.
    Q_UNUSED(animated);
    UIView::animate(kBodyHeaderAnimation, [left, right, leftAlpha, rightAlpha] {
        if (left)
            left->setAlpha(leftAlpha);
        if (right)
            right->setAlpha(rightAlpha);
    });
}

QSizeF GeneralProductView::getTextSizeWithText(const QString &text, const QFont &font, const QSizeF &size)
{
    // Word-wrapped layout within the given width and height limits, giving the size the text
    // takes.
    return PXTextMeasure::layout(text, font, size.width(), NSLineBreakMode::ByWordWrapping, 0, size.height()).size;
}
