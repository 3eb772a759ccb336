#pragma once

#include "Classes/Main/ToolBarAction.h"
#include "Classes/Main/ToolBarView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"

#include <QMap>
#include <QPointer>
#include <QString>

class AboutViewController;
class PXPadWebViewController;
class SearchViewController;
class UIGestureRecognizer;

// The single root screen: a 74-point tool bar on the left and, right of it, one navigation
// stack per tool-bar action (1 home, 3 categories, 5 personal centre, 40 cart; 12 keyword
// results and 6 history are built but never shown by an action). Actions 2, 6 and 7 open the
// search, history and about panels; 10 pops the shown stack. Choosing another action returns
// the search-results, personal-centre and cart stacks to their roots; choosing the shown
// action again pops its stack to the root.
//
// Notifications observed from loading on: "should_load_web" (value object: the link) shows
// the in-app web page, "should_close_web" closes it, "isResetView" (after the first second
// tap on the category action) skips the next category reset.
class MainViewController : public UIViewController,
                           public UINavigationControllerDelegate,
                           public ToolBarDelegate
{
    Q_OBJECT
public:
    static constexpr const char *kShouldLoadWebNotification = "should_load_web";
    static constexpr const char *kShouldCloseWebNotification = "should_close_web";
    static constexpr const char *kIsResetViewNotification = "isResetView";
    static constexpr int kGuideViewTag = 30080;

    explicit MainViewController(QObject *parent = nullptr);
    ~MainViewController() override;

    // The root screen of the application (AppDelegate's mainViewCtrlor); null before the launch
    // made one.
    static MainViewController *share();
    // Pushes onto the shown stack.
    static void pushViewController(UIViewController *vc, bool animated);
    // Pushes a screen that belongs to the stack of `action` (3 category results, 12 keyword
    // results): that action's stack is shown first (as choosing it would, without the pop of a
    // second choice), then the screen is pushed onto it.
    static void pushViewController(UIViewController *vc, ToolBarAction action, bool animated);
    // Posts "toolbarShouldPerformAction"; the tool bar then performs the action.
    static void moveToAction(ToolBarAction action);

    // The tool bar's delegate operation: performs an action.
    void toolBarViewDidAction(ToolBarAction action) override;

    // The top controller of the shown stack, and its first (root) controller.
    UIViewController *canvasVisibleViewController() const;
    UIViewController *canvasRootViewController() const;
    // Back button shown when the shown stack holds more than one controller (more than two for
    // the keyword results stack, whose root is a placeholder).
    void checkAndSetToolbarBackState();

    ToolBarView *toolbarView() const { return toolbar_.data(); }
    UINavigationController *homeNav() const { return homeNav_.data(); }
    UINavigationController *cartNav_new() const { return cartNav_new_.data(); }
    UINavigationController *mypxNav() const { return mypxNav_.data(); }
    UINavigationController *historyNav() const { return historyNav_.data(); }
    UINavigationController *searchFilterNav() const { return searchFilterNav_.data(); }
    UINavigationController *categoryNav() const { return categoryNav_.data(); }
    UINavigationController *currentNav() const { return currentNav_.data(); }
    // The stack of an action (1, 3, 5, 6, 12, 40); null for others.
    UINavigationController *navForAction(ToolBarAction action) const;
    UIViewController *canvasViewController() const { return canvasViewController_.data(); }
    SearchViewController *searchViewController() const;
    AboutViewController *aboutViewController() const;
    PXPadWebViewController *webViewController() const;
    ToolBarAction curPage() const { return curPage_; }
    bool isResetView() const { return isResetView_; }

    void showSearchPanel();
    void showHistorySlider();
    void showAboutPanel();
    void resetCategoryScrollMenu();
    // Slides the in-app web page in over the whole root screen and loads the link; an empty or
    // "(null)" link does nothing.
    void showWebview(const QString &link);
    void closeWebview();
    // Logs a tab change: operate code 1506, event 5123, "tab=<next>#source=<cur>".
    void addToolbarLogCurAction(ToolBarAction cur, ToolBarAction next);
    // The logged name of an action ("" for actions without one).
    static QString getNameWithNumber(ToolBarAction action);
    // A pinch inward (scale at most 0.8) opens the developer panel over this screen. No
    // recogniser is installed with it, so the panel is out of the shopper's reach.
    void handleDevPanelSwitcher(UIGestureRecognizer *recognizer);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    bool shouldAutorotate() const override { return true; }

private:
    UINavigationController *makeStack(UIViewController *root, bool barHidden);
    void showStack(UINavigationController *nav);
    QRectF stackFrame() const;

    QPointer<UINavigationController> homeNav_;
    QPointer<UINavigationController> cartNav_new_;
    QPointer<UINavigationController> mypxNav_;
    QPointer<UINavigationController> historyNav_;
    QPointer<UINavigationController> searchFilterNav_;
    QPointer<UINavigationController> categoryNav_;
    QPointer<UINavigationController> currentNav_;
    QMap<ToolBarAction, QPointer<UINavigationController>> childMaps_;
    QPointer<UIViewController> canvasViewController_;
    QPointer<PXPadWebViewController> webViewController_;
    QPointer<SearchViewController> searchViewController_;
    QPointer<AboutViewController> aboutViewController_;
    QPointer<ToolBarView> toolbar_;
    ToolBarAction curPage_ = 1;
    bool isResetView_ = false;
    bool observingResetView_ = false;
};
