#pragma once

#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class PXCartEmptyView;
class PXCartService;

// The cart screen, root of the cart stack. What the shell needs of it: `update` reloads the
// cart from the server (also on "cartNeedReload"). A reload that finds the cart empty shows the
// empty cart's view with its recommendations over the screen (made once, then hidden or shown).
class PXCartViewController : public UIViewController
{
    Q_OBJECT
public:
    explicit PXCartViewController(QObject *parent = nullptr);
    ~PXCartViewController() override;

    virtual void update();
    // Number of reloads started (each sends "list_cart").
    int updateCount() const { return updateCount_; }

    void viewDidLoad() override;
    // The empty cart's view once a reload found the cart empty (null before).
    PXCartEmptyView *emptyView() const;

private:
    void showEmptyView(bool empty);

    std::shared_ptr<PXCartService> service_;
    int updateCount_ = 0;
    QPointer<PXCartEmptyView> emptyView_;
};
