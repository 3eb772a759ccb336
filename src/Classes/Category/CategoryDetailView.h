#pragma once

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIScrollView.h"

#include <QPointer>

// A placeholder of an earlier category tab's detail pane: a yellow scroll view filling it.
// Nothing creates it and it shows nothing yet; refresh() does nothing.
class CategoryDetailView : public UIView
{
    Q_OBJECT
public:
    explicit CategoryDetailView(const QRectF &frame);
    void refresh() {}
    UIScrollView *scrollView() const { return scrollView_; }

private:
    QPointer<UIScrollView> scrollView_;
};
