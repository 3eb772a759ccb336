/*
 * Builds the shop page header and turns its taps into delegate calls. The constructor puts a
 * backdrop, logo, name, search box, sort tabs and the category button inside one scroll view;
 * getstoreData fills in the name and logo later. A tab tap runs sortTypeFor to pick the next key,
 * then lightTab to recolour every tab, then updataSortFuntion. showSortType and showSortLook
 * recolour the tabs from a key without calling the delegate. The search box, its clear button and
 * any scroll of the header close the keyboard, and only a non-empty search reaches
 * updataSearchList.
 */
#include "Classes/Shopstore/StoreNameView.h"

#include "Common/UserLog/UserOperateLog.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

namespace {
const QColor kStoreTabGrey(150, 150, 150);
const QString kStoreSortDown = QStringLiteral("sortdown_oncheck.png");
const QString kStorePriceDesc = QStringLiteral("price_desc");

// The tabs: title and the key the tab sends (the price tab's key toggles).
struct StoreTab {
    const char *title;
    const char *key;
};
// Tab i sits at x 545 + 60 i, so this order is the left-to-right order on screen. The price
// entry's key is never read, because sortTypeFor handles that title before it looks in this table.
constexpr StoreTab kStoreTabs[] = {{"销量", "sale"}, {"评分", "discount"}, {"时间", "time"}, {"价格", "price_desc"}, {"折扣", "rank"}};
} // namespace

StoreNameView::StoreNameView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::black);
    bgscrollView_ = new UIScrollView(QRectF(0, 0, frame.width(), frame.height()));
    bgscrollView_->setBackgroundColor(Qt::transparent);
    bgscrollView_->setDelegate(this);
    addSubview(bgscrollView_);
    auto *backdrop = new UIView(QRectF(0, 0, frame.width(), frame.height()));
    const UIImage pattern = UIImage::imageNamed(QStringLiteral("toptitle.jpg"));
    if (!pattern.isNull())
        backdrop->setBackgroundPattern(pattern.pixmap());
    bgscrollView_->addSubview(backdrop);

    // Zero-sized until getstoreData finds a logo.
    imageview_ = new PXImageView(QRectF());
    bgscrollView_->addSubview(imageview_);
    labelname_ = new UILabel(QRectF(10, 10, 300, 30));
    labelname_->setBackgroundColor(Qt::transparent);
    labelname_->setFont(UIFont::systemFontOfSize(22));
    labelname_->setTextColor(Qt::white);
    labelname_->setTextAlignment(NSTextAlignment::Left);
    labelname_->setNumberOfLines(1);
    labelname_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    bgscrollView_->addSubview(labelname_);

    // Placed 25 points right of the name label, so 310 + 25 puts the box at x 335.
    auto *box = new UIView(QRectF(labelname_->frame().right() + 25, 10, 180, 30));
    box->setBackgroundColor(QColor(232, 232, 232));
    box->layer()->setCornerRadius(3);
    auto *magnifier = new UIImageView(QRectF(10, 0, 30, 30));
    magnifier->setImage(UIImage::imageNamed(QStringLiteral("search_icon_normal.png")));
    box->addSubview(magnifier);
    searchField_ = new UITextField(QRectF(50, 5, 120, 20));
    searchField_->setBorderStyle(UITextBorderStyle::None);
    searchField_->setBackgroundColor(Qt::transparent);
    searchField_->setTextAlignment(NSTextAlignment::Left);
    searchField_->setFont(UIFont::systemFontOfSize(12));
    searchField_->setTextColor(Qt::darkGray);
    searchField_->setDelegate(this);
    searchField_->setReturnKeyType(UIReturnKeyType::Search);
    searchField_->setPlaceholder(QStringLiteral("搜索本店"));
    searchField_->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    box->addSubview(searchField_);
    bgscrollView_->addSubview(box);

    // The tabs go into bgscrollView_, so the scroll view must already exist here.
    updateButton();

    UIButton *filter = UIButton::buttonWithType(UIButtonType::Custom);
    filter->setFrame(QRectF(frame.width() - 90, 15, 70, 20));
    filter->setBackgroundColor(Qt::transparent);
    filter->setTitle(QStringLiteral("本店分类"));
    filter->setTitleColor(kStoreTabGrey);
    filter->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    filter->setSelected(false);
    filter->addTarget(this, [this](UIControl *, UIEvent *) { btnFilter(); }, UIControlEventTouchUpInside);
    bgscrollView_->addSubview(filter);
    btnline_ = filter;
}

StoreNameView::~StoreNameView()
{
    // Drops keyboard focus if the search field still holds it.
    resignSearchBox();
}

void StoreNameView::updateButton()
{
    for (int i = 0; i < kTabCount; ++i) {
        // Tab 0 lands at x 545 and tab 4 at x 785, each 60 points wide.
        auto *tab = new UIButtonSortType(QRectF(545 + 60 * i, 15, 60, 20));
        tab->setBackgroundColor(Qt::transparent);
        if (tab->backImageView())
            tab->backImageView()->setHidden(true);
        tab->setTag(i);
        tab->setTitle(QString::fromUtf8(kStoreTabs[i].title));
        tab->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        // The first tab starts lit even though strtype_ is still empty here.
        tab->setTitleColor(i == 0 ? QColor(Qt::white) : kStoreTabGrey);
        if (i == kPriceTab) {
            // With strtype_ empty on the first build, the price tab shows the down arrow; the
            // 50-point left inset pushes the picture to the right of the title.
            tab->setImage(UIImage::imageNamed(strtype_ == kStorePriceDesc ? QStringLiteral("sortup_oncheck.png") : kStoreSortDown));
            tab->setImageEdgeInsets(UIEdgeInsetsMake(0, 50, 0, 0));
        }
        tab->addTarget(this, [this](UIControl *sender, UIEvent *) { actionSortType(static_cast<UIButton *>(sender)); },
                       UIControlEventTouchUpInside);
        bgscrollView_->addSubview(tab);
        tabs_.append(tab);
    }
}

QString StoreNameView::sortTypeFor(const QString &title, const QString &strtype)
{
    // Price toggles: a key of "price_desc" before gives "price", and any other key, empty
    // included, gives "price_desc".
    if (title == QStringLiteral("价格"))
        return strtype == kStorePriceDesc ? QStringLiteral("price") : kStorePriceDesc;
    for (const StoreTab &tab : kStoreTabs) {
        if (title == QString::fromUtf8(tab.title))
            return QString::fromLatin1(tab.key);
    }
    // An unknown title leaves the key as it was.
    return strtype;
}

void StoreNameView::actionSortType(UIButton *button)
{
    UserOperateLog::AddUserOperate(kLogCode, kSortLogEvent);
    const QString title = button->titleForState(UIControlStateNormal);
    // The old key is kept because lightTab picks the price tab's picture from the key before the
    // tap.
    const QString was = strtype_;
    strtype_ = sortTypeFor(title, strtype_);
    lightTab(button, was);
    if (delegate_)
        delegate_->updataSortFuntion(strtype_, title);
}

void StoreNameView::lightTab(UIButton *tab, const QString &before)
{
    tab->setTitleColor(Qt::white);
    if (tab->titleForState(UIControlStateNormal) == QStringLiteral("价格"))
        tab->setImage(UIImage::imageNamed(before == kStorePriceDesc ? QStringLiteral("sort_up.png") : QStringLiteral("sort_arrow.png")));
    for (const QPointer<UIButtonSortType> &other : std::as_const(tabs_)) {
        // Destroyed tabs and the lit tab itself are skipped.
        if (!other || other.data() == tab)
            continue;
        other->setTitleColor(kStoreTabGrey);
        // Only tabs that carry a picture get the down arrow back with its inset.
        if (!other->imageForState(UIControlStateNormal).isNull()) {
            other->setImage(UIImage::imageNamed(kStoreSortDown));
            other->setImageEdgeInsets(UIEdgeInsetsMake(0, 50, 0, 0));
        }
    }
}

void StoreNameView::showSortType(const QString &sortType)
{
    // The price tab sends "price" only after "price_desc".
    const QString before = sortType == QStringLiteral("price") ? kStorePriceDesc : QString();
    // Each tab is tried with that before key. For "price" the price tab yields "price"; for
    // "price_desc" it yields "price_desc" from the empty key; the other tabs ignore before. The
    // first match is lit and the loop stops.
    for (int i = 0; i < kTabCount; ++i) {
        UIButton *tab = tabs_.value(i);
        if (!tab || sortTypeFor(tab->titleForState(UIControlStateNormal), before) != sortType)
            continue;
        strtype_ = sortType;
        lightTab(tab, before);
        return;
    }
}

PXSortBarRules::Look StoreNameView::sortLook() const
{
    return PXSortBarRules::lookOf(tabs_, strtype_);
}

void StoreNameView::showSortLook(const PXSortBarRules::Look &look)
{
    // The key is restored before the tabs, so a later price tap toggles from it.
    strtype_ = look.key;
    PXSortBarRules::showLook(look);
}

void StoreNameView::getstoreData(const std::shared_ptr<PXShopstore> &shop)
{
    // A null shop changes nothing.
    if (!shop)
        return;
    labelname_->setText(shop->shop_name);
    const PXJson logo = shop->shop_info["shop_logo"];
    // A logo counts only as a non-empty string. The name then moves to x 60 (a 50-point logo plus
    // 10) and narrows by 50, for example from 300 to 250.
    if (logo.isString() && !logo.stringValue().isEmpty()) {
        imageview_->setFrame(QRectF(0, 0, 50, 50));
        imageview_->setImageURL(logo.stringValue());
        QRectF name = labelname_->frame();
        labelname_->setFrame(QRectF(imageview_->frame().right() + 10, name.y(), name.width() - 50, name.height()));
    }
}

void StoreNameView::btnFilter()
{
    if (delegate_)
        delegate_->PushStoreFilterView();
}

void StoreNameView::resignSearchBox()
{
    // The field is asked to resign only when it has focus.
    if (searchField_ && searchField_->isFirstResponder())
        searchField_->resignFirstResponder();
}

bool StoreNameView::textFieldShouldReturn(UITextField *textField)
{
    const QString text = textField->text();
    // Empty text sends no search, but the keyboard still closes; returning true lets the field go
    // on handling the return key.
    if (!text.isEmpty() && delegate_)
        delegate_->updataSearchList(text);
    resignSearchBox();
    return true;
}

bool StoreNameView::textFieldShouldClear(UITextField *)
{
    // Returning true lets the clear go ahead.
    resignSearchBox();
    return true;
}

void StoreNameView::scrollViewDidScroll(UIScrollView *)
{
    // Any scroll of the header closes the keyboard.
    resignSearchBox();
}
