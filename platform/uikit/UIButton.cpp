/*
 * Implements UIButton's per-state appearance and layout. Each setter stores a value in a map keyed
 * by control state and calls applyState. applyState pushes the current state's title, colors and
 * image into the label and image view, creating either subview only once a title or image exists.
 * layoutSubviews places the two views with imageRectForContentRect and titleRectForContentRect,
 * which both measure title and image so the pair sits side by side in the content rectangle.
 * paintContent draws the background image over the bounds, faded when highlighted or disabled
 * without a picture of its own.
 */
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIControlStateValue.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

UIButton::UIButton(const QRectF &frame) : UIControl(frame)
{
    // The title label and the image view are made when the button first has a title or an
    // image, or when someone asks for them: most buttons of a page carry only a background
    // picture, and two idle subviews each would triple what a page of them costs to build.
    titleColors_[UIControlStateNormal] = Qt::white;
    applyState();
}

UILabel *UIButton::makeTitleLabel() const
{
    // The lazy getters are const, yet inserting a subview needs a non-const view.
    auto *self = const_cast<UIButton *>(this);
    auto *label = new UILabel();
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextColor(Qt::white);
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingMiddle);
    label->setTextAlignment(NSTextAlignment::Left);
    // Above the image view and below whatever the owner added, as if made with the button.
    const int index = imageView_ ? int(subviews().indexOf(imageView_.data())) + 1 : 0;
    self->insertSubview(label, std::max(index, 0));
    titleLabel_ = label;
    applyTitle();
    self->setNeedsLayout();
    return label;
}

UIImageView *UIButton::makeImageView() const
{
    auto *self = const_cast<UIButton *>(this);
    auto *image = new UIImageView();
    image->setContentMode(UIViewContentMode::Center);
    // Index 0 keeps the image beneath the title label and beneath anything the owner added.
    self->insertSubview(image, 0);
    imageView_ = image;
    applyImage();
    self->setNeedsLayout();
    return image;
}

UIButton *UIButton::buttonWithType(UIButtonType type)
{
    auto *b = new UIButton();
    b->type_ = type;
    if (type != UIButtonType::Custom) {
        // Non-custom types get a blue title, a translucent blue (alpha 80 of 255) while
        // highlighted and a faint black (alpha 64) when disabled; Custom keeps the constructor's
        // white.
        b->titleColors_[UIControlStateNormal] = QColor(0, 122, 255);
        b->titleColors_[UIControlStateHighlighted] = QColor(0, 122, 255, 80);
        b->titleColors_[UIControlStateDisabled] = QColor(0, 0, 0, 64);
        b->applyState();
    }
    return b;
}

// Asking for either view creates it, so calling these only to read a property still adds a
// subview.
UILabel *UIButton::titleLabel() const { return titleLabel_ ? titleLabel_.data() : makeTitleLabel(); }
UIImageView *UIButton::imageView() const { return imageView_ ? imageView_.data() : makeImageView(); }

template <typename T>
T UIButton::lookup(const QMap<unsigned, T> &m, unsigned state, const T &fallback) const
{
    // Every per-state getter resolves through this one helper, so all of them share one rule for
    // states without their own entry.
    return uiControlStateValue(m, state, fallback);
}

void UIButton::setTitle(const QString &t, unsigned s) { titles_[s] = t; applyState(); }
QString UIButton::titleForState(unsigned s) const { return lookup(titles_, s, QString()); }
void UIButton::setTitleColor(const QColor &c, unsigned s) { titleColors_[s] = c; applyState(); }
QColor UIButton::titleColorForState(unsigned s) const { return lookup(titleColors_, s, QColor(Qt::white)); }
void UIButton::setTitleShadowColor(const QColor &c, unsigned s) { shadowColors_[s] = c; applyState(); }
void UIButton::setImage(const UIImage &i, unsigned s) { images_[s] = i; applyState(); }
UIImage UIButton::imageForState(unsigned s) const { return lookup(images_, s, UIImage()); }
void UIButton::setBackgroundImage(const UIImage &i, unsigned s) { backgrounds_[s] = i; applyState(); }
UIImage UIButton::backgroundImageForState(unsigned s) const { return lookup(backgrounds_, s, UIImage()); }

void UIButton::stateChanged() { applyState(); }

void UIButton::applyTitle() const
{
    const unsigned s = state();
    titleLabel_->setText(titleForState(s));
    titleLabel_->setTextColor(titleColorForState(s));
    titleLabel_->setShadowColor(lookup(shadowColors_, s, QColor()));
    // An empty title only hides the label; titleSize also treats empty text as no title, so layout
    // gives it no room.
    titleLabel_->setHidden(titleLabel_->text().isEmpty());
}

void UIButton::applyImage() const
{
    const unsigned s = state();
    const UIImage img = imageForState(s);
    imageView_->setImage(img);
    imageView_->setHidden(img.isNull());
    // The image dims to 0.55 only when the state calls for it and no image was set for that exact
    // state; an explicit highlighted or disabled image is shown at full opacity, and the change is
    // applied without animation.
    const bool dim = (isHighlighted() && adjustsWhenHighlighted_ && !images_.contains(UIControlStateHighlighted)) ||
                     (!isEnabled() && adjustsWhenDisabled_ && !images_.contains(UIControlStateDisabled));
    UIView::performWithoutAnimation([&] { imageView_->setAlpha(dim ? 0.55 : 1.0); });
}

void UIButton::applyState()
{
    // Existing views are refreshed; a missing one is created only once some state has a title or
    // image, and creating it applies the values itself.
    if (titleLabel_)
        applyTitle();
    else if (!titles_.isEmpty())
        makeTitleLabel();
    if (imageView_)
        applyImage();
    else if (!images_.isEmpty())
        makeImageView();
    setNeedsLayout();
    update();
}

QRectF UIButton::contentRectForBounds(const QRectF &b) const { return b.marginsRemoved(contentInsets_); }

QSizeF UIButton::titleSize() const
{
    if (!titleLabel_ || titleLabel_->text().isEmpty())
        return QSizeF();
    // The wrap width is the bounds width minus the content and title insets, clamped at 0; for
    // example, a 200-wide button with 10+10 content and 5+5 title insets leaves 170.
    if (titleLabel_->numberOfLines() != 1) {
        // A title of several lines wraps within the button's content width.
        const double width = std::max(0.0, bounds().width() - contentInsets_.left() - contentInsets_.right()
                                               - titleInsets_.left() - titleInsets_.right());
        const QSizeF size = PXTextMeasure::sizeOfText(titleLabel_->text(), titleLabel_->font(), width,
                                                      titleLabel_->lineBreakMode(), titleLabel_->numberOfLines());
        return QSizeF(std::ceil(size.width()), size.height());
    }
    // One-line titles measure the text width, rounded up to a whole point, and one line's height.
    return QSizeF(std::ceil(PXTextMeasure::widthOfText(titleLabel_->text(), titleLabel_->font())),
                  PXTextMeasure::lineHeight(titleLabel_->font()));
}

namespace {
double alignX(UIControlContentHorizontalAlignment a, const QRectF &area, double groupWidth, double offset)
{
    switch (a) {
    case UIControlContentHorizontalAlignment::Left:
    // Fill starts at the left edge like Left; the offset lets the title skip past the image in the
    // shared group.
    case UIControlContentHorizontalAlignment::Fill: return area.left() + offset;
    case UIControlContentHorizontalAlignment::Right: return area.right() - groupWidth + offset;
    case UIControlContentHorizontalAlignment::Center: break;
    }
    // Center example: an area from 0 to 100 with a group 60 wide starts at 20; the title, offset
    // by a 20-wide image, starts at 40.
    return area.center().x() - groupWidth / 2 + offset;
}

double alignY(UIControlContentVerticalAlignment a, const QRectF &area, double h)
{
    switch (a) {
    case UIControlContentVerticalAlignment::Top:
    case UIControlContentVerticalAlignment::Fill: return area.top();
    case UIControlContentVerticalAlignment::Bottom: return area.bottom() - h;
    case UIControlContentVerticalAlignment::Center: break;
    }
    return area.center().y() - h / 2;
}
} // namespace

QRectF UIButton::imageRectForContentRect(const QRectF &content) const
{
    const UIImage img = currentImage();
    if (img.isNull())
        return QRectF();
    QSizeF is = img.size();
    const QRectF area = content.marginsRemoved(imageInsets_);
    QSizeF ts = titleSize();
    // The title's share is capped by what the title insets leave after the image, so a long title
    // cannot push the image out; for example, content 100, image 30 and title 120 give 70, so the
    // group is 100.
    const double titleW = std::max(0.0, std::min(ts.width(), content.marginsRemoved(titleInsets_).width() - is.width()));
    double group = is.width() + titleW;
    if (contentVerticalAlignment() == UIControlContentVerticalAlignment::Fill)
        is.setHeight(area.height());
    const double x = contentHorizontalAlignment() == UIControlContentHorizontalAlignment::Right
                         ? area.right() - group
                         : alignX(contentHorizontalAlignment(), area, group, 0);
    // With Fill and no title, the image spans the whole area width; with a title it keeps its own
    // width.
    if (contentHorizontalAlignment() == UIControlContentHorizontalAlignment::Fill && ts.isEmpty())
        is.setWidth(area.width());
    return QRectF(x, alignY(contentVerticalAlignment(), area, is.height()), is.width(), is.height());
}

QRectF UIButton::titleRectForContentRect(const QRectF &content) const
{
    QSizeF ts = titleSize();
    if (ts.isEmpty())
        return QRectF();
    const UIImage img = currentImage();
    const double iw = img.isNull() ? 0 : img.size().width();
    const QRectF area = content.marginsRemoved(titleInsets_);
    // Under Fill, the title takes all the width the image leaves, even beyond its measured size.
    double tw = std::max(0.0, std::min(ts.width(), area.width() - iw));
    if (contentHorizontalAlignment() == UIControlContentHorizontalAlignment::Fill)
        tw = std::max(0.0, area.width() - iw);
    const double group = iw + tw;
    // An offset of iw puts the title right after the image; for example, Left with area.left 10
    // and a 30-wide image gives x 40.
    const double x = alignX(contentHorizontalAlignment(), area, group, iw);
    double th = ts.height();
    if (contentVerticalAlignment() == UIControlContentVerticalAlignment::Fill)
        th = area.height();
    return QRectF(x, alignY(contentVerticalAlignment(), area, th), tw, th);
}

void UIButton::layoutSubviews()
{
    const QRectF content = contentRectForBounds(bounds());
    if (imageView_) {
        const QRectF r = imageRectForContentRect(content);
        imageView_->setFrame(r);
    }
    if (titleLabel_) {
        const QRectF r = titleRectForContentRect(content);
        titleLabel_->setFrame(r);
        // Fill centers the text within its stretched rectangle, replacing the Left alignment set
        // when the label was made.
        if (contentHorizontalAlignment() == UIControlContentHorizontalAlignment::Fill)
            titleLabel_->setTextAlignment(NSTextAlignment::Center);
    }
}

QSizeF UIButton::sizeThatFits(const QSizeF &) const
{
    const UIImage img = currentImage();
    const QSizeF is = img.isNull() ? QSizeF() : img.size();
    const QSizeF ts = titleSize();
    QSizeF s(is.width() + ts.width(), std::max(is.height(), ts.height()));
    const UIImage bg = currentBackgroundImage();
    // The background's size counts only when image and title together give no size; for example,
    // an 80x30 background alone gives 80x30 before insets.
    if (!bg.isNull() && s.isEmpty())
        s = bg.size();
    s += QSizeF(contentInsets_.left() + contentInsets_.right(), contentInsets_.top() + contentInsets_.bottom());
    // Non-custom types never report less than 30x30, insets included.
    if (type_ != UIButtonType::Custom)
        s = s.expandedTo(QSizeF(30, 30));
    return s;
}

void UIButton::paintContent(QPainter *p)
{
    UIControl::paintContent(p);
    const UIImage bg = currentBackgroundImage();
    if (bg.isNull())
        return;
    const QRectF b = presentation().bounds;
    double opacity = 1.0;
    // The background drops to 0.7 when highlighted and 0.5 when disabled unless that state has its
    // own background; the disabled check runs second, so it wins when both hold.
    if (isHighlighted() && adjustsWhenHighlighted_ && !backgrounds_.contains(UIControlStateHighlighted))
        opacity = 0.7;
    if (!isEnabled() && adjustsWhenDisabled_ && !backgrounds_.contains(UIControlStateDisabled))
        opacity = 0.5;
    bg.drawInRect(p, b, opacity);
}
