/*
 * Lays out the chooser as a tab row over a grid of entry buttons and rebuilds the grid on every
 * change. setDataGroup checks the data, flattens it to one group without tabs when no group has
 * third-level entries, and reloads. reloadWithExpanded refreshes the tabs, rebuilds the entry and
 * load-more buttons, resizes the grid and itself, and reports the frame change. Taps on tabs,
 * entries and load-more change the selection or the fold, reload, and then tell the delegate.
 */
#include "PXDevLib/PXUILib/PXCategoryExpandView/PXCategoryExpandView.h"

#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"

namespace {
const QString kExpandLevel2 = QStringLiteral("level2");
const QString kExpandLevel3 = QStringLiteral("level3");

double expandScreenWidth() { return UIScreen::mainScreen()->bounds().width(); }

// A dictionary with exactly one value, and that value a text.
bool expandIsNamedEntry(const QVariant &v)
{
    if (v.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap m = v.toMap();
    return m.size() == 1 && m.first().typeId() == QMetaType::QString;
}

bool expandIsList(const QVariant &v) { return v.typeId() == QMetaType::QVariantList; }

UIView *expandBottomLine(double y, double width)
{
    auto *line = new UIView(QRectF(0, y, width, 1));
    line->setBackgroundColor(colorWithHex(PXCategoryExpandView::kLineColor));
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    line->setUserInteractionEnabled(false);
    return line;
}
} // namespace

PXCategoryExpandView::PXCategoryExpandView(const QRectF &frame) : UIView(frame)
{
    const double W = expandScreenWidth();
    setBackgroundColor(Qt::white);
    auto *top = new PXCategoryExpandTopView(QRectF(0, 0, W, PXCategoryExpandTopView::kHeight));
    top->addSubview(expandBottomLine(PXCategoryExpandTopView::kHeight - 1, W));
    top->setDelegate(this);
    addSubview(top);
    topContainer_ = top;
    // The grid is at 55 and 85 high only until the first reload, which puts it under the tab row
    // and sizes it to its rows.
    auto *grid = new UIView(QRectF(0, 55, W, 85));
    grid->addSubview(expandBottomLine(84, W));
    addSubview(grid);
    bottomContainer_ = grid;
}

bool PXCategoryExpandView::isDataGroupValid(const QVariant &object)
{
    if (!expandIsList(object))
        return false;
    const QVariantList groups = object.toList();
    if (groups.isEmpty())
        return false;
    // Every group must be a dictionary whose level2 holds exactly one named entry and whose level3
    // is a list of named entries, possibly empty; one bad group rejects the whole data.
    for (const QVariant &g : groups) {
        if (g.typeId() != QMetaType::QVariantMap)
            return false;
        const QVariantMap group = g.toMap();
        const QVariant level2 = group.value(kExpandLevel2);
        const QVariant level3 = group.value(kExpandLevel3);
        if (!expandIsList(level2) || !expandIsList(level3))
            return false;
        const QVariantList l2 = level2.toList();
        if (l2.size() != 1 || !expandIsNamedEntry(l2.first()))
            return false;
        for (const QVariant &e : level3.toList())
            if (!expandIsNamedEntry(e))
                return false;
    }
    return true;
}

void PXCategoryExpandView::setDataGroup(const QVariant &object)
{
    if (!isDataGroupValid(object))
        return;
    const QVariantList groups = object.toList();
    bool third = false;
    // One group with third-level entries is enough to keep the tabs.
    for (const QVariant &g : groups)
        third = third || !g.toMap().value(kExpandLevel3).toList().isEmpty();
    hasNoThirdLevelCategory_ = !third;
    if (third) {
        dataGroup_ = groups;
    } else {
        // No third level: the second-level entries become the grid of one group without tabs.
        QVariantList entries;
        for (const QVariant &g : groups)
            entries << g.toMap().value(kExpandLevel2).toList().first();
        // With groups A and B whose level3 lists are empty, the data becomes one group whose
        // level3 is A's and B's level2 entries. The top view is then refreshed as empty, 0 high.
        dataGroup_ = QVariantList{QVariantMap{{kExpandLevel3, entries}}};
    }
    reload();
}

void PXCategoryExpandView::reload()
{
    reloadWithExpanded(expanded_);
}

// Up to eight entries fill rows of four, rounded up (5 gives 2, 8 gives 2). More than eight take 2
// rows folded; expanded they take c/4 + 1, room for the entries plus the load-more button (9 gives
// 3, 12 gives 4).
int PXCategoryExpandView::rowsFor(int c, bool expanded)
{
    if (c <= 8)
        return (c + kColumns - 1) / kColumns;
    return expanded ? c / kColumns + 1 : 2;
}

bool PXCategoryExpandView::isEntryShown(int j, int c, bool expanded)
{
    // Folded, only entries 0 to 6 show and load-more takes the eighth place; with exactly eight
    // entries there is no load-more, so all of them show.
    return expanded || j < kFoldedEntries || c == 8;
}

QVariantList PXCategoryExpandView::entriesOfSelectedGroup() const
{
    // A selected tab outside the data gives no entries, and so an empty grid.
    if (selectedTop_ < 0 || selectedTop_ >= dataGroup_.size())
        return {};
    return dataGroup_[int(selectedTop_)].toMap().value(kExpandLevel3).toList();
}

QList<UIButton *> PXCategoryExpandView::gridButtons() const
{
    QList<UIButton *> out;
    if (bottomContainer_)
        for (UIView *v : bottomContainer_->subviews())
            if (auto *b = dynamic_cast<UIButton *>(v); b && b != loadMore_)
                out << b;
    return out;
}

UIButton *PXCategoryExpandView::makeEntry(const QVariantMap &entry, int j)
{
    const double W = expandScreenWidth();
    const int k = j % kColumns;
    const int r = j / kColumns;
    const bool chosen = j == selectedBottom_;
    const QColor textColor = chosen ? QColor(Qt::white) : colorWithHex(kTitleColor);
    auto *b = UIButton::buttonWithType(UIButtonType::Custom);
    // The four columns are each 0.21875 of the width and start 77/320 of it apart, after a margin
    // of 1/32. On a 320-wide screen column 2 starts at 164, and row 1 at y 47.
    b->setFrame(QRectF(W * (k * 77.0 / 320 + 1.0 / 32), r * kRowPitch + kGridTop, W * 0.21875, kEntryHeight));
    b->setTag(j);
    setTagData(b, entry.firstKey());
    b->setBackgroundColor(Qt::transparent);
    auto *label = new UILabel(QRectF((W * 0.21875 - W * 0.203125) * 0.5, 2, W * 0.203125, 25));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setFont(UIFont::systemFontOfSize(kFontSize));
    label->setBackgroundColor(Qt::transparent);
    label->setText(entry.first().toString());
    label->setTextColor(textColor);
    label->setHighlightedTextColor(Qt::white);
    label->setUserInteractionEnabled(false);
    b->addSubview(label);
    b->setTitleColor(textColor, UIControlStateNormal);
    b->setTitleColor(Qt::white, UIControlStateSelected);
    b->setTitleColor(Qt::white, UIControlStateHighlighted);
    b->titleLabel()->setFont(UIFont::systemFontOfSize(kFontSize));
    const UIImage normal = UIImage::imageNamed(QStringLiteral("guan_top_normal"));
    const UIImage selected = UIImage::imageNamed(QStringLiteral("guan_top_selected"));
    b->setBackgroundImage(chosen ? selected : normal, UIControlStateNormal);
    b->setBackgroundImage(selected, UIControlStateHighlighted);
    b->setBackgroundImage(selected, UIControlStateSelected);
    b->setAdjustsImageWhenHighlighted(false);
    b->setSelected(chosen);
    QPointer<PXCategoryExpandView> self(this);
    b->addTarget(this, [self](UIControl *sender, UIEvent *) {
        if (self)
            self->bottomCategorySelected(static_cast<UIButton *>(sender));
    }, UIControlEventTouchUpInside);
    return b;
}

void PXCategoryExpandView::layoutLoadMore(int c, int &rows)
{
    if (loadMore_)
        loadMore_->removeFromSuperview();
    loadMore_ = nullptr;
    if (c <= 8)
        return;
    const double W = expandScreenWidth();
    auto *more = UIButton::buttonWithType(UIButtonType::Custom);
    more->setBackgroundColor(Qt::transparent);
    QPointer<PXCategoryExpandView> self(this);
    more->addTarget(this, [self](UIControl *sender, UIEvent *) {
        if (self)
            self->expandButtonClicked(static_cast<UIButton *>(sender));
    }, UIControlEventTouchUpInside);
    more->setTitle(QStringLiteral("更多..."));
    more->setTitleColor(colorWithHex(kTitleColor));
    more->titleLabel()->setFont(UIFont::systemFontOfSize(kFontSize));
    bottomContainer_->addSubview(more);
    if (expanded_) {
        more->setTitle(QStringLiteral("收起 "));
        // Expanded, it sits in the last column of row c/4: with 10 entries that is row 2, beside
        // entries 8 and 9.
        more->setFrame(QRectF(W * 0.75, (c / kColumns) * kRowPitch + kGridTop, W * 0.221875, kEntryHeight));
        more->setBackgroundImage(UIImage::imageNamed(QStringLiteral("guan_expand")));
        rows = c / kColumns + 1;
    } else {
        // The place of the eighth entry.
        more->setFrame(QRectF(W * 0.75, kRowPitch + kGridTop, W * 0.221875, kEntryHeight));
        more->setBackgroundImage(UIImage::imageNamed(QStringLiteral("guan_top_normal")));
        rows = 2;
    }
    loadMore_ = more;
}

void PXCategoryExpandView::reloadWithExpanded(bool expanded)
{
    expanded_ = expanded;
    // Only entry buttons are removed here; layoutLoadMore replaces load-more, and the grid's
    // bottom line stays.
    for (UIButton *b : gridButtons())
        b->removeFromSuperview();
    bottomSelected_ = nullptr;
    topContainer_->refreshWithDataInfo(dataGroup_, selectedTop_, hasNoThirdLevelCategory_);
    const QVariantList entries = entriesOfSelectedGroup();
    const int c = int(entries.size());
    // The folded count holds for eight entries or fewer; for more, layoutLoadMore sets rows by the
    // fold.
    int rows = rowsFor(c, false);
    for (int j = 0; j < c; ++j) {
        if (!isEntryShown(j, c, expanded_))
            continue;
        UIButton *b = makeEntry(entries[j].toMap(), j);
        if (j == selectedBottom_)
            bottomSelected_ = b;
        bottomContainer_->addSubview(b);
    }
    layoutLoadMore(c, rows);
    const double W = expandScreenWidth();
    // An empty grid is 0 high, so the view ends at the tab row. Otherwise the grid is 35 per row
    // plus 19: two rows give 89.
    bottomContainer_->setFrame(
        QRectF(0, topContainer_->frame().bottom(), W, rows > 0 ? rows * kRowPitch + kGridBottomPadding : 0));
    const QRectF before = frame();
    const QRectF after(before.x(), before.y(), W, bottomContainer_->frame().bottom());
    setFrame(after);
    // The delegate gets the old and new frames on every reload, even when they are equal.
    if (auto *d = delegate_.get())
        d->categoryExpandViewDidChangeFrame(this, before, after);
}

void PXCategoryExpandView::forceSetSelectedIndex(qint64 index)
{
    selectedTop_ = index;
    topContainer_->setSelectedIndex(index);
    // The new tab's entry 0 is chosen and the grid folded before the rebuild. Entry 0 is then
    // tapped in code, which reloads again and tells the delegate.
    selectedBottom_ = 0;
    expanded_ = false;
    reload();
    const QList<UIButton *> buttons = gridButtons();
    if (!buttons.isEmpty() && buttons.first()->tag() == 0)
        bottomCategorySelected(buttons.first());
}

void PXCategoryExpandView::expandButtonClicked(UIButton *button)
{
    Q_UNUSED(button);
    expanded_ = !expanded_;
    reload();
}

void PXCategoryExpandView::bottomCategorySelected(UIButton *button)
{
    if (!button)
        return;
    selectedBottom_ = button->tag();
    const QString info = tagData(button).toString();
    // The id is read before reload, which removes the tapped button from the grid; the weak
    // pointer hands the delegate null if the button no longer exists.
    QPointer<UIButton> tapped(button);
    reload();
    if (auto *d = delegate_.get())
        d->categoryExpandViewDidSelectBottomCategory(this, tapped, info);
}

void PXCategoryExpandView::categoryExpandTopViewDidSelectTopCategory(PXCategoryExpandTopView *view, UIButton *button)
{
    Q_UNUSED(view);
    // A null button chooses tab 0.
    const int t = button ? button->tag() : 0;
    selectedTop_ = t;
    selectedBottom_ = 0;
    expanded_ = false;
    reload();
    // The delegate may destroy this view, and then the weak pointer stops the second report.
    QPointer<PXCategoryExpandView> self(this);
    if (auto *d = delegate_.get())
        d->categoryExpandViewDidSelectTopCategory(this, button);
    if (!self)
        return;
    const QVariantList first = entriesOfSelectedGroup();
    // The new tab's first entry is reported as chosen, with no button; a tab with no entries gives
    // a null id.
    const QString info = first.isEmpty() ? QString() : first.first().toMap().firstKey();
    if (auto *d = delegate_.get())
        d->categoryExpandViewDidSelectBottomCategory(this, nullptr, info);
}
