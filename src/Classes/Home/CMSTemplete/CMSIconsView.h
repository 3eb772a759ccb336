#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "PXDevLib/PXUILib/PXPageScrollView/PXPageScrollView.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

// The icon pager ("cms_iconsview"): the items of its data four to a page on a pager with a page
// control, each icon made by the component factory from the tile template with the item as its
// data. Every page is built when the pager first draws (a redraw builds the pages afresh).
// Made by the component factory; main thread.
class CMSIconsView : public UIView, public CMSTargetHolder, public PXPageScrollViewDataSource, public PXPageScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kIconsPerPage = 4;

    // `unscaled` is the template rectangle: the pager grows with the view when it is scaled.
    CMSIconsView(const QRectF &unscaled, const PXJson &templete);
    ~CMSIconsView() override;

    qint64 calculatePageCount() const;
    UIView *pageViewForPageIndex(qint64 pageIndex);
    void layoutELements(qint64 pageIndex);
    UIView *drawTitleWithCompoDic(const PXJson &compoDic, const PXJson &data, int index);

    qint64 numberOfPagesInPageScrollView(PXPageScrollView *view) override;
    UIView *pageScrollView(PXPageScrollView *view, qint64 pageIndex) override;

    QString templeteString() const { return QString::fromUtf8(templete_.toJsonText()); }
    const PXJson &templeteData() const { return templeteData_; }
    void setTempleteData(const PXJson &d) { templeteData_ = d; }
    PXPageScrollView *contentView() const { return contentView_; }

private:
    PXJson templete_;
    PXJson templeteData_;
    PXPageScrollView *contentView_ = nullptr;
    QPointer<UIView> pageView_;
    double xoffset_ = 0, yoffset_ = 0, xblank_ = 0, useableX_ = 0, useableY_ = 0;
};
