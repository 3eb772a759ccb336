#pragma once

#include "platform/foundation/PXJson.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"

#include <QColor>
#include <QPointer>

// A CMS page that is already loaded, shown as a stack of native floors under a 44-point title
// bar. It sends no request of its own: the opener hands it the page answer through setCmsDict
// before the view loads (entry value "cmsDict", a PXJson).
class PXCMSViewController : public UIViewController
{
    Q_OBJECT
    Q_PROPERTY(PXJson cmsDict READ cmsDict WRITE setCmsDict)
public:
    PXCMSViewController();
    ~PXCMSViewController() override;

    const PXJson &cmsDict() const { return cmsDict_; }
    void setCmsDict(const PXJson &cmsDict) { cmsDict_ = cmsDict; }

    void reloadContentViewScrollToTop(bool scrollToTop);
    void clearContentview();
    static QColor getBackgroundColorFromPageName(const QString &pageName);

    UIView *navToolsView() const { return navToolsView_; }
    UIScrollView *contentView() const { return contentView_; }
    UILabel *titleLabel() const { return titleLabel_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    bool appearing_ = false;
    PXJson cmsDict_;
    QPointer<UIView> navToolsView_;
    QPointer<UIScrollView> contentView_;
    QPointer<UILabel> titleLabel_;
};
