/*
 * Rebuilds the tab row from scratch on every refresh. Old buttons go, and the frame takes the
 * screen width and is 45 high, or 0 when empty. One button is laid out per named group among the
 * first six. A tap goes through topCategorySelected, which records the index, rebuilds and then
 * tells the delegate; setSelectedIndex rebuilds without telling anyone.
 */
#include "PXDevLib/PXUILib/PXCategoryExpandView/PXCategoryExpandTopView.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"

#include <algorithm>

PXCategoryExpandTopView::PXCategoryExpandTopView(const QRectF &frame) : UIView(frame) {}

// Group i's name is the first value of the first dictionary in its level2 list; an index out of
// range, an empty list or an empty dictionary gives a null variant.
QVariant PXCategoryExpandTopView::groupName(const QVariantList &info, int i)
{
    if (i < 0 || i >= info.size())
        return QVariant();
    const QVariantList level2 = info[i].toMap().value(QStringLiteral("level2")).toList();
    if (level2.isEmpty())
        return QVariant();
    const QVariantMap entry = level2.first().toMap();
    return entry.isEmpty() ? QVariant() : entry.first();
}

void PXCategoryExpandTopView::removeAllSubView()
{
    // Only buttons go; other subviews, such as the bottom line PXCategoryExpandView adds, stay.
    const QList<UIView *> views = subviews();
    for (UIView *v : views)
        if (dynamic_cast<UIButton *>(v))
            v->removeFromSuperview();
}

void PXCategoryExpandTopView::refreshWithDataInfo(const QVariantList &info, qint64 index, bool empty)
{
    info_ = info;
    isEmpty_ = empty;
    currentSelectedIndex_ = index;
    removeAllSubView();
    const double W = UIScreen::mainScreen()->bounds().width();
    setFrame(QRectF(0, 0, W, empty ? 0 : kHeight));
    if (empty)
        return;
    const int n = int(std::min<qsizetype>(info.size(), kMaxTabs));
    for (int i = 0; i < n; ++i) {
        const QVariant name = groupName(info, i);
        // A group without a usable name gets no tab; the others keep their places.
        if (PXFunction::checkStringValid(name))
            addSubview(makeTab(name.toString(), i, n));
    }
}

UIButton *PXCategoryExpandTopView::makeTab(const QString &title, int i, int n)
{
    const double W = UIScreen::mainScreen()->bounds().width();
    const bool chosen = i == currentSelectedIndex_;
    auto *tab = UIButton::buttonWithType(UIButtonType::Custom);
    // Tabs share the width by n, the number of groups shown, not the number named. With 3 groups
    // on a 375-wide screen each tab is 125 wide and tab 2 starts at 250, even when group 1 gets no
    // tab.
    tab->setFrame(QRectF(i * W / n, 0, W / n, kHeight));
    tab->setTag(i);
    tab->setTitle(title);
    tab->titleLabel()->setFont(UIFont::systemFontOfSize(kFontSize));
    tab->setTitleColor(Qt::red, UIControlStateSelected);
    tab->setTitleColor(Qt::red, UIControlStateHighlighted);
    tab->setTitleColor(chosen ? QColor(Qt::white) : colorWithHex(kTitleColor), UIControlStateNormal);
    tab->setSelected(chosen);
    tab->setBackgroundColor(Qt::transparent);
    QPointer<PXCategoryExpandTopView> self(this);
    // The weak pointer makes a tap that arrives after this view is gone do nothing.
    tab->addTarget(this, [self](UIControl *sender, UIEvent *) {
        if (self)
            self->topCategorySelected(static_cast<UIButton *>(sender));
    }, UIControlEventTouchUpInside);

    const QRectF b = tab->bounds();
    auto *underline = new UIView(QRectF(0, b.height() - 1, b.width(), 1));
    underline->setBackgroundColor(chosen ? colorWithHex(kUnderlineColor) : QColor(Qt::transparent));
    underline->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    underline->setUserInteractionEnabled(false);
    tab->addSubview(underline);
    auto *separator = new UIView(QRectF(b.width() - 1, 1, 1, b.height() - 2));
    separator->setBackgroundColor(colorWithHex(kSeparatorColor));
    separator->setAutoresizingMask(UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleLeftMargin);
    separator->setUserInteractionEnabled(false);
    tab->addSubview(separator);
    return tab;
}

void PXCategoryExpandTopView::setSelectedIndex(qint64 index)
{
    refreshWithDataInfo(info_, index, isEmpty_);
}

void PXCategoryExpandTopView::topCategorySelected(UIButton *button)
{
    // A tap on the chosen tab does nothing: no rebuild and no delegate call.
    if (!button || button->tag() == currentSelectedIndex_)
        return;
    currentSelectedIndex_ = button->tag();
    // The rebuild replaces every tab, so the button handed to the delegate has already been
    // removed from the row.
    refreshWithDataInfo(info_, currentSelectedIndex_, isEmpty_);
    if (auto *d = delegate_.get())
        d->categoryExpandTopViewDidSelectTopCategory(this, button);
}
