#pragma once

#include "platform/uikit/UIViewController.h"

#include <memory>

class PXCartService;

// The cart screen, root of the cart stack. What the shell needs of it: `update` reloads the
// cart from the server (also on "cartNeedReload").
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

private:
    std::shared_ptr<PXCartService> service_;
    int updateCount_ = 0;
};
