#pragma once

#include "platform/uikit/UIControl.h"

#include <QImage>
#include <QTransform>

#include <vector>

// A row of page dots. A tap on the left or right half moves one page and sends ValueChanged.
// Main thread. Each dot is drawn once per colour and place on the window and kept as a small
// picture of exactly those pixels (its stamp): a banner turning under the dots repaints them on
// every frame.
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
    // On by default. Off, every dot is drawn afresh (comparisons of the window's pictures).
    static void setDotStampsEnabled(bool enabled);

protected:
    void paintContent(QPainter *p) override;

private:
    // A dot as the window's painter draws it with the transform `toDevice`: its pixels, blended
    // over nothing, to be put down at `at`.
    struct DotStamp {
        QTransform toDevice;
        QPointF center;
        QRgb color = 0;
        QImage pixels;
        QPoint at;
    };
    // The stamp of a dot centred at `center` in `color` under `toDevice`, made when missing; null
    // where the dot cannot be stamped (off the device's top or left side).
    const DotStamp *dotStamp(const QTransform &toDevice, const QPointF &center, const QColor &color);
    std::vector<DotStamp> stamps_;

    int pages_ = 0;
    int current_ = 0;
    int displayed_ = 0;
    bool hidesForSingle_ = false;
    bool defers_ = false;
    QColor dot_ = QColor(255, 255, 255, 85);
    QColor currentDot_ = Qt::white;
};
