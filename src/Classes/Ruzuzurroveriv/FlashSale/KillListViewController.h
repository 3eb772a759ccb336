#pragma once

#include "Classes/Home/Component87Info.h"
#include "Classes/Home/PXCmsService.h"
#include "PXDevLib/PXFuncLib/PXPagedList/PXPagedListRequests.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "PXEngine/OldService/PXTimestampService/PXTimestampService.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <memory>

using NewKillElementPtr = std::shared_ptr<NewKillElement>;

// The flash-kill page ("掌上绝杀"): one CMS page whose components are flash-kill sections, each a
// tab in the title bar; the chosen tab's products fill a three-column grid of ListKillView
// tiles, 30 a page, and a banner counts down to the moment the chosen tab's sale ends or
// starts. The countdown runs on the server's clock: when "get_time" answers, the offset between
// the server time and PXClock is kept, and every tick shows target - (clock + offset), so late
// or skipped ticks never drift. Opened by the CMS link manager for a page with component 97
// (entry value "strpageid"); a second such link on a shown page calls getProductInfo and
// getTimeStamp again, and the grid starts again from the first page of the page it names.
//
// Only the newest page request counts (each cancels the one before); no further page is asked
// while any is out, and a tab or page whose first page fails leaves the grid on the tab its
// products belong to: the page id, the tab (its button and the indicator) and the page come
// back, so the next page continues those products. Main thread; one 1-second timer that ends
// with the screen.
class KillListViewController : public UIViewController, public PXTilesViewDataSource, public PXTilesViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString strpageid READ strpageid WRITE setStrpageid)
public:
    static constexpr int kIndicatorTag = 12334;
    static constexpr int kLogPage = 1037;
    static constexpr int kTabEvent = 9003;
    static constexpr double kTabRightX = 930;

    KillListViewController();
    ~KillListViewController() override;

    const QString &strpageid() const { return strpageid_; }
    void setStrpageid(const QString &pageId);

    // Requests the first page of strpageid(), whose answer replaces the grid's products; a
    // pending page request is cancelled.
    Q_INVOKABLE void getProductInfo();
    // Asks the server time ("get_time").
    Q_INVOKABLE void getTimeStamp();

    // Service callbacks.
    void dataDidLoad(const PXModelPtr &answer);
    void timeStampDidLoad(const PXModelPtr &answer);
    // Starts the countdown timer unless it runs; one tick.
    void updateTime();
    void timerHandler();

    // The tab frames for the tab titles (a null text for a component without products: it
    // places nothing, its frame is null), measured leftwards from `rightX`.
    static QList<QRectF> tabFrames(const QStringList &titles, double rightX = kTabRightX);
    // The eight banner texts: banner, hours, " 时 ", minutes, " 分 ", seconds, " 秒后 ", and
    // "结束" (section type 1) or "开始"; hours are not limited to 24, a past target shows zeros.
    static QStringList bannerTexts(const QString &banner, qint64 target, qint64 now, const QString &sectionType);

    // PXTilesViewDataSource / PXTilesViewDelegate
    qint64 numberOfTilesInTilesView(PXTilesView *tilesView) override;
    UIView *tilesViewViewForIndex(PXTilesView *tilesView, qint64 index) override;
    QSizeF tilesViewSizeForIndex(PXTilesView *tilesView, qint64 index) override;
    void tilesViewDidSelect(UIView *tile, qint64 index) override;
    void tilesViewDidTrigger(PXListTriggerKind kind) override;

    // Tab change as a tap on the tab button with this tag; an index outside the tabs does
    // nothing.
    void reLoadAction(int tabIndex);

    // The server clock now (PXClock plus the kept offset), 0 before any server time.
    qint64 serverTimestamp() const;
    bool hasServerTime() const { return hasServerTime_; }
    qint64 pageCount() const { return pageCount_; }
    qint64 pageTab() const { return pageTab_; }
    const PXCmsInfoPtr &cmsInfo() const { return cmsInfo_; }
    const QList<NewKillElementPtr> &productArray() const { return productArray_; }
    const QList<QList<NewKillElementPtr>> &arrayprdlist() const { return arrayprdlist_; }
    UIView *titleview() const { return titleview_; }
    PXTilesView *tablelistView() const { return tablelistView_; }
    PXStyleLabel *labelTip() const { return labelTip_; }
    QTimer *headerTimer() const { return headerTimer_; }
    const PXCmsServicePtr &cmsService() const { return cmsService_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    // The page and tab the grid's products belong to.
    struct ShownQuery {
        QString pageId;
        qint64 pageCount = 1;
        qint64 pageTab = 0;
    };
    void showQueryAgain(const ShownQuery &query);
    // The tab button with this tag shown as chosen: white, the indicator moving under it, the
    // others grey.
    void showChosenTab(int tag);
    void requestPage(qint64 page);
    void buildTabs();
    void addTabButton(const QString &title, const QRectF &frame, int tag);
    void AntoBtn(UIButton *button);
    std::shared_ptr<Component87Info> tabComponent(qint64 tab) const;

    PXCmsServicePtr cmsService_;
    std::shared_ptr<PXTimestampService> timeStampService_;
    QPointer<QTimer> headerTimer_;
    QPointer<UIView> titleview_;
    QPointer<PXTilesView> tablelistView_;
    QPointer<PXStyleLabel> labelTip_;
    QList<QList<NewKillElementPtr>> arrayprdlist_;
    PXCmsInfoPtr cmsInfo_;
    qint64 pageCount_ = 1;     // the page the grid shows up to (moves with good answers only)
    qint64 pendingPage_ = 1;   // the page of the request in flight
    qint64 pageTab_ = 0;
    QString strpageid_;
    qint64 serverOffset_ = 0;  // server seconds minus PXClock seconds at the "get_time" answer
    bool hasServerTime_ = false;
    QList<NewKillElementPtr> productArray_;
    PXPagedListRequests<ShownQuery> requests_;
};
