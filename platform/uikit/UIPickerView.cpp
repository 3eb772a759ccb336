/*
 * Implements the picker as one UIPickerViewColumn per component: a scroll view that is its own
 * scroll delegate, holding a UIPickerViewColumnContent that draws the titles or hosts the
 * delegate's row views. Top and bottom content insets let any row, the first and last included,
 * rest in the vertical middle, which is the selected row. setDataSource, setDelegate and
 * reloadAllComponents all go through rebuild, which adds or removes columns, lays them out, then
 * has each column reload from the data source and delegate. A user's drag or tap calls settle,
 * whose animated scroll ends in finishSettle, then columnSettled, then the delegate's
 * pickerViewDidSelectRow; selectRow goes through moveTo instead and reports nothing.
 */
#include "platform/uikit/UIPickerView.h"

#include "platform/uikit/UIFont.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Used whenever the delegate gives no positive row height.
constexpr double kDefaultRowHeight = 32;
// Height given to a picker made with an empty frame, whose width then becomes at least 320.
constexpr double kDefaultHeight = 216;
constexpr double kColumnGap = 5;
// A touch that moves farther than this from where it began is a drag, not a tap on a row.
constexpr double kPickerTapSlop = 10;

} // namespace

// The rows of one column: titles drawn directly, or the delegate's views placed on the rows.
class UIPickerViewColumnContent : public UIView
{
public:
    UIPickerViewColumn *column = nullptr;

    void touchesBegan(const UITouchSet &touches, UIEvent *) override
    {
        // A new touch starts as a possible tap; touchesEnded selects only while tracking_ is still
        // true.
        start_ = touches.isEmpty() ? QPointF() : touches.first()->locationInView(this);
        tracking_ = true;
    }
    void touchesMoved(const UITouchSet &touches, UIEvent *) override
    {
        if (!touches.isEmpty() && QLineF(start_, touches.first()->locationInView(this)).length() > kPickerTapSlop)
            tracking_ = false;
    }
    void touchesEnded(const UITouchSet &touches, UIEvent *) override;
    void touchesCancelled(const UITouchSet &, UIEvent *) override { tracking_ = false; }

protected:
    void paintContent(QPainter *p) override;

private:
    QPointF start_;
    bool tracking_ = false;
};

class UIPickerViewColumn : public UIScrollView, public UIScrollViewDelegate
{
public:
    // The column is its own scroll delegate so that the ends of drags, deceleration and scrolling
    // animations reach settle and finishSettle.
    UIPickerViewColumn(UIPickerView *picker, int component) : picker_(picker), component_(component)
    {
        setShowsVerticalScrollIndicator(false);
        setShowsHorizontalScrollIndicator(false);
        setAlwaysBounceVertical(true);
        setBackgroundColor(QColor(0, 0, 0, 0));
        content_ = new UIPickerViewColumnContent;
        content_->column = this;
        content_->setBackgroundColor(QColor(0, 0, 0, 0));
        addSubview(content_);
        UIScrollView::setDelegate(this);
    }

    int component() const { return component_; }
    int rowCount() const { return int(titles_.size()); }
    double rowHeight() const { return rowHeight_; }
    int selected() const { return rowCount() ? selected_ : -1; }
    const QStringList &titles() const { return titles_; }
    UIView *rowView(int row) const { return row >= 0 && row < views_.size() ? views_[row].data() : nullptr; }

    // Negative row counts become 0. Each row is offered the view that had the same index before as
    // its reusing view, and views the delegate gives are moved into content_.
    void reload()
    {
        auto *ds = picker_->dataSource();
        auto *dg = picker_->delegate();
        const int rows = ds ? std::max(0, ds->pickerViewNumberOfRowsInComponent(picker_, component_)) : 0;
        const double h = dg ? dg->pickerViewRowHeightForComponent(picker_, component_) : -1;
        rowHeight_ = h > 0 ? h : kDefaultRowHeight;
        titles_.clear();
        QList<QPointer<UIView>> old = views_;
        views_.clear();
        for (int r = 0; r < rows; ++r) {
            titles_ << (dg ? dg->pickerViewTitleForRow(picker_, r, component_) : QString());
            UIView *reuse = r < old.size() ? old[r].data() : nullptr;
            UIView *v = dg ? dg->pickerViewViewForRow(picker_, r, component_, reuse) : nullptr;
            if (v && v->superview() != content_)
                content_->addSubview(v);
            views_ << QPointer<UIView>(v);
        }
        // Views the delegate did not give again are let go.
        for (const auto &v : old)
            if (v && !views_.contains(v) && v->superview() == content_)
                v->removeFromSuperview();
        // The old selection is kept where it still fits: selected 7 with 3 rows becomes 2, and
        // with 0 rows becomes 0. moveTo then jumps there without reporting.
        selected_ = std::clamp(selected_, 0, std::max(0, rows - 1));
        relayout();
        moveTo(selected_, false);
        content_->setNeedsDisplay();
        content_->update();
    }

    void relayout()
    {
        const QRectF b = bounds();
        // Example: bounds height 216 and rows 32 high give an inset of 92, so offsetForRow(0) is
        // -92 and row 0 lies at 92 to 124, the middle band.
        const double inset = std::max(0.0, (b.height() - rowHeight_) / 2);
        setContentInset(UIEdgeInsetsMake(inset, 0, inset, 0));
        setContentSize(QSizeF(b.width(), rowCount() * rowHeight_));
        content_->setFrame(QRectF(0, 0, b.width(), std::max(rowCount() * rowHeight_, 1.0)));
        for (int r = 0; r < views_.size(); ++r)
            if (views_[r])
                views_[r]->setFrame(QRectF(0, r * rowHeight_, b.width(), rowHeight_));
    }

    // Example with rows 32 high and inset 92: row 3 gives offset 96 - 92 = 4.
    double offsetForRow(int row) const { return row * rowHeight_ - contentInset().top(); }

    int rowAtMiddle() const
    {
        if (rowCount() == 0)
            return 0;
        // The inverse of offsetForRow, rounded to the nearest row: offset 20 with inset 92 gives
        // 112 / 32 = 3.5, which lround makes row 4.
        const int r = int(std::lround((contentOffset().y() + contentInset().top()) / rowHeight_));
        return std::clamp(r, 0, rowCount() - 1);
    }

    void moveTo(int row, bool animated)
    {
        selected_ = rowCount() ? std::clamp(row, 0, rowCount() - 1) : 0;
        // Clearing settling_ drops any pending settle, so the end of this scroll, or of one
        // already running, reaches finishSettle and reports nothing.
        settling_ = false;
        setContentOffset(QPointF(0, offsetForRow(selected_)), animated);
        content_->update();
    }

    // The user let go (or tapped a row): turn to `row` and report it once there.
    void settle(int row)
    {
        if (rowCount() == 0)
            return;
        row = std::clamp(row, 0, rowCount() - 1);
        pendingRow_ = row;
        settling_ = true;
        const QPointF target(0, offsetForRow(row));
        // Already in place, no scrolling animation will run to call finishSettle, so it is called
        // here.
        if (contentOffset() == target) {
            finishSettle();
            return;
        }
        setContentOffset(target, true);
    }

    void finishSettle()
    {
        if (!settling_)
            return;
        settling_ = false;
        selected_ = pendingRow_;
        content_->update();
        picker_->columnSettled(this, selected_);
    }

    void scrollViewDidEndDragging(UIScrollView *, bool decelerate) override
    {
        // With momentum, the settle waits for scrollViewDidEndDecelerating instead.
        if (!decelerate)
            settle(rowAtMiddle());
    }
    void scrollViewDidEndDecelerating(UIScrollView *) override { settle(rowAtMiddle()); }
    // A column is no list that pages: a notch past its last row turns nothing, so the row stays
    // chosen without being reported again (which would reset the columns that depend on it).
    bool takesWheelPull() const override { return false; }
    // The animated scroll started by settle ends here, and only then is the row reported.
    void scrollViewDidEndScrollingAnimation(UIScrollView *) override { finishSettle(); }
    // Repaints so the black title follows whichever row is at the middle while scrolling.
    void scrollViewDidScroll(UIScrollView *) override { content_->update(); }

    // Insets and row frames depend on the bounds, so they are recomputed and the selected row is
    // put back in the middle without animation.
    void boundsSizeChanged(const QSizeF &oldSize) override
    {
        UIScrollView::boundsSizeChanged(oldSize);
        relayout();
        setContentOffset(QPointF(0, offsetForRow(selected_)));
    }

    UIPickerView *picker_;

private:
    int component_;
    UIPickerViewColumnContent *content_ = nullptr;
    QStringList titles_;
    QList<QPointer<UIView>> views_;
    double rowHeight_ = kDefaultRowHeight;
    int selected_ = 0;
    int pendingRow_ = 0;
    // True from settle until finishSettle; pendingRow_ holds the row to report.
    bool settling_ = false;
};

void UIPickerViewColumnContent::touchesEnded(const UITouchSet &touches, UIEvent *)
{
    // Only a touch that stayed within kPickerTapSlop since touchesBegan picks a row.
    if (!tracking_ || touches.isEmpty() || !column)
        return;
    tracking_ = false;
    const double y = touches.first()->locationInView(this).y();
    // Content coordinates start at row 0: y 70 with rows 32 high is row 2.
    const int row = int(std::floor(y / column->rowHeight()));
    if (row >= 0 && row < column->rowCount())
        column->settle(row);
}

void UIPickerViewColumnContent::paintContent(QPainter *p)
{
    if (!column)
        return;
    const QRectF b = bounds();
    const double h = column->rowHeight();
    // Only rows meeting the area being repainted are drawn; without clipping, all rows are.
    const QRectF clip = p->hasClipping() ? p->clipBoundingRect() : b;
    const int first = std::max(0, int(std::floor(clip.top() / h)));
    const int last = std::min(column->rowCount() - 1, int(std::ceil(clip.bottom() / h)));
    const int middle = column->rowAtMiddle();
    p->setFont(UIFont::systemFontOfSize(21));
    for (int r = first; r <= last; ++r) {
        // A row with a delegate view draws nothing here; its view covers the row.
        if (column->rowView(r))
            continue;
        // Uses rowAtMiddle, the row at the middle of the current offset, rather than the selected
        // row, so the colour changes as the column turns.
        p->setPen(r == middle ? QColor(Qt::black) : QColor(160, 160, 160));
        p->drawText(QRectF(6, r * h, b.width() - 12, h), Qt::AlignCenter | Qt::TextSingleLine,
                    column->titles().value(r));
    }
}

// --- picker -------------------------------------------------------------------------------------

UIPickerView::UIPickerView(const QRectF &frame)
    : UIView(frame.isEmpty() ? QRectF(frame.topLeft(), QSizeF(std::max(frame.width(), 320.0), kDefaultHeight)) : frame)
{
    setBackgroundColor(QColor(Qt::white));
    // Keeps the columns' rows from drawing outside the picker.
    setClipsToBounds(true);
}

UIPickerView::~UIPickerView() = default;

void UIPickerView::setDataSource(UIPickerViewDataSource *d)
{
    dataSource_.set(d);
    rebuild();
}

void UIPickerView::setDelegate(UIPickerViewDelegate *d)
{
    delegate_.set(d);
    rebuild();
}

void UIPickerView::rebuild()
{
    auto *ds = dataSource_.get();
    const int count = ds ? std::max(0, ds->numberOfComponentsInPickerView(this)) : 0;
    // Columns past the new count are dropped from the end; kept columns keep their index and
    // selection, and new ones take the next index.
    while (columns_.size() > count) {
        UIPickerViewColumn *c = columns_.takeLast();
        c->removeFromSuperview();
    }
    while (columns_.size() < count) {
        auto *c = new UIPickerViewColumn(this, int(columns_.size()));
        addSubview(c);
        columns_.append(c);
    }
    // Laid out before reload so each column's relayout in reload uses its new size.
    layoutSubviews();
    for (auto *c : columns_)
        c->reload();
}

void UIPickerView::reloadAllComponents()
{
    // Also asks the data source again for the number of components.
    rebuild();
}

void UIPickerView::reloadComponent(int component)
{
    if (component >= 0 && component < columns_.size())
        columns_[component]->reload();
}

int UIPickerView::numberOfRowsInComponent(int component) const
{
    return component >= 0 && component < columns_.size() ? columns_[component]->rowCount() : 0;
}

QSizeF UIPickerView::rowSizeForComponent(int component) const
{
    if (component < 0 || component >= columns_.size())
        return QSizeF();
    return QSizeF(columns_[component]->bounds().width(), columns_[component]->rowHeight());
}

void UIPickerView::selectRow(int row, int component, bool animated)
{
    if (component >= 0 && component < columns_.size())
        columns_[component]->moveTo(row, animated);
}

int UIPickerView::selectedRowInComponent(int component) const
{
    return component >= 0 && component < columns_.size() ? columns_[component]->selected() : -1;
}

UIView *UIPickerView::viewForRow(int row, int component) const
{
    return component >= 0 && component < columns_.size() ? columns_[component]->rowView(row) : nullptr;
}

QString UIPickerView::titleForRow(int row, int component) const
{
    return component >= 0 && component < columns_.size() ? columns_[component]->titles().value(row) : QString();
}

UIScrollView *UIPickerView::scrollViewForComponent(int component) const
{
    return component >= 0 && component < columns_.size() ? columns_[component] : nullptr;
}

void UIPickerView::columnSettled(UIPickerViewColumn *column, int row)
{
    // Reached only through finishSettle, so only rows the user settles on are reported.
    if (auto *d = delegate_.get())
        d->pickerViewDidSelectRow(this, row, column->component());
}

void UIPickerView::layoutSubviews()
{
    UIView::layoutSubviews();
    const QRectF b = bounds();
    const int n = int(columns_.size());
    if (n == 0)
        return;
    // Widths from the delegate; the others share what is left equally.
    QList<double> widths;
    double fixed = 0;
    int flexible = 0;
    for (int i = 0; i < n; ++i) {
        const double w = delegate_ ? delegate_->pickerViewWidthForComponent(this, i) : -1;
        widths << w;
        if (w > 0)
            fixed += w;
        else
            ++flexible;
    }
    // Example: width 320, three columns, the delegate gives 100 for column 0 only. gaps is 20,
    // share is (320 - 20 - 100) / 2 = 100, and total is 100 + 200 + 10 = 310.
    const double gaps = kColumnGap * (n + 1);
    const double share = flexible ? std::max(0.0, (b.width() - gaps - fixed) / flexible) : 0;
    const double total = fixed + share * flexible + kColumnGap * (n - 1);
    // Centres the columns, never closer than one gap to the left edge; the example starts at x =
    // 5, putting the columns at 5, 110 and 215.
    double x = b.left() + std::max(kColumnGap, (b.width() - total) / 2);
    for (int i = 0; i < n; ++i) {
        const double w = widths[i] > 0 ? widths[i] : share;
        const QRectF f(x, b.top(), w, b.height());
        if (columns_[i]->frame() != f)
            columns_[i]->setFrame(f);
        x += w + kColumnGap;
    }
}

void UIPickerView::paintContent(QPainter *p)
{
    UIView::paintContent(p);
    if (!showsSelectionIndicator_ || columns_.isEmpty())
        return;
    const QRectF b = bounds();
    // The band uses the first column's row height and sits at the vertical centre, where each
    // column's insets place its selected row: height 216 and rows 32 high give lines at 92 and
    // 124.
    const double h = columns_.first()->rowHeight();
    const double top = b.center().y() - h / 2;
    p->setPen(QPen(QColor(205, 205, 205), 0.5));
    p->drawLine(QPointF(b.left(), top), QPointF(b.right(), top));
    p->drawLine(QPointF(b.left(), top + h), QPointF(b.right(), top + h));
}
