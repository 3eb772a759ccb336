#pragma once

#include "platform/foundation/PXJson.h"
#include "Classes/Home/PXNavSegmentedView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class PXCmsService;
class PXModel;
using PXModelPtr = std::shared_ptr<PXModel>;

// Posted by the home page each time it has handled an answer to its page request (floors
// placed, or the failure shown); the launch holds back work the first frame does not need
// until the first one.
inline constexpr char kPXHomePageAnsweredNotification[] = "home page answered";

// The home page: one CMS page at a time as a stack of native floors under a 44-point title bar
// with a search box and the channel tabs. Page "0" is the home page proper; its component 156
// lists the channel tabs, which switch the screen in place to other CMS pages. Good answers are
// kept in memory by page id, so a channel seen once is shown again without a request.
class PXHomeVC : public UIViewController
{
    Q_OBJECT
public:
    static constexpr int kNavSegmentedViewTag = 1000;

    PXHomeVC();
    ~PXHomeVC() override;

    // Selects the channel tab whose "link_url" matches `linkUrl` ("*" and "?" in it are
    // wildcards; the whole link must match, case-sensitively); the last matching item wins and
    // the first item equal to it is selected. Nothing happens without tabs or a match.
    Q_INVOKABLE void selectGuanPage(const QString &linkUrl);

    QString currentPageId() const { return currentPageId_; }
    void setCurrentPageId(const QString &pageId) { currentPageId_ = pageId; }
    const PXJson &navComponentDict() const { return navComponentDict_; }
    void setNavComponentDict(const PXJson &dict) { navComponentDict_ = dict; }

    void reloadData();
    void requestDataWithPage(const QString &pageId);
    void DataDidLoad(const PXModelPtr &model);
    void reloadContentViewScrollToTop(bool scrollToTop);
    void clearContentview();
    static QColor getBackgroundColorFromPageName(const QString &pageName);

    void configSearchView();
    void searchButtonPressed();
    void configNavSegmentedView();
    void navSegmentedViewValueChanged(PXNavSegmentedView *sender);
    void jumpToZOVidodaZO();
    void voiceButtonPressed() {}

    // How the screen asks for the unread counts after page "0" loads for a signed-in shopper
    // (seconds of delay); by default the message centre's delayed refresh. Tests record it.
    using UnreadCountRequester = std::function<void(double seconds)>;
    void setUnreadCountRequester(UnreadCountRequester requester) { unreadCountRequester_ = std::move(requester); }

    // What the screen holds, for the shell and for checks.
    UIScrollView *contentView() const { return contentView_; }
    UIRefreshControl *refreshControl() const { return refreshControl_; }
    PXNavSegmentedView *navSegmentedView() const { return navSegmentedView_; }
    UIView *navToolsView() const { return navToolsView_; }
    UIButton *searchButton() const { return searchButton_; }
    bool isRequesting() const { return requesting_; }
    const QHash<QString, PXJson> &cmsDataDict() const { return cmsDataDict_; }
    PXCmsService *cmsService() const { return cmsService_.get(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    bool appearing_ = false;
    UnreadCountRequester unreadCountRequester_;
    UIView *makeTabItem(const PXJson &item);
    void addReaderAd();
    void showAnswer(const PXModelPtr &model);

    QPointer<UIScrollView> contentView_;
    QPointer<UIRefreshControl> refreshControl_;
    QPointer<PXNavSegmentedView> navSegmentedView_;
    QPointer<UIView> navToolsView_;
    QPointer<UIButton> searchButton_;
    QPointer<UIButton> readerAdButton_;
    std::shared_ptr<PXCmsService> cmsService_;
    bool requesting_ = false;
    QHash<QString, PXJson> cmsDataDict_;
    QString currentPageId_ = QStringLiteral("0");
    PXJson navComponentDict_;
};
