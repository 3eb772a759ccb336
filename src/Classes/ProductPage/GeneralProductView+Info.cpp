// The information rows of the product body: the product-details row (the HTML description,
// loaded once and kept for later taps), the variant entrance with the chosen values, the book
// description blocks with the three online rows, and the author's other works. Each row is a
// section whose drawn parts are made when it first comes near the visible part of the page.

#include "Classes/ProductPage/GeneralProductView.h"

#include "Classes/ProductPage/DetailWebView.h"
#include "Classes/ProductPage/Model/ProductSideModels.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "Classes/ProductPage/ProductRowControl.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIView+Categories.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXSheetView/PXSheetView.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

#include <cmath>

namespace {
// Page number sent to the operation log with every online-row event.
constexpr int kInfoLogPage = 1010;
constexpr double kInfoEntranceHeight = 50;
constexpr double kInfoRowHeight = 45;
constexpr double kInfoLabelFontSize = 17;
constexpr double kInfoRowFontSize = 14;
constexpr double kInfoMoreWorkAnimation = 0.25;
constexpr double kInfoValueGap = 10;

struct InfoDescBlock {
    const char *path;
    const char *title;
};
// Array order is stacking order; a block whose text trims to nothing is skipped.
const InfoDescBlock kInfoDescBlocks[] = {{"product_desc.content", "内容简介"},
                                         {"product_desc.catalog", "目录"},
                                         {"product_desc.abstract", "编辑推荐"},
                                         {"product_desc.authorintro", "作者"}};
struct InfoOnlineRow {
    const char *path;
    const char *title;
    int event;
};
// The third field is the event number logged when the row is tapped.
const InfoOnlineRow kInfoOnlineRows[] = {{"product_desc.beautiful_image", "书摘与插画", 9060},
                                         {"product_desc.extract", "在线试读", 9061},
                                         {"product_desc.mediafeeback", "媒体评论", 9062}};

// The text at the path, trimmed of white space and line breaks; "" when that leaves no valid text.
QString infoTrimmedText(const PXJson &info, const char *path)
{
    const PXJson value = productValue(info, QString::fromLatin1(path));
    // Values that are not strings give empty text.
    if (!value.isString())
        return QString();
    const QString trimmed = value.toString().trimmed();
    // Validity is checked on the trimmed text, so text that is only white space gives "".
    return PXFunction::checkStringValid(PXJson::fromString(trimmed)) ? trimmed : QString();
}

// The arrow at the right end of a row, vertically centred.
QRectF infoArrowFrame(double width, double height)
{
    // Example: width 768 and height 50 give (751, 18.5, 7, 13).
    return QRectF(width - 17, (height - 13) / 2, 7, 13);
}

double infoTextWidth(const QString &text, const QSizeF &within)
{
    // Rounded up so the measured text is not clipped.
    return std::ceil(GeneralProductView::getTextSizeWithText(text, UIFont::systemFontOfSize(kInfoLabelFontSize), within).width());
}
} // namespace

// ---- the product-details row ----

void GeneralProductView::addProductDetailsEntrance()
{
    const double width = frame().width();
    auto *row = new ProductRowControl(QRectF(0, 0, width, kInfoEntranceHeight));
    row->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    row->addTarget(this, [this](UIControl *, UIEvent *) { productDetailsEntranceAction(); }, UIControlEventTouchUpInside);
    // Stacked at once at its final height so the layout is right before anything is drawn; the
    // sheet is built later, when makeWhenNear runs the block.
    stack(row);
    QPointer<UIView> made = row;
    makeWhenNear(row, 0, [made, width] {
        auto *sheet = new PXSheetView(made->bounds());
        sheet->addImage(QRectF(10, 15, 20, 20), UIImage::imageNamed(QStringLiteral("product_commodity_detail_icon.png")));
        sheet->addText(QRectF(40, 10, 100, 30), QStringLiteral("商品详情"), kInfoLabelFontSize, productGrey(50));
        sheet->addText(QRectF(width - 60, 10, 40, 30), QStringLiteral("查看"), kInfoLabelFontSize, productGrey(100));
        sheet->addImage(infoArrowFrame(width, kInfoEntranceHeight), UIImage::imageNamed(QStringLiteral("arrow_right.png")));
        made->addSubview(sheet);
    });
}

void GeneralProductView::productDetailsEntranceAction()
{
    // Cached HTML opens the overlay without a new request.
    if (!detailHtmlString_.isEmpty()) {
        auto *overlay = new DetailWebView(detailHtmlString_, productText(infoDic_, QStringLiteral("product_info_new.product_name")));
        overlay->showTheView();
        // If showTheView did not attach the overlay to a superview, nothing holds it, so it is
        // deleted here.
        if (!overlay->superview())
            delete overlay;
        return;
    }
    loadProductDetail();
}

void GeneralProductView::loadProductDetail()
{
    const QString idPath = QStringLiteral("product_info_new.product_id");
    const QString categoryPath = QStringLiteral("product_info_new.category_id");
    // Without a valid id and category no request is sent and no loading view is shown.
    if (!productValidText(infoDic_, idPath) || !productValidText(infoDic_, categoryPath))
        return;
    // A running request is cancelled and the object reused, keeping the callback bound at
    // creation.
    if (detailService_)
        detailService_->cancelService();
    else
        detailService_ = std::make_shared<PXProductService>(this, &GeneralProductView::overLoadProductDetail);
    PXLoadingView::showFromView(this);
    detailService_->getProductContenthtml(productText(infoDic_, idPath), productText(infoDic_, categoryPath));
}

void GeneralProductView::overLoadProductDetail(const PXModelPtr &answer)
{
    PXLoadingView::closeFromView(this);
    auto html = std::dynamic_pointer_cast<ProductContenthtml>(answer);
    // A missing, failed, wrong-type or invalid answer shows the no-description notice over the
    // body; the cache stays empty, so the next tap asks again.
    if (!html || html->hasError() || !PXFunction::checkStringValid(PXJson::fromString(html->html()))) {
        DetailWebView::showNoDescriptionOver(this);
        return;
    }
    detailHtmlString_ = html->html();
    // The words may stand over the body or, put there by the tool bar's road, over the page.
    ProductViewCtrlor *owner = productCtr_.data();
    DetailWebView::clearNoDescriptionUnder(owner ? owner->view() : this);
    // On this second call the cache is filled, so the overlay opens.
    productDetailsEntranceAction();
}

// ---- the variant entrance ----

void GeneralProductView::addColorAndSizeEntranceView()
{
    const double width = frame().width();
    auto *row = new ProductRowControl(QRectF(0, 0, width, kInfoEntranceHeight));
    row->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    row->addTarget(this, [this](UIControl *, UIEvent *) { colorAndSizeEntranceAction(); }, UIControlEventTouchUpInside);
    stack(row);
    // Values are read once, when the row is built; a later variant change shows only in a rebuilt
    // row.
    QString colour, size;
    if (ProductViewCtrlor *owner = productCtr_.data()) {
        colour = owner->colorAndSizeDict().value(QStringLiteral("colorvalue")).toString();
        size = owner->colorAndSizeDict().value(QStringLiteral("sizevalue")).toString();
    }
    QPointer<UIView> made = row;
    makeWhenNear(row, 0, [made, width, colour, size] {
        auto *sheet = new PXSheetView(made->bounds());
        sheet->addImage(QRectF(10, 15, 20, 20), UIImage::imageNamed(QStringLiteral("product_colorsize_icon_normal.png")));
        if (colour.isEmpty() && size.isEmpty()) {
            sheet->addText(QRectF(40, 10, 100, 30), QStringLiteral("颜色/尺码"), kInfoLabelFontSize, productGrey(50));
        } else {
            // Layout example: a colour 40 wide ends at x = 130; the size label then starts at 140,
            // and the size value starts 10 after the label's width.
            double x = 30; // the right edge of the icon
            if (!colour.isEmpty()) {
                sheet->addText(QRectF(40, 10, 40, 30), QStringLiteral("颜色"), kInfoLabelFontSize, productGrey(50));
                // The colour may take up to 450 when alone but only 250 when it shares the row
                // with a size.
                const double w = infoTextWidth(colour, size.isEmpty() ? QSizeF(450, 30) : QSizeF(250, 30));
                sheet->addText(QRectF(90, 0, w, kInfoEntranceHeight), colour, kInfoLabelFontSize, productRed());
                x = 90 + w;
            }
            if (!size.isEmpty()) {
                const bool both = !colour.isEmpty();
                // The size label and value get 150 and 170 when a colour precedes them, and 100
                // and 400 when they are alone.
                const double lw = infoTextWidth(QStringLiteral("尺码"), both ? QSizeF(150, 30) : QSizeF(100, 30));
                sheet->addText(QRectF(x + kInfoValueGap, 0, lw, kInfoEntranceHeight), QStringLiteral("尺码"), kInfoLabelFontSize, productGrey(50));
                x += kInfoValueGap + lw;
                const double vw = infoTextWidth(size, both ? QSizeF(170, 30) : QSizeF(400, 30));
                sheet->addText(QRectF(x + kInfoValueGap, 0, vw, kInfoEntranceHeight), size, kInfoLabelFontSize, productRed());
            }
        }
        sheet->addText(QRectF(width - 60, 10, 40, 30), QStringLiteral("查看"), kInfoLabelFontSize, productGrey(100));
        sheet->addImage(infoArrowFrame(width, kInfoEntranceHeight), UIImage::imageNamed(QStringLiteral("arrow_right.png")));
        made->addSubview(sheet);
    });
}

void GeneralProductView::colorAndSizeEntranceAction()
{
    QVariantMap data;
    // "from" is added only together with the quantity.
    if (numberSelView_ && numberSelView_->tfNum()) {
        data.insert(QStringLiteral("SelectedNumber"), numberSelView_->tfNum()->text());
        data.insert(QStringLiteral("from"), QStringLiteral("selectcolorsize"));
    }
    report(ActionChooseVariant, data);
}

// ---- the book description and the online rows ----

void GeneralProductView::addBookDescView()
{
    // Only products flagged 1 as publications get description blocks and online rows.
    if (productValue(infoDic_, QStringLiteral("product_info_new.is_pub_product")).intValue() != 1)
        return;
    for (const InfoDescBlock &block : kInfoDescBlocks) {
        const QString text = infoTrimmedText(infoDic_, block.path);
        if (!text.isEmpty())
            appendDescByTitle(QString::fromUtf8(block.title), text);
    }
    // Online rows follow the blocks, even when no block was shown.
    addH5View();
}

BookDescView *GeneralProductView::appendDescByTitle(const QString &title, const QString &desc)
{
    // Made at the initial height; later height changes reach this view through the delegate.
    auto *block = new BookDescView(QRectF(0, 0, frame().width(), BookDescView::kInitHeight));
    block->setDelegate(this);
    block->setDescTitle(title);
    block->setDescString(desc);
    stack(block);
    return block;
}

void GeneralProductView::appendDescByTitle(const QString &title, const QString &desc, const QString &htmlData)
{
    // The HTML is set after the block has been stacked.
    appendDescByTitle(title, desc)->setDescHtml(htmlData);
}

void GeneralProductView::appendWebViewDescByTitle(const QString &, const QString &)
{
}

void GeneralProductView::addDescWebView()
{
}

void GeneralProductView::BookDescViewDidChangeFrame(BookDescView *)
{
    // Any block's frame change re-lays all the sections, so those below follow it.
    refreshElementsPositions(false);
}

void GeneralProductView::addH5View()
{
    for (const InfoOnlineRow &row : kInfoOnlineRows) {
        const QString html = infoTrimmedText(infoDic_, row.path);
        if (html.isEmpty())
            continue;
        // The event and the HTML are copied into each row's action, one pair per row.
        const int event = row.event;
        stack(indecatorViewWithTitle(QString::fromUtf8(row.title), [this, event, html] { gotoH5(event, html); }));
    }
}

UIView *GeneralProductView::indecatorViewWithTitle(const QString &title, std::function<void()> action)
{
    const double width = frame().width();
    auto *row = new ProductRowControl(QRectF(0, 0, width, kInfoRowHeight));
    row->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    row->setClipsToBounds(true);
    // The action is moved into the target, so the row owns it.
    row->addTarget(this, [action = std::move(action)](UIControl *, UIEvent *) { action(); }, UIControlEventTouchUpInside);
    QPointer<UIView> made = row;
    makeWhenNear(row, 0, [made, width, title] {
        auto *sheet = new PXSheetView(made->bounds());
        sheet->addText(QRectF(10, 0, 480, kInfoRowHeight), title, kInfoRowFontSize, productGrey(50));
        sheet->addImage(QRectF(width - 17, 16, 7, 13), UIImage::imageNamed(QStringLiteral("arrow_right.png")));
        made->addSubview(sheet);
    });
    return row;
}

void GeneralProductView::gotoH5(int event, const QString &html)
{
    // Logged before the report is sent.
    UserOperateLog::AddUserOperate(kInfoLogPage, event);
    QVariantMap data{{QStringLiteral("infoDict"), QVariant::fromValue(infoDic_)}, {QStringLiteral("html"), html}};
    if (numberSelView_ && numberSelView_->tfNum())
        data.insert(QStringLiteral("SelectedNumber"), numberSelView_->tfNum()->text());
    report(ActionOnlineRow, data);
}

// ---- the author's other works ----

void GeneralProductView::addMoreWorkView()
{
    const PXJson authors = productValue(infoDic_, QStringLiteral("product_info_new.publish_info.author_arr"));
    // No authors, no section.
    if (!authors.isArray() || authors.count() == 0)
        return;
    const double width = frame().width();
    // The section clips to one row; the author rows drawn below stay hidden until moreWorkAction
    // makes it taller.
    auto *section = new UIView(QRectF(0, 0, width, kInfoRowHeight));
    section->setTag(TagMoreWork);
    section->setClipsToBounds(true);
    section->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    auto *head = new ProductRowControl(QRectF(0, 0, width, kInfoRowHeight));
    head->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    head->addTarget(this, [this](UIControl *, UIEvent *) { moreWorkAction(); }, UIControlEventTouchUpInside);
    section->addSubview(head);
    stack(section);
    QPointer<UIView> made = section;
    // The sheet covers the header plus one row per author: 3 authors give 180, with rows at y 45,
    // 90 and 135.
    makeWhenNear(section, 0, [this, made, width, authors] {
        auto *sheet = new PXSheetView(QRectF(0, 0, width, kInfoRowHeight * double(authors.count() + 1)));
        // The sheet lies above the author rows and takes no touches, so taps reach the rows
        // beneath it.
        sheet->setUserInteractionEnabled(false);
        sheet->addText(QRectF(10, 0, 480, kInfoRowHeight), QStringLiteral("查看该作者的其他作品"), kInfoRowFontSize, productGrey(50));
        qsizetype i = 0;
        for (const PXJson &author : authors.elements()) {
            const QString name = productTextOf(author);
            const double y = kInfoRowHeight * double(++i);
            auto *row = new ProductRowControl(QRectF(0, y, width, kInfoRowHeight));
            row->addTarget(this, [this, name](UIControl *, UIEvent *) { authorAction(name); }, UIControlEventTouchUpInside);
            made->addSubview(row);
            sheet->addText(QRectF(10, y, 480, kInfoRowHeight), name, kInfoRowFontSize, productGrey(50));
            sheet->addImage(QRectF(width - 17, y + 16, 7, 13), UIImage::imageNamed(QStringLiteral("arrow_right.png")));
            // A 1-point line at the top of each author row, inset 10 on each side.
            sheet->addFill(QRectF(10, y, width - 20, 1), productGrey(230));
        }
        made->addSubview(sheet);
        auto *arrow = new UIImageView(UIImage::imageNamed(QStringLiteral("arrow_right.png")));
        arrow->setFrame(QRectF(width - 17, 16, 7, 13));
        // Tagged so moreWorkAction can find the arrow and rotate it.
        arrow->setTag(TagMoreWorkArrow);
        made->addSubview(arrow);
    });
}

void GeneralProductView::moreWorkAction()
{
    const PXJson authors = productValue(infoDic_, QStringLiteral("product_info_new.publish_info.author_arr"));
    // With one author the tap opens that author at once, without expanding.
    if (authors.count() == 1) {
        authorAction(productTextOf(authors.at(0)));
        return;
    }
    UIView *section = contentView_->viewWithTag(TagMoreWork);
    if (!section)
        return;
    // mutex keeps the open state per section; each tap flips it.
    const bool open = !mutex(section);
    setMutex(section, open);
    QRectF target = section->frame();
    // Open height is one row per author plus the header: 3 authors give 180, closed gives 45.
    target.setHeight(open ? kInfoRowHeight * double(authors.count()) + kInfoRowHeight : kInfoRowHeight);
    QPointer<UIView> s = section;
    QPointer<UIView> arrow = section->viewWithTag(TagMoreWorkArrow);
    UIView::animate(kInfoMoreWorkAnimation, [s, arrow, target, open] {
        if (s)
            s->setFrame(target);
        if (arrow)
            arrow->setTransform(open ? QTransform().rotate(-90) : QTransform());
    });
    // The sections below jump to their places while the section grows or shrinks.
    refreshElementsPositions(false);
}

void GeneralProductView::authorAction(const QString &author)
{
    // The author's name is the whole payload of the report.
    report(ActionAuthor, author);
}
