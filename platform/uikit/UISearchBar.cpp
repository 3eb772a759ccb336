#include "platform/uikit/UISearchBar.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <QPainter>

namespace {

constexpr double kBarMargin = 8;
constexpr double kFieldHeight = 28;
constexpr double kCancelWidth = 60;

QPixmap magnifierPixmap()
{
    QPixmap pm(QSize(28, 28));
    pm.setDevicePixelRatio(2.0);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(142, 142, 147), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QRectF(3, 3, 7, 7));
    p.drawLine(QPointF(9.2, 9.2), QPointF(12, 12));
    return pm;
}

} // namespace

// Turns the field's delegate questions into the search bar's.
class UISearchBarFieldDelegate : public UITextFieldDelegate
{
public:
    explicit UISearchBarFieldDelegate(UISearchBar *bar) : bar_(bar) {}

    bool textFieldShouldBeginEditing(UITextField *) override
    {
        auto *d = bar_->delegate_.get();
        return !d || d->searchBarShouldBeginEditing(bar_);
    }
    void textFieldDidBeginEditing(UITextField *) override
    {
        if (auto *d = bar_->delegate_.get())
            d->searchBarTextDidBeginEditing(bar_);
    }
    bool textFieldShouldEndEditing(UITextField *) override
    {
        auto *d = bar_->delegate_.get();
        return !d || d->searchBarShouldEndEditing(bar_);
    }
    void textFieldDidEndEditing(UITextField *) override
    {
        if (auto *d = bar_->delegate_.get())
            d->searchBarTextDidEndEditing(bar_);
    }
    bool textFieldShouldChangeCharactersInRange(UITextField *, NSRange range, const QString &r) override
    {
        auto *d = bar_->delegate_.get();
        return !d || d->searchBarShouldChangeTextInRange(bar_, range, r);
    }
    bool textFieldShouldClear(UITextField *) override { return true; }
    bool textFieldShouldReturn(UITextField *) override
    {
        if (auto *d = bar_->delegate_.get())
            d->searchBarSearchButtonClicked(bar_);
        return true;
    }

private:
    UISearchBar *bar_;
};

UISearchBar::UISearchBar(const QRectF &frame)
    : UIView(frame.isEmpty() ? QRectF(frame.topLeft(), QSizeF(std::max(frame.width(), 320.0), 44)) : frame)
{
    setBackgroundColor(QColor(201, 201, 206));
    fieldDelegate_ = std::make_unique<UISearchBarFieldDelegate>(this);
    field_ = new UITextField(QRectF());
    field_->setBorderStyle(UITextBorderStyle::RoundedRect);
    field_->setBackgroundColor(QColor(Qt::white));
    field_->layer()->setCornerRadius(5);
    field_->setFont(UIFont::systemFontOfSize(14));
    field_->setReturnKeyType(UIReturnKeyType::Search);
    field_->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    field_->setAutocorrectionType(UITextAutocorrectionType::No);
    auto *glass = new UIImageView(UIImage(magnifierPixmap()));
    glass->setFrame(QRectF(0, 0, 22, 14));
    glass->setContentMode(UIViewContentMode::Center);
    field_->setLeftView(glass);
    field_->setLeftViewMode(UITextFieldViewMode::Always);
    field_->setDelegate(fieldDelegate_.get());
    // Every change the user makes (and the clear button) reaches textDidChange.
    field_->addTarget(this, [this](UIControl *, UIEvent *) {
        if (auto *d = delegate_.get())
            d->searchBarTextDidChange(this, field_->text());
    }, UIControlEventEditingChanged);
    addSubview(field_);

    cancel_ = new UIButton(QRectF());
    cancel_->setTitle(QStringLiteral("取消"));
    cancel_->setTitleColor(QColor(0, 122, 255));
    cancel_->setTitleColor(QColor(0, 122, 255, 90), UIControlStateHighlighted);
    cancel_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    cancel_->addTarget(this, [this](UIControl *, UIEvent *) { cancelButtonTapped(); }, UIControlEventTouchUpInside);
    cancel_->setHidden(true);
    addSubview(cancel_);
    setNeedsLayout();
}

UISearchBar::~UISearchBar()
{
    // The field asks its delegate when it goes; it must not reach a half-gone bar.
    if (field_)
        field_->setDelegate(nullptr);
}

QString UISearchBar::text() const
{
    return field_->text();
}

void UISearchBar::setText(const QString &text)
{
    field_->setText(text);
}

QString UISearchBar::placeholder() const
{
    return field_->placeholder();
}

void UISearchBar::setPlaceholder(const QString &p)
{
    field_->setPlaceholder(p);
}

void UISearchBar::setShowsCancelButton(bool shows, bool animated)
{
    Q_UNUSED(animated);
    showsCancel_ = shows;
    cancel_->setHidden(!shows);
    setNeedsLayout();
    layoutIfNeeded();
}

void UISearchBar::setBarStyle(UIBarStyle s)
{
    barStyle_ = s;
    setBackgroundColor(s == UIBarStyle::Black ? QColor(Qt::black) : QColor(201, 201, 206));
}

void UISearchBar::setSearchBarStyle(UISearchBarStyle s)
{
    searchBarStyle_ = s;
    if (s == UISearchBarStyle::Minimal)
        setBackgroundColor(QColor(0, 0, 0, 0));
    update();
}

void UISearchBar::setBarTintColor(const QColor &c)
{
    barTint_ = c;
    if (c.isValid())
        setBackgroundColor(c);
}

void UISearchBar::setBackgroundImage(const UIImage &image)
{
    backgroundImage_ = image;
    update();
}

UIKeyboardType UISearchBar::keyboardType() const
{
    return field_->keyboardType();
}

void UISearchBar::setKeyboardType(UIKeyboardType t)
{
    field_->setKeyboardType(t);
}

void UISearchBar::cancelButtonTapped()
{
    if (auto *d = delegate_.get())
        d->searchBarCancelButtonClicked(this);
}

bool UISearchBar::becomeFirstResponder()
{
    return field_->becomeFirstResponder();
}

bool UISearchBar::resignFirstResponder()
{
    return field_->resignFirstResponder();
}

bool UISearchBar::isFirstResponder() const
{
    return field_->isFirstResponder();
}

void UISearchBar::layoutSubviews()
{
    UIView::layoutSubviews();
    const QRectF b = bounds();
    double right = b.right() - kBarMargin;
    if (showsCancel_) {
        cancel_->setFrame(QRectF(right - kCancelWidth, b.top(), kCancelWidth, b.height()));
        right -= kCancelWidth + 4;
    }
    const double h = std::min(kFieldHeight, b.height() - 4);
    field_->setFrame(QRectF(b.left() + kBarMargin, b.top() + (b.height() - h) / 2,
                            std::max(0.0, right - b.left() - kBarMargin), h));
}

void UISearchBar::paintContent(QPainter *p)
{
    UIView::paintContent(p);
    if (!backgroundImage_.isNull())
        backgroundImage_.drawInRect(p, bounds());
}
