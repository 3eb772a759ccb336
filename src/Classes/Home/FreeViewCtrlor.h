#pragma once

#include "Classes/Home/CMSTemplete/CMSBaseView.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

class UILabel;

// A CMS page drawn by the template engine: a 49-point header with the page's name over the
// template page root view, built from the page's own template (which wins) or the one the CMS
// link manager chose (HTML and H5 pages). Taps in the page, its pull-to-refresh link
// ("local_refresh://", which the router has no screen for) and in-app redirects of its web
// content go to the link router; once it has taken a tapped link, the page's pull and spinning
// buttons end. The opener sets the entry values ("linkURL", "cmsDic", "templete") before the
// view loads. Main thread.
class FreeViewCtrlor : public UIViewController, public CMSBaseViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString linkURL READ linkURL WRITE setLinkURL)
    Q_PROPERTY(PXJson cmsDic READ cmsDic WRITE setCmsDic)
    Q_PROPERTY(QString templete READ templete WRITE setTemplete)
public:
    static constexpr double kHeaderHeight = 49;

    FreeViewCtrlor();
    ~FreeViewCtrlor() override;

    QString linkURL() const { return linkURL_; }
    void setLinkURL(const QString &l) { linkURL_ = l; }
    PXJson cmsDic() const { return cmsDic_; }
    void setCmsDic(const PXJson &d) { cmsDic_ = d; }
    QString templete() const { return templete_; }
    void setTemplete(const QString &t) { templete_ = t; }

    void cmsBaseViewDidSelect(CMSBaseView *view, const QString &linkURL) override;
    void cmsBaseViewDidGotRederectURL(CMSBaseView *view, const QString &rederectURL, const QString &webPageHost) override;

    CMSBaseView *pageView() const { return pageView_; }
    UIView *headerView() const { return headerView_; }
    UILabel *titleLabel() const { return titleLabel_; }

protected:
    void viewDidLoad() override;

private:
    QString linkURL_;
    PXJson cmsDic_;
    QString templete_;
    QPointer<CMSBaseView> pageView_;
    QPointer<UIView> headerView_;
    QPointer<UILabel> titleLabel_;
};
