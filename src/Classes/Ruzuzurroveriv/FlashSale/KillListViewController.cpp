/*
 * Runs the flash-kill screen: a title strip with one tab per CMS component, a countdown banner and
 * a product grid. viewDidLoad builds the views and sends the product request and the server-time
 * request. dataDidLoad keeps the CMS answer, builds the tabs on the first answer and fills
 * productArray_ from the chosen tab. timeStampDidLoad stores the server's offset from the device
 * clock and starts a one-second timer whose timerHandler redraws the banner. requests_ decides
 * which answers replace the grid and whether a next page may be asked; strpageid_, pageCount_ and
 * pageTab_ name what is shown.
 */
#include "Classes/Ruzuzurroveriv/FlashSale/KillListViewController.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/Ruzuzurroveriv/FlashSale/ListKillView.h"
#include "Classes/Ruzuzurroveriv/SalesScreenParts.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/foundation/PXClock.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

namespace {
const QString kKillPageSize = QStringLiteral("30");
const QColor kKillRed(255, 70, 60);
const QColor kKillGrey(100, 100, 100);
const QColor kKillTabGrey(150, 150, 150);
constexpr double kKillTitleHeight = 50;
constexpr double kKillTipHeight = 50;
constexpr double kKillTipWidth = 964;
constexpr double kKillTabGap = 40;
constexpr double kKillTabPadding = 20;
constexpr double kKillToastSeconds = 2.5;
constexpr int kKillTickMs = 1000;

// A wire text that is there: absent and JSON null ("(null)") count as missing.
bool killListHas(const QString &text)
{
    // Both the empty text and the literal "(null)" count as missing.
    return !text.isEmpty() && text != QLatin1String("(null)");
}

double killTabWidth(const QString &title)
{
    // A tab's width is its title measured at 14 points, capped at 1000.
    return qMin(1000.0, PXTextMeasure::widthOfText(title, UIFont::systemFontOfSize(14)));
}
} // namespace

KillListViewController::KillListViewController()
{
    cmsService_ = std::make_shared<PXCmsService>(this, &KillListViewController::dataDidLoad);
    timeStampService_ = std::make_shared<PXTimestampService>(this, &KillListViewController::timeStampDidLoad);
}

KillListViewController::~KillListViewController()
{
    // The timer is stopped so no tick redraws the banner during teardown.
    if (headerTimer_)
        headerTimer_->stop();
    // No answer may reach a screen that is gone.
    cmsService_->releaseService();
    timeStampService_->releaseService();
}

void KillListViewController::setStrpageid(const QString &pageId)
{
    // Only stores the id; the next product request uses it.
    strpageid_ = pageId;
}

void KillListViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = salesPrepareRoot(this);
    const double width = root->frame().width();
    const double height = root->frame().height();

    titleview_ = new UIView(QRectF(0, 0, width, kKillTitleHeight));
    salesApplyTitlePattern(titleview_);
    auto *title = new UILabel(QRectF(20, 10, 100, 30));
    title->setText(QStringLiteral("掌上绝杀"));
    title->setTextColor(Qt::white);
    title->setTextAlignment(NSTextAlignment::Left);
    title->setFont(UIFont::systemFontOfSize(19));
    title->setBackgroundColor(Qt::transparent);
    titleview_->addSubview(title);
    root->addSubview(titleview_);

    // The banner's line is 964 points wide, a little wider than the view, and centres its text
    // over that width.
    auto *strip = new UIView(QRectF(0, kKillTitleHeight, kKillTipWidth, kKillTipHeight));
    strip->setBackgroundColor(Qt::transparent);
    labelTip_ = new PXStyleLabel(QRectF(0, 15, kKillTipWidth, 30));
    labelTip_->setTextAlignment(1);
    strip->addSubview(labelTip_);
    root->addSubview(strip);

    const double top = kKillTitleHeight + kKillTipHeight;
    PXTileGridSpacing spacing;
    spacing.yOffset = 10;
    spacing.xBlank = 20;
    // The grid starts under the title strip and banner, 100 points down, and fills the rest of the
    // height.
    tablelistView_ = PXTilesView::makeProductGrid(QRectF(0, top, width, height - top), this, this, spacing);
    // Unlike the other product grids, a pressed flash-kill tile gets no dark cover.
    tablelistView_->setShadowEnabled(false);
    root->addSubview(tablelistView_);

    // Both requests are sent at once and may answer in either order. The banner waits for the
    // product answer, and a later time answer rebuilds tiles that are already shown.
    getProductInfo();
    getTimeStamp();
}

void KillListViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Back on screen: tiles work out their state anew from the kept answers.
    if (cmsInfo_ && tablelistView_)
        tablelistView_->reloadTiles();
}

void KillListViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    if (tablelistView_)
        tablelistView_->clearTiles();
}

void KillListViewController::getProductInfo()
{
    // Always the first page: asked again by a second link on a grid that shows pages 1 to n, the
    // page n would add its products a second time. The first page's answer replaces the grid.
    requestPage(1);
}

void KillListViewController::requestPage(qint64 page)
{
    // Only the newest page request may reach the grid. Any request but a load-more replaces the
    // grid (a load-more marks itself once sent).
    requests_.replacingSent();
    cmsService_->cancelService();
    pendingPage_ = page;
    cmsService_->listCmsInfoPad(strpageid_, QString::number(page), kKillPageSize);
}

void KillListViewController::getTimeStamp()
{
    timeStampService_->cancelService();
    timeStampService_->setType(PXTimestampService::TimestampKind);
    timeStampService_->getAsyntimestamp();
}

std::shared_ptr<Component87Info> KillListViewController::tabComponent(qint64 tab) const
{
    // Out-of-range tabs, an absent answer and components of another kind all give null.
    if (!cmsInfo_ || tab < 0 || tab >= cmsInfo_->compoAry().size())
        return nullptr;
    return std::dynamic_pointer_cast<Component87Info>(cmsInfo_->compoAry().at(tab));
}

void KillListViewController::dataDidLoad(const PXModelPtr &answer)
{
    const bool replacing = requests_.answeredReplacing();
    auto info = std::dynamic_pointer_cast<PXCmsInfo>(answer);
    if (!answer || answer->hasError() || !info) {
        // A failed tab or page leaves the products shown, and what their next page asks.
        if (replacing && requests_.shown())
            showQueryAgain(*requests_.shown());
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, answer ? answer->errorMsg() : QString(),
                                      kKillToastSeconds);
        // The page counter stays: the next trigger asks the same page again.
        if (tablelistView_)
            tablelistView_->doneLoading();
        // The retry view appears only while no answer has ever been kept; it asks for page 1
        // again.
        if (!cmsInfo_)
            showSalesRetryView(tablelistView_, this, [this] { getProductInfo(); });
        return;
    }
    if (tablelistView_)
        PXEmptyView::closeFromView(tablelistView_);
    cmsInfo_ = info;
    // The page asked becomes the page shown only on success.
    pageCount_ = pendingPage_;
    const qint64 components = info->compoAry().size();
    if (components > 0 && pageTab_ < components && tablelistView_) {
        const auto chosen = tabComponent(pageTab_);
        // Load-more stays on while the page shown is not beyond the tab's page_count, e.g. for
        // pages 1 to 3 of a count of 3.
        tablelistView_->setLoadMoreEnabled(chosen && pageCount_ <= pxIntValue(chosen->page_count()));
    }
    const auto chosen = tabComponent(pageTab_);
    const QList<NewKillElementPtr> products = chosen ? chosen->sectionArray() : QList<NewKillElementPtr>();
    // The very first answer builds the tabs, and the chosen tab's products come from the per-tab
    // lists built there.
    if (pageCount_ == 1 && arrayprdlist_.isEmpty()) {
        buildTabs();
        productArray_ = arrayprdlist_.value(pageTab_);
    } else if (pageCount_ == 1) {
        // A tab change or another page: its first page replaces what the grid showed.
        productArray_ = products;
    } else {
        productArray_.append(products);
    }
    // The page id, page and tab just shown are recorded so that a later failed replacing request
    // can restore them through showQueryAgain.
    requests_.shows({strpageid_, pageCount_, pageTab_});
    if (tablelistView_)
        tablelistView_->reloadTiles();
    // A banner already counting follows the page and tab shown at once, not at the next tick.
    // Before the timer's first tick it stays empty.
    if (headerTimer_ && headerTimer_->isActive() && labelTip_ && !labelTip_->textParams().isEmpty())
        timerHandler();
}

QList<QRectF> KillListViewController::tabFrames(const QStringList &titles, double rightX)
{
    // The first pass finds the left edge so that the row ends at rightX. It subtracts each titled
    // tab's width plus padding, and one gap for every tab after the first, titled or not. For
    // example, titles measuring 60 and 80 give x = rightX − 80 − 100 − 40 = rightX − 220.
    double x = rightX;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        if (!titles.at(i).isNull())
            x -= killTabWidth(titles.at(i)) + kKillTabPadding;
        if (i > 0)
            x -= kKillTabGap;
    }
    QList<QRectF> frames;
    for (const QString &title : titles) {
        // Untitled entries keep a null frame so frames stay index-aligned with the components;
        // buildTabs skips them.
        if (title.isNull()) {
            frames.append(QRectF());
            continue;
        }
        const double w = killTabWidth(title) + kKillTabPadding;
        frames.append(QRectF(x, 10, w, 30));
        // Continuing the example, the second tab starts at rightX − 100, and its 100-point width
        // ends exactly at rightX.
        x += w + kKillTabGap;
    }
    return frames;
}

void KillListViewController::buildTabs()
{
    QStringList titles;
    arrayprdlist_.clear();
    for (qint64 i = 0; i < cmsInfo_->compoAry().size(); ++i) {
        const auto component = tabComponent(i);
        const QList<NewKillElementPtr> products = component ? component->sectionArray() : QList<NewKillElementPtr>();
        // A title is the first product's label_word padded with spaces; a component without
        // products gets a null title and therefore no button.
        titles.append(products.isEmpty() || !products.first() ? QString()
                                                              : QStringLiteral(" %1 ").arg(products.first()->label_word()));
        // One list is kept per component, empty ones included, so a list's index equals its tab
        // index.
        arrayprdlist_.append(products);
    }
    const QList<QRectF> frames = tabFrames(titles);
    for (qsizetype i = 0; i < frames.size(); ++i) {
        if (!frames.at(i).isNull())
            addTabButton(titles.at(i), frames.at(i), int(i));
    }
}

void KillListViewController::addTabButton(const QString &title, const QRectF &frame, int tag)
{
    // The red indicator is made under the first tab and later slides to the chosen one.
    if (tag == 0) {
        auto *indicator = new UIView(frame);
        indicator->setBackgroundColor(kKillRed);
        indicator->setTag(kIndicatorTag);
        titleview_->addSubview(indicator);
    }
    UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundColor(Qt::transparent);
    button->setTag(tag);
    button->setTitle(title);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    // The first tab starts as the chosen one, with a white title; the others are grey.
    button->setTitleColor(tag == 0 ? QColor(Qt::white) : kKillTabGrey);
    // The button's tag is its tab index, which reLoadAction reads back.
    button->addTarget(this, [this](UIControl *sender, UIEvent *) { reLoadAction(sender->tag()); },
                      UIControlEventTouchUpInside);
    titleview_->addSubview(button);
}

void KillListViewController::reLoadAction(int tabIndex)
{
    // Taps on the tab already shown, unknown indexes and a missing title strip do nothing.
    if (tabIndex == pageTab_ || tabIndex < 0 || tabIndex >= arrayprdlist_.size() || !titleview_)
        return;
    UIButton *tapped = nullptr;
    for (UIView *v : titleview_->subviews()) {
        auto *button = qobject_cast<UIButton *>(v);
        if (button && button->tag() == tabIndex)
            tapped = button;
    }
    if (!tapped)
        return;
    pageTab_ = tabIndex;
    AntoBtn(tapped);
    // The grid keeps the old tiles until the new tab's first page answers.
    requestPage(1);
}

void KillListViewController::AntoBtn(UIButton *button)
{
    // pageTab_ is already the new tab here, so the log carries the tab being opened.
    UserOperateLog::AddUserOperate(kLogPage, kTabEvent, QLatin1String(""), QString::number(pageTab_));
    showChosenTab(button->tag());
}

void KillListViewController::showChosenTab(int tag)
{
    if (!titleview_)
        return;
    UIButton *chosen = nullptr;
    for (UIView *v : titleview_->subviews()) {
        if (auto *button = qobject_cast<UIButton *>(v)) {
            button->setBackgroundColor(Qt::transparent);
            button->setTitleColor(button->tag() == tag ? QColor(Qt::white) : kKillTabGrey);
            if (button->tag() == tag)
                chosen = button;
        }
    }
    // The indicator is found by its tag; without it, or without a matching button, only the
    // colours change.
    UIView *indicator = titleview_->viewWithTag(kIndicatorTag);
    if (!indicator || !chosen)
        return;
    const QRectF target = chosen->frame();
    // The indicator is guarded, so one removed during the 0.2-second animation is not touched.
    QPointer<UIView> guarded(indicator);
    UIView::animate(0.2, [guarded, target] {
        if (guarded)
            guarded->setFrame(target);
    });
}

void KillListViewController::showQueryAgain(const ShownQuery &query)
{
    // Restores the page id, page and tab of the last shown answer and recolours the tabs to match
    // the grid.
    strpageid_ = query.pageId;
    pageCount_ = query.pageCount;
    pageTab_ = query.pageTab;
    showChosenTab(int(query.pageTab));
}

qint64 KillListViewController::numberOfTilesInTilesView(PXTilesView *)
{
    return productArray_.size();
}

QSizeF KillListViewController::tilesViewSizeForIndex(PXTilesView *, qint64)
{
    return QSizeF(ListKillView::kWidth, ListKillView::kHeight);
}

UIView *KillListViewController::tilesViewViewForIndex(PXTilesView *, qint64 index)
{
    if (index < 0 || index >= productArray_.size())
        return nullptr;
    auto *tile = new ListKillView(QRectF(0, 0, ListKillView::kWidth, ListKillView::kHeight));
    tile->setBackgroundColor(Qt::transparent);
    // Each tile takes the server-based time once, at creation; 0 means the server time is not yet
    // known.
    tile->setServertime(serverTimestamp());
    tile->updateProductView(productArray_.at(index));
    return tile;
}

void KillListViewController::tilesViewDidSelect(UIView *tile, qint64 index)
{
    auto *kill = qobject_cast<ListKillView *>(tile);
    // Only tiles whose isChoose is true open the product.
    if (index < 0 || index >= productArray_.size() || !kill || !kill->isChoose() || !productArray_.at(index))
        return;
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(productArray_.at(index)->product_id()),
                                kLogPage, QVariant());
}

void KillListViewController::tilesViewDidTrigger(PXListTriggerKind kind)
{
    if (kind != PXListTriggerLoadMore || !requests_.mayAskNextPage())
        return;
    requestPage(pageCount_ + 1);
    // Marked after requestPage, whose replacingSent runs first, so this request counts as a
    // load-more and not as one that replaces the grid.
    requests_.nextPageSent();
}

qint64 KillListViewController::serverTimestamp() const
{
    // Device seconds plus the stored offset, e.g. 990 plus an offset of 10 gives 1000.
    return hasServerTime_ ? PXClock::nowSecs() + serverOffset_ : 0;
}

void KillListViewController::timeStampDidLoad(const PXModelPtr &answer)
{
    auto stamp = std::dynamic_pointer_cast<PXTimestamp>(answer);
    if (answer && !answer->hasError() && stamp) {
        const qint64 server = pxIntegerValue(stamp->timestamp());
        // A server time below 1 counts as none: the offset goes back to 0 and the device clock is
        // used.
        hasServerTime_ = server >= 1;
        serverOffset_ = hasServerTime_ ? server - PXClock::nowSecs() : 0;
        // Tiles made on the device clock take the server's.
        if (cmsInfo_ && tablelistView_)
            tablelistView_->reloadTiles();
    }
    // Runs whether or not the time answer was sound, so after a failure the banner counts on the
    // device clock.
    updateTime();
}

void KillListViewController::updateTime()
{
    // A running timer is left alone, so repeated time answers do not reset its one-second rhythm.
    if (headerTimer_ && headerTimer_->isActive())
        return;
    if (!headerTimer_) {
        headerTimer_ = new QTimer(this);
        headerTimer_->setInterval(kKillTickMs);
        connect(headerTimer_.data(), &QTimer::timeout, this, &KillListViewController::timerHandler);
    }
    // The banner shows from the first tick, a second after the time-stamp answer.
    headerTimer_->start();
}

QStringList KillListViewController::bannerTexts(const QString &banner, qint64 target, qint64 now,
                                                const QString &sectionType)
{
    qint64 hours = 0, minutes = 0, seconds = 0;
    // A target already passed shows 0 时 0 分 0 秒.
    if (now <= target) {
        const qint64 r = target - now;
        // For example, 3725 seconds left gives 1 hour, 2 minutes and 5 seconds.
        hours = r / 3600;
        minutes = (r - 3600 * hours) / 60;
        seconds = r % 60;
    }
    return {QStringLiteral("%1 ").arg(banner),
            QString::number(hours),
            QStringLiteral(" 时 "),
            QString::number(minutes),
            QStringLiteral(" 分 "),
            QString::number(seconds),
            QStringLiteral(" 秒后 "),
            pxIntValue(sectionType) == 1 ? QStringLiteral("结束") : QStringLiteral("开始")};
}

void KillListViewController::timerHandler()
{
    if (!cmsInfo_ || cmsInfo_->compoAry().isEmpty() || !labelTip_)
        return;
    // A tab index beyond the components falls back to the first tab.
    if (pageTab_ >= cmsInfo_->compoAry().size())
        pageTab_ = 0;
    const auto component = tabComponent(pageTab_);
    if (!component || component->sectionArray().isEmpty())
        return;
    const NewKillElementPtr product = component->sectionArray().first();
    // The banner counts to the chosen tab's first product's advance_date; without a product id it
    // keeps its last text.
    if (!product || !killListHas(product->product_id()))
        return;
    const QString banner = killListHas(product->banner_url()) ? product->banner_url() : QString();
    const qint64 now = hasServerTime_ ? serverTimestamp() : PXClock::nowSecs();
    const QStringList texts = bannerTexts(banner, pxIntegerValue(product->advance_date()), now, product->section_type());
    const QFont font = UIFont::systemFontOfSize(16);
    QVariantList runs;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Runs 2, 4, 6 and 8 are the figures and the word.
        const QColor colour = i % 2 == 1 ? kKillRed : kKillGrey;
        runs.append(QVariantMap{{QStringLiteral("text"), texts.at(i)},
                                {QStringLiteral("color"), colour},
                                {QStringLiteral("font"), font}});
    }
    // The whole run list is replaced each tick; dataDidLoad also checks it is non-empty before
    // redrawing at once.
    labelTip_->setTextParams(runs);
}
