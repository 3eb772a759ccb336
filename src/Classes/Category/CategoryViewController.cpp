/*
 * Builds the category tab and keeps its two halves in step: a circular strip of first-level
 * categories on top, a pager with one page per category below, a pointer row between them, and two
 * arrow buttons that move the strip's selection by one. The first-level tree comes from a lazily
 * created service and is stored in category1st_. showTree puts the tree into the strip and pager
 * only after viewDidLoad has built them. A strip tap scrolls the pager, and a pager change marks a
 * strip button, so each side drives the other through the delegate calls. The view can be dropped
 * while off screen and is rebuilt from the stored tree.
 */
#include "Classes/Category/CategoryViewController.h"

#include "Classes/Category/CustomTableView.h"
#include "Classes/Category/PXCategoryService.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/UIFactory/UIFactory.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"

namespace {
// The pointer row under the strip: the pointer image between two white bands.
const QRectF kCategoryPointerFrame(445, 50, 60, 10);
const QRectF kCategoryPointerLeftBand(0, 50, 445, 10);
const QRectF kCategoryPointerRightBand(505, 50, 445, 10);
// The side arrows: button frame, then the arrow's frame inside it.
const QRectF kCategoryLeftButton(0, 0, 23, 60);
const QRectF kCategoryLeftArrow(7, 22, 16, 16);
const QRectF kCategoryRightButton(927, 0, 23, 60);
const QRectF kCategoryRightArrow(0, 22, 16, 16);
constexpr int kCategoryNoNetworkCode = -2;
constexpr PXLoadingViewType kCategoryNoNetworkFace = 3;
constexpr PXLoadingViewType kCategoryServerBusyFace = 4;
} // namespace

const QRectF &CategoryViewController::pageFrame()
{
    static const QRectF frame(0, 0, 765, 245);
    return frame;
}

CategoryViewController::CategoryViewController(QObject *parent) : UIViewController(parent) {}

// The service's callback is bound to this controller, so the service is released before the
// controller is gone.
CategoryViewController::~CategoryViewController()
{
    if (category1stService_)
        category1stService_->releaseService();
}

// The pager fills the screen below the strip, less fixed margins; on a 1024×768 screen this is (0,
// 40, 950, 718).
QRectF CategoryViewController::pagerFrame() const
{
    const QSizeF screen = PXFunction::pxIPadScreenSize();
    return QRectF(0, kPagerTop, screen.width() - kPagerWidthCut, screen.height() - kPagerHeightCut);
}

void CategoryViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = view();
    root->setBackgroundColor(Qt::white);

    lowerTableView_ = new PXPageScrollView(pagerFrame());
    lowerTableView_->setDelegate(this);
    lowerTableView_->setDataSource(this);
    lowerTableView_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    lowerTableView_->setBackgroundColor(Qt::white);
    lowerTableView_->scrollView()->setClipsToBounds(false);
    lowerTableView_->setZoomEnabled(false);
    lowerTableView_->setPageCtrlEnabled(false);
    lowerTableView_->setCircleEnabled(true);
    // Sharp screens keep the neighbours of the current page; others only the current page.
    const bool sharp = UIScreen::mainScreen()->scale() > 1;
    lowerTableView_->setIngoreMemory(sharp);
    lowerTableView_->setLoadingStyle(sharp ? 0 : 1);
    root->addSubview(lowerTableView_);

    upperTableView_ = new MenuHrizontal(QRectF(0, 0, kStripWidth, kStripHeight));
    upperTableView_->setBackgroundColor(Qt::white);
    upperTableView_->setTheDelegate(this);
    root->addSubview(upperTableView_);

    addPointerRow();
    addSideButtons();

    // A tree already held (from an earlier view, or from setCategory1st) is shown at once without
    // a new request.
    if (category1st_)
        showTree();
    else
        request1stCat();
}

void CategoryViewController::addPointerRow()
{
    auto *pointer = new UIImageView(kCategoryPointerFrame);
    pointer->setImage(UIImage::imageNamed(QStringLiteral("category_indicator")).resizableImage(UIEdgeInsetsMake(0, 10, 10, 0)));
    view()->addSubview(pointer);
    // The two white bands cover the pointer row on either side of the 60-point pointer; 445 + 60 +
    // 445 spans the 950-point strip.
    for (const QRectF &band : {kCategoryPointerLeftBand, kCategoryPointerRightBand}) {
        auto *white = new UIView(band);
        white->setBackgroundColor(Qt::white);
        view()->addSubview(white);
    }
}

void CategoryViewController::addSideButtons()
{
    struct Side {
        int tag;
        QRectF frame;
        QRectF arrow;
        const char *image;
    };
    for (const Side &side : {Side{kLeftButtonTag, kCategoryLeftButton, kCategoryLeftArrow, "arrow_sort_left"},
                             Side{kRightButtonTag, kCategoryRightButton, kCategoryRightArrow, "arrow_sort_right"}}) {
        UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(side.frame);
        button->setTag(side.tag);
        button->setBackgroundColor(Qt::white);
        button->layer()->setBorderWidth(0.5);
        button->layer()->setBorderColor(Qt::transparent);
        auto *arrow = new UIImageView(side.arrow);
        arrow->setImage(UIImage::imageNamed(QString::fromLatin1(side.image)));
        arrow->setUserInteractionEnabled(false);
        button->addSubview(arrow);
        const int tag = side.tag;
        // The tag is copied into the lambda, so each button reports its own side when pressed.
        button->addTarget(this, [this, tag](UIControl *, UIEvent *) { sidePressed(tag); }, UIControlEventTouchUpInside);
        view()->addSubview(button);
        (side.tag == kLeftButtonTag ? leftButton_ : rightButton_) = button;
    }
}

UIButton *CategoryViewController::sideButton(int tag) const
{
    // Any tag other than the two arrow tags gets null.
    return tag == kLeftButtonTag ? leftButton_.data() : tag == kRightButtonTag ? rightButton_.data() : nullptr;
}

void CategoryViewController::sidePressed(int tag)
{
    if (!upperTableView_)
        return;
    const qint64 step = tag == kLeftButtonTag ? -1 : 1;
    // clickButtonAtIndex ignores an index that names no button (nothing loaded, or an end).
    upperTableView_->clickButtonAtIndex(upperTableView_->indexItemSelected() + step);
}

void CategoryViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (lowerTableView_)
        lowerTableView_->setFrame(pagerFrame());
    // Every appearance logs the same operation and event codes.
    UserOperateLog::AddUserOperate(kLogOperate, kLogEvent);
}

void CategoryViewController::request1stCat()
{
    // The service is created once and kept, with its answer cache on; retries reuse it.
    if (!category1stService_) {
        category1stService_ = std::make_shared<PXCategoryService>(this, &CategoryViewController::Cat1stDidLoad);
        category1stService_->setNeedCache(true);
    }
    // The loading state needs the view, so a request made before the view exists shows none.
    if (isViewLoaded())
        PXLoadingView::showFromView(view());
    category1stService_->listCategory1st();
}

void CategoryViewController::Cat1stDidLoad(const PXModelPtr &model)
{
    if (isViewLoaded())
        PXLoadingView::closeFromView(view());
    // An answer of any other model type casts to null and is handled as a failed load.
    auto tree = std::dynamic_pointer_cast<PXCategory1st>(model);
    // A tree without a single first-level category leaves nothing to show: a failed load, not
    // a blank tab.
    const bool empty = tree && (!tree->show1st() || tree->show1st()->isEmpty());
    if (!model || model->hasError() || !tree || empty) {
        if (!isViewLoaded())
            return;
        // A good answer without categories has no message: the face alone says so.
        if (model && model->hasError())
            UIFactory::showErrorMsg(model->errorMsg(), view());
        // When a tree is already shown, a failed reload leaves it in place instead of covering it
        // with a failure face.
        if (category1st_)
            return;
        // Error code -2 picks the no-network face; every other failure picks the server-busy face.
        const PXLoadingViewType face = model && model->errorCode() == kCategoryNoNetworkCode ? kCategoryNoNetworkFace
                                                                                              : kCategoryServerBusyFace;
        // Tapping the face asks for the tree again through the same service.
        PXLoadingView::showView(view(), face, this, [this] { request1stCat(); });
        return;
    }
    // The tree is stored even while there is no view; viewDidLoad shows it later.
    category1st_ = tree;
    if (isViewLoaded())
        showTree();
}

void CategoryViewController::showTree()
{
    // dataCount_ is set before reloadPages, because the pager reads its page count from it.
    dataCount_ = category1st_ && category1st_->show1st() ? category1st_->show1st()->size() : 0;
    upperTableView_->setUpperDataArray(category1st_->show1st());
    lowerTableView_->reloadPages();
    // Tapping the first strip button also scrolls the pager to page 0 through
    // didMenuHrizontalClickedButtonAtIndex.
    if (dataCount_ > 0)
        upperTableView_->clickButtonAtIndex(0);
}

void CategoryViewController::resetView()
{
    if (dataCount_ > 0 && upperTableView_)
        upperTableView_->clickButtonAtIndex(0);
}

void CategoryViewController::didMenuHrizontalClickedButtonAtIndex(qint64 index)
{
    // Strip indices can run past the page count, so they are folded back: with 5 categories, index
    // 7 goes to page 2. With no data the index passes through unchanged.
    if (lowerTableView_)
        lowerTableView_->scrollToPageIndex(dataCount_ > 0 ? index % dataCount_ : index, true);
}

qint64 CategoryViewController::numberOfPagesInPageScrollView(PXPageScrollView *)
{
    return dataCount_;
}

UIView *CategoryViewController::pageScrollView(PXPageScrollView *, qint64 pageIndex)
{
    // Returns no page for a missing tree or an index outside 0 to dataCount_ - 1.
    if (!category1st_ || pageIndex < 0 || pageIndex >= dataCount_)
        return nullptr;
    auto *page = new CustomTableView(pageFrame());
    page->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    page->setCategory1st(category1st_);
    page->setMainIndex(quint64(pageIndex));
    // The page gets the whole tree and its index, plus that category's groups.
    page->setCatagory2ndArray(category1st_->show1st()->at(qsizetype(pageIndex))->group());
    return page;
}

void CategoryViewController::pxPageScrollViewDidChangeToPageIndex(PXPageScrollView *, qint64 pageIndex)
{
    // The page index is offset by dataCount_: page 2 of 5 marks strip button 7, which the modulo
    // above maps back to page 2.
    if (upperTableView_)
        upperTableView_->changeButtonStateAtIndex(pageIndex + dataCount_, 0);
}

void CategoryViewController::pxViewContentShouldRemoveWhenDismiss()
{
    // The view is kept while it is in a window; only a detached or off-screen view is dropped.
    if (!isViewLoaded() || view()->window())
        return;
    UIView *v = view();
    // Clearing the view makes isViewLoaded false, so the next use runs viewDidLoad again and shows
    // the stored tree.
    setView(nullptr);
    if (v->superview())
        v->removeFromSuperview();   // detached and without a controller: deleted
}
