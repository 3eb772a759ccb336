#include "Classes/Search/SortsearchView.h"

#include "Classes/Search/PXSortBarRules.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

namespace {
const QString kSortsearchFirstPlaceholder = QStringLiteral("%1 共有%2条搜索结果");
const QString kSortsearchPlaceholder = QStringLiteral("%1共有%2条搜索结果");
const QString kSortsearchNull = QStringLiteral("(null)");
} // namespace

SortsearchView::SortsearchView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    bgscrollView_ = new UIScrollView(frame);
    const UIImage pattern = UIImage::imageNamed(QStringLiteral("toptitle.jpg"));
    if (!pattern.isNull())
        bgscrollView_->setBackgroundPattern(pattern.pixmap());
    addSubview(bgscrollView_);

    auto *boxBackground = new UIView(QRectF(10, 10, 310, 30));
    boxBackground->setBackgroundColor(QColor(232, 232, 232));
    boxBackground->layer()->setCornerRadius(3);
    boxBackground->setClipsToBounds(true);
    bgscrollView_->addSubview(boxBackground);
    auto *magnifier = new UIImageView(QRectF(2, 0, 30, 30));
    magnifier->setImage(UIImage::imageNamed(QStringLiteral("search_icon_normal.png")));
    boxBackground->addSubview(magnifier);

    searchField_ = new UITextField(QRectF(30, 5, 280, 20));
    searchField_->setBorderStyle(UITextBorderStyle::None);
    searchField_->setBackgroundColor(Qt::transparent);
    searchField_->setTextAlignment(NSTextAlignment::Left);
    searchField_->setFont(UIFont::systemFontOfSize(12));
    searchField_->setTextColor(Qt::darkGray);
    searchField_->setDelegate(this);
    searchField_->setReturnKeyType(UIReturnKeyType::Search);
    searchField_->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    updatePlaceholder(kSortsearchFirstPlaceholder);
    searchField_->addTarget(this, [this](UIControl *, UIEvent *) { textFieldEditChanged(); }, UIControlEventEditingChanged);
    boxBackground->addSubview(searchField_);

    PXSortBarRules::addSortButtons(PXSortBarRules::Bar::Search, bgscrollView_, strtype_,
                                   [this](UIButton *b) { actionSortType(b); });
    btnline_ = PXSortBarRules::makeFilterButton(frame.width());
    btnline_->addTarget(this, [this](UIControl *, UIEvent *) { btnFilter(); }, UIControlEventTouchUpInside);
    bgscrollView_->addSubview(btnline_);
}

SortsearchView::~SortsearchView()
{
    if (searchField_ && searchField_->isFirstResponder())
        searchField_->resignFirstResponder();
}

void SortsearchView::setStrwordname(const QString &word)
{
    strwordname_ = word;
    updatePlaceholder(kSortsearchFirstPlaceholder);
}

void SortsearchView::updatePlaceholder(const QString &format)
{
    searchField_->setPlaceholder(format.arg(strwordname_, keyword_count_));
}

UIButton *SortsearchView::sortButton(int position) const
{
    for (UIView *child : bgscrollView_->subviews()) {
        auto *b = qobject_cast<UIButton *>(child);
        if (b && b != btnline_ && b->tag() == position)
            return b;
    }
    return nullptr;
}

PXSortBarRules::Look SortsearchView::sortLook() const
{
    return PXSortBarRules::lookOf(PXSortBarRules::Bar::Search, [this](int position) { return sortButton(position); },
                                  strtype_);
}

void SortsearchView::showSortLook(const PXSortBarRules::Look &look)
{
    strtype_ = look.key;
    PXSortBarRules::showLook(look);
}

void SortsearchView::showSortKey(const QString &key)
{
    const PXSortBarRules::SortPress press = PXSortBarRules::pressSending(PXSortBarRules::Bar::Search, key);
    if (UIButton *button = press.position >= 0 ? sortButton(press.position) : nullptr)
        strtype_ = PXSortBarRules::pressSortButton(PXSortBarRules::Bar::Search, bgscrollView_, button, press.before);
}

void SortsearchView::actionSortType(UIButton *button)
{
    strtype_ = PXSortBarRules::pressSortButton(PXSortBarRules::Bar::Search, bgscrollView_, button, strtype_);
    if (delegate_)
        delegate_->updataSearchSortFuntion(strtype_);
}

void SortsearchView::btnFilter()
{
    if (delegate_)
        delegate_->getSortFilterViewList(frame());
}

bool SortsearchView::textFieldShouldBeginEditing(UITextField *textField)
{
    if (!textField->isFirstResponder())
        textField->setText(strwordname_);
    if (delegate_)
        delegate_->searchTextFieldDidChange(textField->text());
    return true;
}

void SortsearchView::textFieldEditChanged()
{
    if (ios5ClearFlag_) {
        ios5ClearFlag_ = false;
        return;
    }
    if (delegate_)
        delegate_->searchTextFieldDidChange(searchField_->text());
}

bool SortsearchView::textFieldShouldClear(UITextField *textField)
{
    textField->setText(QString());
    if (delegate_)
        delegate_->searchTextFieldDidChange(QString());
    return true;
}

bool SortsearchView::textFieldShouldReturn(UITextField *textField)
{
    const QString text = textField->text().trimmed();
    if (text.isEmpty())
        return false;
    if (delegate_)
        delegate_->updataSearchKey(text, QString());
    return false;
}

void SortsearchView::clearContent()
{
    ios5ClearFlag_ = true;
    searchField_->setText(QString());
}

void SortsearchView::reloadContentText(const QString &keyword)
{
    if (!keyword.isNull() && keyword != kSortsearchNull)
        strwordname_ = keyword;
    if (const std::shared_ptr<PXSearch> search = pxSearch_.lock(); search && search->pageInfo) {
        const QString total = search->pageInfo->total_num();
        if (!total.isNull() && total != kSortsearchNull)
            keyword_count_ = total;
    }
    updatePlaceholder(kSortsearchPlaceholder);
}
