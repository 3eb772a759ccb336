#include "Classes/Home/PXHomeVC.h"

#include "PXEngine/Utilities/Utilities.h"

#include "Classes/Home/PXCmsService.h"
#include "Classes/Home/PXComponentView/PXComponentViewManager.h"
#include "Classes/Home/PXNavSegmentedView.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXMessageCenter.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarAction.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"
#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIGeometry.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UIScrollView.h"

#include <QRegularExpression>

namespace {

const QColor kTitleBarColor(50, 50, 50);
const QColor kAccentRed(255, 70, 60);

void styleTitleBar(UIView *bar)
{
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar->setBackgroundColor(kTitleBarColor);
    CALayer *layer = bar->layer();
    layer->setShadowColor(Qt::black);
    layer->setShadowOffset(QSizeF(0, 3));
    layer->setShadowOpacity(0.5);
    layer->setShadowRadius(3);
}

// The "LIKE" match of a tab link: the given link is the pattern, "*" any run of characters,
// "?" one character, everything else literal; the whole text must match, case-sensitively.
bool likeMatch(const QString &text, const QString &pattern)
{
    QString rx;
    rx.reserve(pattern.size() * 2 + 4);
    for (QChar c : pattern) {
        if (c == QLatin1Char('*'))
            rx += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(text).hasMatch();
}

QList<PXJson> tabItemsOf(const PXJson &navComponent)
{
    const PXJson value = navComponent["content"]["value"];
    return value.isArray() ? value.elements() : QList<PXJson>();
}

} // namespace

PXHomeVC::PXHomeVC() = default;

PXHomeVC::~PXHomeVC()
{
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    if (cmsService_)
        cmsService_->releaseService();
}

void PXHomeVC::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = view();
    const QRectF bounds = root->bounds();
    root->setBackgroundColor(Qt::white);

    navToolsView_ = new UIView(QRectF(0, 0, bounds.width(), 44));
    styleTitleBar(navToolsView_);
    root->addSubview(navToolsView_);
    configSearchView();

    contentView_ = new UIScrollView(QRectF(0, 44, bounds.width(), bounds.height() - 44));
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    contentView_->setBackgroundColor(Qt::white);
    contentView_->setAlwaysBounceVertical(true);
    root->addSubview(contentView_);

    refreshControl_ = new UIRefreshControl();
    refreshControl_->setTintColor(kAccentRed);
    refreshControl_->addTarget(
        this, [this](UIControl *, UIEvent *) { reloadData(); }, UIControlEventValueChanged);
    contentView_->addSubview(refreshControl_);

    currentPageId_ = QStringLiteral("0");
    PXLoadingView::showFromView(root);
    reloadData();
    root->bringSubviewToFront(navToolsView_);

    NSNotificationCenter::defaultCenter()->addObserver(
        this, QStringLiteral("addPXReaderAd"), [this](const NSNotification &) { addReaderAd(); });
}

void PXHomeVC::configSearchView()
{
    auto *box = new UIView(QRectF(10, 7, 245, 30));
    box->setBackgroundColor(QColor(237, 237, 237));
    // Rounded without clipping its content: the icon, the word and the button lie clear of the
    // corners, and a rounded clip costs its children a clip path on every paint. The bar is
    // painted on every frame of a page scroll: Qt lets the changed area of the scrolled floors
    // reach past the page's clip, up over the bar.
    box->layer()->setCornerRadius(3);
    navToolsView_->addSubview(box);

    auto *icon = new UIImageView(QRectF(4, 0, 30, 30));
    icon->setImage(UIImage::imageNamed(QStringLiteral("search_icon_normal.png")));
    box->addSubview(icon);

    auto *label = new UILabel(QRectF(34, 0, 100, 30));
    label->setText(QStringLiteral("搜索"));
    label->setTextColor(QColor(150, 150, 150));
    label->setFont(UIFont::systemFontOfSize(14));
    label->setBackgroundColor(Qt::transparent);
    box->addSubview(label);

    searchButton_ = new UIButton(QRectF(0, 0, 245, 30));
    searchButton_->addTarget(
        this, [this](UIControl *, UIEvent *) { searchButtonPressed(); }, UIControlEventTouchUpInside);
    box->addSubview(searchButton_);
}

void PXHomeVC::searchButtonPressed()
{
    PXUIUtils::selectToolBarIndex(ToolBarActionSearch, false, false);
    UserOperateLog::AddUserOperate(1002, 9003);
}

void PXHomeVC::reloadData()
{
    requestDataWithPage(currentPageId_);
}

void PXHomeVC::requestDataWithPage(const QString &pageId)
{
    if (!cmsService_)
        cmsService_ = std::make_shared<PXCmsService>(this, &PXHomeVC::DataDidLoad);
    requesting_ = true;
    cmsService_->listCmsInfo(pageId);
}

void PXHomeVC::DataDidLoad(const PXModelPtr &model)
{
    if (refreshControl_)
        refreshControl_->endRefreshing();
    requesting_ = false;
    showAnswer(model);
    NSNotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(kPXHomePageAnsweredNotification));
}

void PXHomeVC::showAnswer(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    PXLoadingView::closeFromView(contentView_);

    // An answer that is no page (an array root), or a page none of whose components makes a
    // floor, fails like an error answer: filing it would leave a blank page with nothing to tap.
    if (!model || model->hasError() || !model->dictOriginalData().isObject()
        || !PXComponentViewManager::defaultManager()->makesAnyFloor(model->dictOriginalData()["ret"])) {
        if (!cmsDataDict_.isEmpty()) {
            PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(), 2.0);
        } else {
            // Nothing to show yet: the no-network or server-busy face over the page, its tap asks
            // again. It lies on the screen's own view, where neither the floors' rebuild nor
            // leaving the screen takes it down; the title bar with the search box and the reader
            // advertisement stay on top of it, usable.
            pxShowLoadFailureFace(view(), this, [this] { reloadData(); });
            if (navToolsView_)
                view()->bringSubviewToFront(navToolsView_);
            if (readerAdButton_)
                view()->bringSubviewToFront(readerAdButton_);
            if (navSegmentedView_)
                navSegmentedView_->setHidden(true);
        }
        return;
    }

    if (navSegmentedView_)
        navSegmentedView_->setHidden(false);
    const QString pageId = PXFunction::valueForKeyOfRequestBody(QStringLiteral("pageid"), model->originalURL());
    // An answer that names no page cannot be filed; it is shown nowhere.
    if (!pageId.isEmpty())
        cmsDataDict_.insert(pageId, model->dictOriginalData());
    reloadContentViewScrollToTop(true);

    if (!pageId.isEmpty() && PXJson::fromString(pageId).integerValue() == 0) {
        configNavSegmentedView();
        if (PXUIUtils::isLogin()) {
            if (unreadCountRequester_)
                unreadCountRequester_(1.0);
            else
                PXMessageCenter::sharedCenter()->refreshCMSUnreadCountAfterDelay(1.0);
        }
    }
}

void PXHomeVC::clearContentview()
{
    if (!contentView_)
        return;
    const QList<UIView *> subviews = contentView_->subviews();
    for (UIView *v : subviews) {
        if (v == refreshControl_.data())
            continue;
        v->removeFromSuperview();
        v->deleteLater();
    }
}

void PXHomeVC::reloadContentViewScrollToTop(bool scrollToTop)
{
    if (!contentView_)
        return;
    PXLoadingView::closeFromView(view());
    clearContentview();
    if (scrollToTop)
        contentView_->setContentOffset(QPointF(0, 0), false);
    PXComponentViewManager::defaultManager()->stackFloors(contentView_, cmsDataDict_.value(currentPageId_)["ret"]);
}

QColor PXHomeVC::getBackgroundColorFromPageName(const QString &pageName)
{
    return PXComponentViewManager::backgroundColorForComponent(
        PXJson::object({{"page_name", PXJson::fromString(pageName)}}));
}

UIView *PXHomeVC::makeTabItem(const PXJson &item)
{
    auto *itemView = new UIView(QRectF());
    itemView->setBackgroundColor(Qt::transparent);

    auto *icon = new UIImageView(QRectF(7, 13, 17, 17));
    setImageWithUrl(icon, Utilities::stringFromJsonValue(item["img_url_off"]), this, false);
    setHighlightedImageWithUrl(icon, Utilities::stringFromJsonValue(item["img_url_on"]), this, false);
    itemView->addSubview(icon);

    auto *label = new UILabel(QRectF(27, 0, 0, 44));
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(Qt::white);
    label->setHighlightedTextColor(kAccentRed);
    label->setBackgroundColor(Qt::transparent);
    label->setText(Utilities::stringFromJsonValue(item["show_word"]));
    label->sizeToFit();
    label->setFrame(QRectF(27, 0, label->frame().width(), 44));
    itemView->addSubview(label);

    itemView->setFrame(QRectF(0, 0, label->frame().right() + 7, 44));
    return itemView;
}

void PXHomeVC::configNavSegmentedView()
{
    const PXJson ret = cmsDataDict_.value(QStringLiteral("0"))["ret"];
    for (const PXJson &component : ret.elements()) {
        if (component["component_id"].integerValue() == 156 && !component["component_id"].isNil()) {
            navComponentDict_ = component;
            break;
        }
    }
    // The tabs are built once; later answers only change the links tab changes read.
    if (navSegmentedView_ || !navToolsView_)
        return;

    QList<UIView *> items;
    for (const PXJson &item : tabItemsOf(navComponentDict_))
        items.append(makeTabItem(item));
    navSegmentedView_ = new PXNavSegmentedView(items);
    const QSizeF size = navSegmentedView_->frame().size();
    navSegmentedView_->setFrame(
        QRectF(navToolsView_->bounds().width() - 22 - size.width(), 0, size.width(), size.height()));
    navSegmentedView_->setTag(kNavSegmentedViewTag);
    navToolsView_->addSubview(navSegmentedView_);
    navSegmentedView_->addTarget(
        this,
        [this](UIControl *sender, UIEvent *) {
            navSegmentedViewValueChanged(qobject_cast<PXNavSegmentedView *>(sender));
        },
        UIControlEventValueChanged);
}

void PXHomeVC::navSegmentedViewValueChanged(PXNavSegmentedView *sender)
{
    UserOperateLog::AddUserOperate(1002, 9001);
    const QList<PXJson> items = tabItemsOf(navComponentDict_);
    const quint64 index = sender ? sender->selectedSegmentIndex() : 0;
    // A later answer may list fewer tabs than the control shows: such a tab leaves the page.
    const QString link = index < quint64(items.size()) ? Utilities::stringFromJsonValue(items.at(qsizetype(index))["link_url"]) : QString();
    if (link.startsWith(QLatin1String("guan://"))) {
        const QString pageId = PXFunction::getProperty(QStringLiteral("page_id"), link);
        // A channel link without a page id would leave nothing to file its answer under.
        if (!pageId.isEmpty())
            currentPageId_ = pageId;
    } else if (link.startsWith(QLatin1String("index://"))) {
        currentPageId_ = QStringLiteral("0");
    }
    if (cmsDataDict_.contains(currentPageId_))
        reloadContentViewScrollToTop(true);
    else
        reloadData();
}

void PXHomeVC::selectGuanPage(const QString &linkUrl)
{
    if (!navSegmentedView_)
        return;
    const QList<PXJson> items = tabItemsOf(navComponentDict_);
    PXJson lastMatch;
    for (const PXJson &item : items) {
        // A tab without a link matches nothing, not even "*".
        const QString tabLink = Utilities::stringFromJsonValue(item["link_url"]);
        if (!tabLink.isNull() && likeMatch(tabLink, linkUrl))
            lastMatch = item;
    }
    if (lastMatch.isAbsent())
        return;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i) == lastMatch) {
            navSegmentedView_->setSelectedSegmentIndex(quint64(i));
            return;
        }
    }
}

void PXHomeVC::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Only a page already filed is rebuilt: before the first answer the loading state stays up
    // until it comes, and after a failed one its face stays.
    if (cmsDataDict_.contains(currentPageId_) && !requesting_)
        PXLoadingView::showFromView(view());
    appearing_ = true;
    // A screen left before the rebuild runs stays empty: its floors come back on its return.
    dispatch_after(1, this, [this] {
        if (appearing_ && cmsDataDict_.contains(currentPageId_))
            reloadContentViewScrollToTop(false);
    });
}

void PXHomeVC::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    appearing_ = false;
    clearContentview();
}

void PXHomeVC::addReaderAd()
{
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    if (user->umtraceSwitch() != QLatin1String("1"))
        return;
    // The configuration answer that posts the broadcast comes at launch and on every return to
    // the foreground: the one button stays, later broadcasts find it.
    if (readerAdButton_)
        return;
    const QRectF b = view()->bounds();
    auto *ad = new UIButton(QRectF(b.width() - 310, b.height() - 110, 320, 75));
    ad->setImage(UIImage::imageNamed(QStringLiteral("inner_ad")));
    ad->addTarget(
        this, [this](UIControl *, UIEvent *) { jumpToZOVidodaZO(); }, UIControlEventTouchUpInside);
    view()->addSubview(ad);
    readerAdButton_ = ad;
}

void PXHomeVC::jumpToZOVidodaZO()
{
    PXUIUtils::actionForLinkURL(QStringLiteral("pxreader://"));
}
