#pragma once

#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "PXDevLib/PXUILib/PXImagePageScrollView/PXImagePageScrollView.h"

#include <QPointer>

// Floor of component 155: a full-width 950 x 280 picture carousel that turns by itself every
// 5 seconds and wraps around. Only items with a picture make pages; a tap on a page routes the
// link of the item whose picture it shows.
class PXComponent155View : public PXComponentView, public PXImagePageScrollViewDelegate
{
    Q_OBJECT
public:
    explicit PXComponent155View(const PXJson &componentDict);
    ~PXComponent155View() override;

    PXImagePageScrollView *imageScrollView() const { return imageScrollView_; }

    // Makes the pages again from the items that have a picture, starting at page 0.
    void configView() override;

    // The item whose picture page `pageIndex` shows; nil past the pages.
    PXJson itemOfPage(qint64 pageIndex) const;

    void pxImagePageScrollViewDidTapInPage(PXImagePageScrollView *view, qint64 pageIndex, const QPointF &point,
                                           const UIImage &image, const QString &imageURL) override;

    // On a page, the pages beside the first and the auto-play wait for the page's next turn.
    bool hasWaitingParts() const override;

protected:
    void buildContent() override;
    void loadWaitingParts(const std::optional<QRectF> &area) override;

private:
    QPointer<PXImagePageScrollView> imageScrollView_;
    bool pagesWaiting_ = false;
};
