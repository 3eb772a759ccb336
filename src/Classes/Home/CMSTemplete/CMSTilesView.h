#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIView.h"

#include <optional>
#include <utility>

class UIScrollView;

// The items a tile container repeats its tile for, and where they lie: the chosen items of its
// "data_source" (narrowed by "data_range") and its "offsets". Shared by the grid, the strip and
// the pager.
struct CMSTilesLayout {
    double xoffset = 0, yoffset = 0, xblank = 0, yblank = 0, tailblank = 0;
    // The tile's component dictionary; absent when the container has none.
    PXJson tileTemplete;
    QList<PXJson> items;

    // Starts afresh: no items, the numbers of "offsets" (0 where it has none).
    void reset(const PXJson &compoDic, const PXJson &data);
    // Reads "offsets" into the five numbers; a missing node keeps its number.
    void readOffsets(const PXJson &compoDic, const PXJson &data);
    // Reads the items and the tile template; false when nothing is to be drawn.
    bool readItems(const PXJson &compoDic, const PXJson &data, bool useRange);
    // The start and count a "data_range" gives for n items; nothing when the start is not a
    // valid index. Without a range, all items.
    static std::optional<std::pair<qsizetype, qsizetype>> chooseRange(const QString &range, qsizetype n);
};

// The tile grid ("cms_tilesview"): an optional header, then one tile per chosen item in rows
// that wrap at the container's width. Made by the component factory with its own component
// dictionary and the page data; laid out when drawn and again whenever its width, template or
// data change (a redraw rebuilds, never stacks a second set of tiles); it then grows to hold
// its tiles and asks the root view to re-apply the page's dependences. Main thread.
class CMSTilesView : public UIView, public CMSTargetHolder
{
    Q_OBJECT
public:
    CMSTilesView(const QRectF &frame, const PXJson &templete, const PXJson &data);

    void drawRect(const QRectF &rect) override;
    // Removes earlier tiles and lays the tiles out again.
    void layoutElements();
    // One tile at the running position; null when the factory makes none.
    UIView *drawTileWithCompoDic(const PXJson &compoDic, const PXJson &data, int index);
    void drawHeaderWithCompoDic(const PXJson &compoDic, const PXJson &data);
    void fixContentSize();

    QString templeteString() const { return QString::fromUtf8(templete_.toJsonText()); }
    const PXJson &templete() const { return templete_; }
    void setTemplete(const PXJson &t);
    const PXJson &templeteData() const { return templeteData_; }
    void setTempleteData(const PXJson &d);
    const CMSTilesLayout &tilesLayout() const { return layout_; }
    double useableX() const { return useableX_; }
    double useableY() const { return useableY_; }

private:
    PXJson templete_;
    PXJson templeteData_;
    CMSTilesLayout layout_;
    double useableX_ = 0, useableY_ = 0;
    // The width the tiles were laid out for; none before the first layout.
    std::optional<double> builtWidth_;
};

// The sideways strip ("cms_horiztilesview"): one row of tiles in an inner scroll view that
// scrolls horizontally and never wraps. Laid out like the grid. Main thread.
class CMSHorizTilesView : public UIView, public CMSTargetHolder
{
    Q_OBJECT
public:
    // `unscaled` is the template rectangle; the inner scroll view takes its scaled size.
    CMSHorizTilesView(const QRectF &unscaled, const PXJson &templete, const PXJson &data);

    void drawRect(const QRectF &rect) override;
    void layoutElements();
    UIView *drawTileWithCompoDic(const PXJson &compoDic, const PXJson &data, int index);
    void fixContentSize();

    QString templeteString() const { return QString::fromUtf8(templete_.toJsonText()); }
    const PXJson &templeteData() const { return templeteData_; }
    UIScrollView *scrollView() const { return scrollView_; }
    double useableX() const { return useableX_; }

private:
    PXJson templete_;
    PXJson templeteData_;
    CMSTilesLayout layout_;
    UIScrollView *scrollView_ = nullptr;
    double useableX_ = 0, useableY_ = 0;
    bool built_ = false;
};
