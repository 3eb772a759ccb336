#pragma once

#include "platform/uikit/UIControl.h"

// A row of page dots. A tap on the left or right half moves one page and sends ValueChanged.
class UIPageControl : public UIControl
{
    Q_OBJECT
public:
    static constexpr double kDotSize = 7.0;
    static constexpr double kDotSpacing = 9.0;
    explicit UIPageControl(const QRectF &frame = QRectF());
    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int n);
    int currentPage() const { return current_; }
    void setCurrentPage(int p);
    bool hidesForSinglePage() const { return hidesForSingle_; }
    void setHidesForSinglePage(bool h);
    bool defersCurrentPageDisplay() const { return defers_; }
    void setDefersCurrentPageDisplay(bool d) { defers_ = d; }
    void updateCurrentPageDisplay();
    QColor pageIndicatorTintColor() const { return dot_; }
    void setPageIndicatorTintColor(const QColor &c) { dot_ = c; update(); }
    QColor currentPageIndicatorTintColor() const { return currentDot_; }
    void setCurrentPageIndicatorTintColor(const QColor &c) { currentDot_ = c; update(); }
    QSizeF sizeForNumberOfPages(int n) const;
    QSizeF sizeThatFits(const QSizeF &) const override { return sizeForNumberOfPages(pages_); }
    void endTrackingWithTouch(UITouch *touch, UIEvent *event) override;
    // Centre of a dot in the control's coordinates.
    QPointF dotCenter(int page) const;
    bool isDisplayHidden() const;

protected:
    void paintContent(QPainter *p) override;

private:
    int pages_ = 0;
    int current_ = 0;
    int displayed_ = 0;
    bool hidesForSingle_ = false;
    bool defers_ = false;
    QColor dot_ = QColor(255, 255, 255, 85);
    QColor currentDot_ = Qt::white;
};
