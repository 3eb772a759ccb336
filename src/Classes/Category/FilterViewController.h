#pragma once

#include "platform/uikit/UIViewController.h"

#include <QPointer>

// A container that shows the result screen of a product-list link inside its own view: the
// category list for a "cate_id", else the keyword results for "keywords" (with "cid"). Each
// new link replaces the screen shown before. The shown screen's view is added without making
// it a child screen; the container owns it. Nothing in the app opens the container yet.
class FilterViewController : public UIViewController
{
    Q_OBJECT
public:
    explicit FilterViewController(QObject *parent = nullptr);

    void refreshWithLinkURL(const QString &link);
    UIViewController *showCtrlor() const { return showCtrlor_; }

    void viewDidLoad() override;

private:
    QPointer<UIViewController> showCtrlor_;
};
