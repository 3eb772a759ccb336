/*
 * Builds the category screen's sort bar on a scroll view: a name button that asks the delegate to
 * pop back, the sort buttons laid out by PXSortBarRules, and a filter button. The current sort key
 * lives in strtype_. A press goes through PXSortBarRules, which restyles the buttons and returns
 * the new key, and only then is the key sent to the delegate. Sort and filter taps are logged
 * before the delegate hears of them.
 */
#include "Classes/Search/SortCategoryView.h"

#include "Classes/Category/Model/PXCategory.h"
#include "Classes/Search/PXSortBarRules.h"
#include "Common/UserLog/UserOperateLog.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"

SortCategoryView::SortCategoryView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    bgscrollView_ = new UIScrollView(frame);
    const UIImage pattern = UIImage::imageNamed(QStringLiteral("toptitle.jpg"));
    if (!pattern.isNull())
        bgscrollView_->setBackgroundPattern(pattern.pixmap());
    bgscrollView_->setDelegate(this);
    addSubview(bgscrollView_);

    nameButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    nameButton_->setFrame(QRectF(20, 10, 580, 30));
    nameButton_->setBackgroundColor(Qt::transparent);
    nameButton_->setSelected(false);
    nameButton_->addTarget(this, [this](UIControl *, UIEvent *) { butPress(); }, UIControlEventTouchUpInside);
    bgscrollView_->addSubview(nameButton_);
    catenamelabel_ = new UILabel(QRectF(0, 0, 580, 30));
    catenamelabel_->setBackgroundColor(Qt::transparent);
    catenamelabel_->setFont(UIFont::systemFontOfSize(22));
    catenamelabel_->setTextColor(Qt::white);
    catenamelabel_->setTextAlignment(NSTextAlignment::Left);
    nameButton_->addSubview(catenamelabel_);

    PXSortBarRules::addSortButtons(PXSortBarRules::Bar::Category, bgscrollView_, strtype_,
                                   [this](UIButton *b) { actionSortType(b); });
    btnline_ = PXSortBarRules::makeFilterButton(frame.width());
    btnline_->addTarget(this, [this](UIControl *, UIEvent *) { btnFilter(); }, UIControlEventTouchUpInside);
    bgscrollView_->addSubview(btnline_);
}

// Sort buttons are found by their tag, which is their position. The name and filter buttons are
// skipped so their tags cannot match a position.
UIButton *SortCategoryView::sortButton(int position) const
{
    for (UIView *child : bgscrollView_->subviews()) {
        auto *b = qobject_cast<UIButton *>(child);
        if (b && b != btnline_ && b != nameButton_ && b->tag() == position)
            return b;
    }
    return nullptr;
}

PXSortBarRules::Look SortCategoryView::sortLook() const
{
    return PXSortBarRules::lookOf(PXSortBarRules::Bar::Category, [this](int position) { return sortButton(position); },
                                  strtype_);
}

// Restores a saved look and its key without telling the delegate.
void SortCategoryView::showSortLook(const PXSortBarRules::Look &look)
{
    strtype_ = look.key;
    PXSortBarRules::showLook(look);
}

void SortCategoryView::showSortKey(const QString &key)
{
    // Maps the key to the button that sends it and to the key to treat as the state before the
    // press. A position of -1, or no button there, leaves the bar and strtype_ unchanged; the
    // delegate is not told either way.
    const PXSortBarRules::SortPress press = PXSortBarRules::pressSending(PXSortBarRules::Bar::Category, key);
    if (UIButton *button = press.position >= 0 ? sortButton(press.position) : nullptr)
        strtype_ = PXSortBarRules::pressSortButton(PXSortBarRules::Bar::Category, bgscrollView_, button, press.before);
}

void SortCategoryView::actionSortType(UIButton *button)
{
    UserOperateLog::AddUserOperate(kLogCode, kSortLogEvent);
    // The rules get the old key and decide the new one from the press.
    strtype_ = PXSortBarRules::pressSortButton(PXSortBarRules::Bar::Category, bgscrollView_, button, strtype_);
    if (delegate_)
        delegate_->updataCategorySortFuntion(strtype_);
}

void SortCategoryView::btnFilter()
{
    UserOperateLog::AddUserOperate(kLogCode, kFilterLogEvent);
    if (delegate_)
        delegate_->getSortFilterViewList(frame());
}

void SortCategoryView::butPress()
{
    if (delegate_)
        delegate_->shouldPopBack();
}
