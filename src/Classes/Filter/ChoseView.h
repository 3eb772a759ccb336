#pragma once

#include "Classes/Filter/PXFilterOption.h"
#include "Classes/Search/PhotoThumbnailView.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

// One option row of the filter panel: the option's name, "全部" and its choices in a
// scrolling chooser between two arrows. Its tag is the option's position in the panel's list;
// the chooser reports picks to the panel body (`superView`). Main thread.
class ChoseView : public UIView
{
    Q_OBJECT
public:
    explicit ChoseView(const QRectF &frame);

    void setSuperView(PhotoThumbnailDlegate *body) { superView_ = body; }
    // A copy of the option; assigning rebuilds the row.
    void setBtnCountDic(const PXFilterOption &option);
    const PXFilterOption &btnCountDic() const { return btnCountDic_; }
    void setBtnCountArray(const QStringList &items);
    void creatTabView(const PXFilterOption &option);
    PhotoThumbnailView *chooser() const { return chooser_; }

private:
    PXFilterOption btnCountDic_;
    QStringList btnCountArray_;
    PhotoThumbnailDlegate *superView_ = nullptr;
    QPointer<PhotoThumbnailView> chooser_;
    QList<QPointer<UIView>> rowViews_;
};
