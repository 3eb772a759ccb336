#pragma once

#include "platform/uikit/UIGeometry.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UIView.h"  // QPointer<UIView> members need the complete type

#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <functional>

class UIView;
class UIWindow;
class UINavigationController;
class UIBarButtonItem;
class UIViewController;

enum class UIBarButtonItemStyle { Plain, Bordered, Done };
enum class UIBarButtonSystemItem { Done, Cancel, Edit, Save, Add, FlexibleSpace, FixedSpace, Refresh, Action };

// A button in a navigation bar: a title or an image, or a caller's custom view, with an action.
class UIBarButtonItem : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<void(UIBarButtonItem *)>;
    UIBarButtonItem(const QString &title, UIBarButtonItemStyle style, QObject *target, Action action);
    UIBarButtonItem(const QPixmap &image, UIBarButtonItemStyle style, QObject *target, Action action);
    UIBarButtonItem(UIBarButtonSystemItem item, QObject *target, Action action);
    // Takes ownership of the custom view.
    explicit UIBarButtonItem(UIView *customView);
    ~UIBarButtonItem() override;

    QString title() const { return title_; }
    void setTitle(const QString &t);
    QPixmap image() const { return image_; }
    void setImage(const QPixmap &p);
    UIView *customView() const;
    void setCustomView(UIView *v);
    UIBarButtonItemStyle style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    double width() const { return width_; }
    void setWidth(double w) { width_ = w; }
    void setAction(QObject *target, Action action);
    // Runs the action (what a tap on the item does).
    void trigger();
    // How far the title is moved from where the bar would put it, for bars of `metrics`; the
    // navigation bar draws the title moved by its own metrics' value ((0, 0) when none is set).
    void setTitlePositionAdjustment(const UIOffset &adjustment, UIBarMetrics metrics);
    UIOffset titlePositionAdjustment(UIBarMetrics metrics) const;

signals:
    void changed();

private:
    QString title_;
    QPixmap image_;
    QPointer<UIView> customView_;   // owned while not shown in a bar
    UIBarButtonItemStyle style_ = UIBarButtonItemStyle::Plain;
    bool enabled_ = true;
    int tag_ = 0;
    double width_ = 0;
    QMap<UIBarMetrics, UIOffset> titleAdjustments_;
    QPointer<QObject> target_;
    bool guarded_ = false;
    Action action_;
};

// What a navigation bar shows for a controller.
class UINavigationItem : public QObject
{
    Q_OBJECT
public:
    explicit UINavigationItem(QObject *parent = nullptr) : QObject(parent) {}
    QString title() const { return title_; }
    void setTitle(const QString &t) { title_ = t; emit changed(); }
    UIView *titleView() const;
    // Takes ownership of the view.
    void setTitleView(UIView *v);
    UIBarButtonItem *leftBarButtonItem() const { return left_.isEmpty() ? nullptr : left_.first().data(); }
    UIBarButtonItem *rightBarButtonItem() const { return right_.isEmpty() ? nullptr : right_.first().data(); }
    // The item becomes a child of this navigation item.
    void setLeftBarButtonItem(UIBarButtonItem *item, bool animated = false);
    void setRightBarButtonItem(UIBarButtonItem *item, bool animated = false);
    QList<UIBarButtonItem *> leftBarButtonItems() const;
    QList<UIBarButtonItem *> rightBarButtonItems() const;
    void setLeftBarButtonItems(const QList<UIBarButtonItem *> &items);
    void setRightBarButtonItems(const QList<UIBarButtonItem *> &items);
    UIBarButtonItem *backBarButtonItem() const { return back_.data(); }
    void setBackBarButtonItem(UIBarButtonItem *item);
    bool hidesBackButton() const { return hidesBack_; }
    void setHidesBackButton(bool h, bool animated = false) { Q_UNUSED(animated); hidesBack_ = h; emit changed(); }

signals:
    void changed();

private:
    QString title_;
    QPointer<UIView> titleView_;
    QList<QPointer<UIBarButtonItem>> left_;
    QList<QPointer<UIBarButtonItem>> right_;
    QPointer<UIBarButtonItem> back_;
    bool hidesBack_ = false;
};

enum UIRectEdge : unsigned { UIRectEdgeNone = 0, UIRectEdgeTop = 1, UIRectEdgeLeft = 2, UIRectEdgeBottom = 4, UIRectEdgeRight = 8, UIRectEdgeAll = 15 };

enum class UIModalPresentationStyle { FullScreen, PageSheet, FormSheet, CurrentContext, OverFullScreen };
enum class UIModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve };

// A screen's controller. Its view is made on first use (loadView, then viewDidLoad). Child
// controllers are QObject children; the controller owns its view while the view is not in a
// superview, and the view is deleted with the controller otherwise.
class UIViewController : public QObject, public UIResponder
{
    Q_OBJECT
public:
    explicit UIViewController(QObject *parent = nullptr);
    ~UIViewController() override;

    UIView *view();
    void setView(UIView *view);
    bool isViewLoaded() const { return view_ != nullptr; }
    UIView *viewIfLoaded() const { return view_.data(); }
    void loadViewIfNeeded() { view(); }

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}

    QString title() const { return title_; }
    virtual void setTitle(const QString &t);
    // The edges the view reaches under a navigation controller's bar (UIRectEdgeTop: the view
    // starts at the container's top, the bar drawn over it). This platform's default is
    // UIRectEdgeNone: the view starts below the bar.
    unsigned edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(unsigned edges) { edgesForExtendedLayout_ = edges; }
    UINavigationItem *navigationItem();

    // --- containment ---------------------------------------------------------------------------
    UIViewController *parentViewController() const { return parent_.data(); }
    QList<UIViewController *> childViewControllers() const;
    void addChildViewController(UIViewController *child);
    virtual void removeFromParentViewController();
    virtual void willMoveToParentViewController(UIViewController *parent) { Q_UNUSED(parent); }
    virtual void didMoveToParentViewController(UIViewController *parent) { Q_UNUSED(parent); }
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }
    UINavigationController *navigationController() const;

    // --- appearance ---------------------------------------------------------------------------
    // Calls viewWillAppear / viewWillDisappear (once per transition) and forwards it to the
    // children whose views are in this view when forwarding is automatic.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    bool isViewVisible() const { return appearance_ == Appearance::Appeared; }
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    bool isMovingToParentViewController() const { return movingToParent_; }
    bool isMovingFromParentViewController() const { return movingFromParent_; }

    // --- modal presentation ------------------------------------------------------------------
    void presentViewController(UIViewController *vc, bool animated, std::function<void()> completion = {});
    void dismissViewController(bool animated, std::function<void()> completion = {});
    UIViewController *presentedViewController() const { return presented_.data(); }
    UIViewController *presentingViewController() const { return presenting_.data(); }
    UIModalPresentationStyle modalPresentationStyle() const { return modalStyle_; }
    void setModalPresentationStyle(UIModalPresentationStyle s) { modalStyle_ = s; }
    UIModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(UIModalTransitionStyle s) { transitionStyle_ = s; }

    // --- orientation: landscape only ---------------------------------------------------------
    virtual bool shouldAutorotate() const { return true; }
    virtual unsigned supportedInterfaceOrientations() const { return UIInterfaceOrientationMaskLandscape; }
    virtual bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation o) const
    {
        return o == UIInterfaceOrientation::LandscapeLeft || o == UIInterfaceOrientation::LandscapeRight;
    }
    UIInterfaceOrientation interfaceOrientation() const { return UIInterfaceOrientation::LandscapeLeft; }

    UIResponder *nextResponder() const override;

    // Used by UIView: the view entered or left a window. A child of a container that forwards
    // appearance gets its callbacks when its view is added to or removed from a shown parent.
    void viewDidMoveToWindow(bool inWindow);

    // Runs for every controller just before its viewDidAppear (one application-wide step, set
    // once by the application; empty by default).
    static void setWillRunViewDidAppearHook(std::function<void(UIViewController *)> hook);

    // Used by containers.
    void setMovingToParent(bool m) { movingToParent_ = m; }
    void setMovingFromParent(bool m) { movingFromParent_ = m; }

protected:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    Appearance appearance() const { return appearance_; }

private:
    void forwardAppearance(bool begin, bool appearing, bool animated);
    UIViewController *presentationRoot();

    QPointer<UIView> view_;
    QString title_;
    unsigned edgesForExtendedLayout_ = UIRectEdgeNone;
    QPointer<UINavigationItem> navigationItem_;
    QPointer<UIViewController> parent_;
    QList<QPointer<UIViewController>> children_;
    QPointer<UIViewController> presented_;
    QPointer<UIViewController> presenting_;
    UIModalPresentationStyle modalStyle_ = UIModalPresentationStyle::FullScreen;
    UIModalTransitionStyle transitionStyle_ = UIModalTransitionStyle::CoverVertical;
    Appearance appearance_ = Appearance::Disappeared;
    bool pendingAppearing_ = false;
    bool pendingAnimated_ = false;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    bool movingToParent_ = false;
    bool movingFromParent_ = false;
    bool loading_ = false;
};
