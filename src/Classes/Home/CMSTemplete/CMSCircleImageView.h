#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "PXDevLib/PXUILib/PXImagePageScrollView/PXImagePageScrollView.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIView.h"

#include <QVariantList>

// The template banner ("cms_circleimageview"): a circular carousel of the pictures of its items
// that turns every 3 seconds; a tap reports the link of the item whose page was tapped
// ("link_url", else the CMS page of its "page_id"), with the page index appended when the
// template asks. Made by the component factory; main thread.
class CMSCircleImageView : public UIView, public CMSTargetHolder, public PXImagePageScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kAutoPlaySeconds = 3;

    // `unscaled` is the template rectangle; the carousel takes its scaled size.
    explicit CMSCircleImageView(const QRectF &unscaled);
    ~CMSCircleImageView() override;

    void drawRect(const QRectF &rect) override;
    // Items with "img_url" as {"img_url", "link_url"} maps; empty unless a non-empty array.
    static QVariantList convertDatasFromSource(const PXJson &source);
    void refreshCircleView();
    void pxImagePageScrollViewDidTapInPage(PXImagePageScrollView *view, qint64 pageIndex, const QPointF &point,
                                           const UIImage &image, const QString &imageURL) override;

    const PXJson &dataSource() const { return dataSource_; }
    void setDataSource(const PXJson &d);
    const QVariantList &circleDatas() const { return circleDatas_; }
    void setCircleDatas(const QVariantList &d) { circleDatas_ = d; }
    bool indexEnabled() const { return indexEnabled_; }
    void setIndexEnabled(bool e) { indexEnabled_ = e; }
    int pageCtlAlignment() const { return pageCtlAlignment_; }
    void setPageCtlAlignment(int a);
    PXImagePageScrollView *contentView() const { return contentView_; }

private:
    PXImagePageScrollView *contentView_ = nullptr;
    PXJson dataSource_;
    QVariantList circleDatas_;
    bool indexEnabled_ = false;
    int pageCtlAlignment_ = 2;
    bool shown_ = false;
};
