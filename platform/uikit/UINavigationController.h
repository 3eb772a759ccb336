#pragma once

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

class UINavigationController;
class UIButton;
class UILabel;

class UINavigationControllerDelegate
{
public:
    virtual ~UINavigationControllerDelegate() = default;
    virtual void willShowViewController(UINavigationController *, UIViewController *, bool animated) { Q_UNUSED(animated); }
    virtual void didShowViewController(UINavigationController *, UIViewController *, bool animated) { Q_UNUSED(animated); }
};

// The bar at the top of a navigation controller: the top item's title (or title view) in the
// middle, its bar button items at the sides, and a back button when there is a screen below.
// An item's title is drawn moved by the item's title position adjustment for the bar's metrics.
class UINavigationBar : public UIView
{
    Q_OBJECT
public:
    static constexpr double kHeight = 44.0;
    // A tablet's bar has one height in every orientation and no prompt.
    static constexpr UIBarMetrics kBarMetrics = UIBarMetrics::Default;
    explicit UINavigationBar(const QRectF &frame = QRectF());
    QColor barTintColor() const { return barTint_; }
    void setBarTintColor(const QColor &c);
    QColor titleColor() const { return titleColor_; }
    void setTitleColor(const QColor &c);
    QPixmap backgroundImage() const { return background_; }
    void setBackgroundImage(const QPixmap &p);
    // Rebuilds the bar for `item`, with a back button titled `backTitle` when not empty.
    void showItem(UINavigationItem *item, const QString &backTitle, std::function<void()> back);
    UILabel *titleLabel() const;
    UIButton *backButton() const;
    void layoutSubviews() override;

protected:
    void paintContent(QPainter *p) override;

private:
    UIView *viewForItem(UIBarButtonItem *item);
    QColor barTint_ = QColor(248, 248, 248);
    QColor titleColor_ = Qt::black;
    QPixmap background_;
    QPointer<UILabel> title_;
    QPointer<UIView> titleView_;
    QPointer<UIButton> backButton_;
    QList<QPointer<UIView>> left_;
    QList<QPointer<UIView>> right_;
    QPointer<UINavigationItem> item_;
};

// A stack of controllers with a navigation bar. Pushing slides the new screen in from the
// right; popping slides it back out. Appearance callbacks: the leaving screen's
// viewWillDisappear and the coming screen's viewWillAppear before the transition, their
// did-variants after it.
class UINavigationController : public UIViewController
{
    Q_OBJECT
public:
    explicit UINavigationController(UIViewController *root = nullptr, QObject *parent = nullptr);

    void pushViewController(UIViewController *vc, bool animated);
    // Runs before every push on any navigation controller (one application-wide step, set once
    // by the application; empty by default).
    static void setWillPushHook(std::function<void(UINavigationController *, UIViewController *)> hook);
    UIViewController *popViewController(bool animated);
    QList<UIViewController *> popToRootViewController(bool animated);
    QList<UIViewController *> popToViewController(UIViewController *vc, bool animated);
    void setViewControllers(const QList<UIViewController *> &vcs, bool animated = false);
    QList<UIViewController *> viewControllers() const;
    UIViewController *topViewController() const;
    UIViewController *visibleViewController() const;

    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    UINavigationBar *navigationBar();

    // Not owned; ignored once a QObject delegate is destroyed.
    void setDelegate(UINavigationControllerDelegate *d);
    UINavigationControllerDelegate *delegate() const;

    bool isTransitioning() const { return transitioning_; }
    bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    QRectF contentFrame() const;
    void transition(UIViewController *from, UIViewController *to, bool animated, bool forward,
                    QList<UIViewController *> removed);
    void updateBar();
    void layoutContent();
    QList<QPointer<UIViewController>> stack_;
    QPointer<UINavigationBar> bar_;
    QPointer<UIView> container_;
    bool barHidden_ = false;
    bool transitioning_ = false;
    UINavigationControllerDelegate *delegate_ = nullptr;   // not owned
    QPointer<QObject> delegateGuard_;
    bool delegateGuarded_ = false;
};
