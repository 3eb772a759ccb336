/*
 * Builds and lays out one table row: a content view that fills the cell minus the accessory and
 * indentation, labels and an image view made on first use and placed by cell style, an optional
 * built-in or caller-set accessory at the right edge, background and selected-background views
 * behind the content, and a one-pixel separator on top. Setters change state and call
 * setNeedsLayout, and layoutSubviews then places every part from that state. Selection and
 * highlight feed one shared appearance update, which shows the selected background or fades it
 * out. Inside a table, touches are reported to the table instead of reaching the base view.
 */
#include "platform/uikit/UITableViewCell.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableView.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Horizontal spacing in points, used at the cell's right edge and between the image, the labels
// and the content edges.
constexpr double kMargin = 15;
// The chevron width is also used to size and draw the accessory that has both an info circle and a
// chevron.
constexpr double kDisclosureWidth = 8;
constexpr double kCheckmarkWidth = 14;

// The built-in accessories: a chevron, a check mark, an info circle.
class UITableViewCellAccessory : public UIView
{
public:
    explicit UITableViewCellAccessory(UITableViewCellAccessoryType type) : type_(type)
    {
        // Touch handling is turned on only for the two types that draw the info circle.
        setUserInteractionEnabled(type == UITableViewCellAccessoryType::DetailButton ||
                                  type == UITableViewCellAccessoryType::DetailDisclosureButton);
        setBackgroundColor(clearColor());
    }
    // The frame size that updateAccessory gives the accessory. The info-plus-chevron size is the
    // 22-point circle, a 10-point gap and the chevron: 22 + 10 + 8 = 40 by 22. None yields an
    // empty size, but updateAccessory never builds an accessory of that type.
    QSizeF naturalSize() const
    {
        switch (type_) {
        case UITableViewCellAccessoryType::DisclosureIndicator: return QSizeF(kDisclosureWidth, 13);
        case UITableViewCellAccessoryType::Checkmark: return QSizeF(kCheckmarkWidth, 11);
        case UITableViewCellAccessoryType::DetailButton: return QSizeF(22, 22);
        case UITableViewCellAccessoryType::DetailDisclosureButton: return QSizeF(22 + 10 + kDisclosureWidth, 22);
        case UITableViewCellAccessoryType::None: break;
        }
        return QSizeF();
    }

protected:
    void paintContent(QPainter *p) override
    {
        const QRectF b = bounds();
        p->setRenderHint(QPainter::Antialiasing);
        // Draws an open '>' from the top-left corner to the middle of the right edge and back to
        // the bottom-left, with round caps and joins.
        auto chevron = [&](const QRectF &r) {
            QPainterPath path;
            path.moveTo(r.left(), r.top());
            path.lineTo(r.right(), r.center().y());
            path.lineTo(r.left(), r.bottom());
            p->setPen(QPen(QColor(199, 199, 204), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p->setBrush(Qt::NoBrush);
            p->drawPath(path);
        };
        auto info = [&](const QRectF &r) {
            p->setPen(QPen(QColor(0, 122, 255), 1));
            p->setBrush(Qt::NoBrush);
            p->drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
            QFont f = UIFont::systemFontOfSize(14);
            p->setFont(f);
            p->drawText(r, Qt::AlignCenter, QStringLiteral("i"));
        };
        switch (type_) {
        case UITableViewCellAccessoryType::DisclosureIndicator:
            // The 1-point inset keeps the 2-point pen, which is centred on the path, inside the
            // bounds.
            chevron(b.adjusted(1, 1, -1, -1));
            break;
        case UITableViewCellAccessoryType::Checkmark: {
            QPainterPath path;
            // A short stroke from the middle of the left edge down to 38% of the width at the
            // bottom, then up to the top-right corner, with each point 1 in from the edge for the
            // pen.
            path.moveTo(b.left() + 1, b.center().y());
            path.lineTo(b.left() + b.width() * 0.38, b.bottom() - 1);
            path.lineTo(b.right() - 1, b.top() + 1);
            p->setPen(QPen(QColor(0, 122, 255), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p->drawPath(path);
            break;
        }
        case UITableViewCellAccessoryType::DetailButton:
            info(b);
            break;
        case UITableViewCellAccessoryType::DetailDisclosureButton:
            // The circle fills the left 22 points and the 8 by 13 chevron is right-aligned and
            // centred vertically; with the 40 by 22 natural size this leaves the 10-point gap
            // between them.
            info(QRectF(b.left(), b.top(), 22, 22));
            chevron(QRectF(b.right() - kDisclosureWidth, b.center().y() - 6.5, kDisclosureWidth, 13));
            break;
        case UITableViewCellAccessoryType::None:
            break;
        }
    }
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override
    {
        Q_UNUSED(touches);
        Q_UNUSED(event);
        // The info button of a row reports to the table's delegate.
        auto *cell = qobject_cast<UITableViewCell *>(superview());
        if (!cell || !cell->tableView())
            return;
        UITableView *table = cell->tableView();
        if (const auto path = table->indexPathForCell(cell))
            if (auto *d = table->delegate())
                d->tableViewAccessoryButtonTappedForRowWithIndexPath(table, *path);
    }
    // Left empty so that a touch starting on the accessory triggers no base-class handling.
    void touchesBegan(const UITouchSet &, UIEvent *) override {}

private:
    UITableViewCellAccessoryType type_;
};

} // namespace

// Starts at 320 by 44 points. The content view starts at the cell's bounds and resizes with them;
// layoutSubviews then narrows and indents it.
UITableViewCell::UITableViewCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UIView(QRectF(0, 0, 320, 44)), style_(style), reuseIdentifier_(reuseIdentifier)
{
    setBackgroundColor(QColor(Qt::white));
    contentView_ = new UIView(bounds());
    contentView_->setBackgroundColor(clearColor());
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(contentView_);
}

UITableViewCell::~UITableViewCell() = default;

// Made on the first call and added to the content view. Value2 gets a 12-point bold blue label
// aligned right; every other style gets an 18-point black one. The white highlighted colour is
// what a Blue selection shows.
UILabel *UITableViewCell::textLabel()
{
    if (!textLabel_) {
        textLabel_ = new UILabel(QRectF());
        textLabel_->setBackgroundColor(clearColor());
        textLabel_->setFont(style_ == UITableViewCellStyle::Value2 ? UIFont::boldSystemFontOfSize(12)
                                                                   : UIFont::systemFontOfSize(18));
        textLabel_->setTextColor(style_ == UITableViewCellStyle::Value2 ? QColor(0, 122, 255) : QColor(Qt::black));
        textLabel_->setHighlightedTextColor(QColor(Qt::white));
        if (style_ == UITableViewCellStyle::Value2)
            textLabel_->setTextAlignment(NSTextAlignment::Right);
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

UILabel *UITableViewCell::detailTextLabel()
{
    // Default returns null on every call and never makes a label. Subtitle uses 12 points and the
    // other styles 16; Value2 text is black and the rest grey; Value1 aligns right, so its text
    // sits at the right end of its frame.
    if (style_ == UITableViewCellStyle::Default)
        return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = new UILabel(QRectF());
        detailTextLabel_->setBackgroundColor(clearColor());
        detailTextLabel_->setFont(UIFont::systemFontOfSize(style_ == UITableViewCellStyle::Subtitle ? 12 : 16));
        detailTextLabel_->setTextColor(style_ == UITableViewCellStyle::Value2 ? QColor(Qt::black) : QColor(142, 142, 147));
        detailTextLabel_->setHighlightedTextColor(QColor(Qt::white));
        if (style_ == UITableViewCellStyle::Value1)
            detailTextLabel_->setTextAlignment(NSTextAlignment::Right);
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

UIImageView *UITableViewCell::imageView()
{
    // Made on first use; layoutSubviews sizes it from its image.
    if (!imageView_) {
        imageView_ = new UIImageView(QRectF());
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type)
{
    // An unchanged type returns early, so the built-in accessory is not rebuilt.
    if (accessoryType_ == type)
        return;
    accessoryType_ = type;
    updateAccessory();
}

void UITableViewCell::setAccessoryView(UIView *view)
{
    // The old view is removed only while it is still this cell's subview. A non-null view stops
    // the built-in accessory from being drawn, because updateAccessory builds one only when no
    // accessory view is set; passing null brings back the accessory for the current type.
    if (accessoryView_ == view)
        return;
    if (accessoryView_ && accessoryView_->superview() == this)
        accessoryView_->removeFromSuperview();
    accessoryView_ = view;
    if (view)
        addSubview(view);
    updateAccessory();
}

void UITableViewCell::updateAccessory()
{
    // The built-in accessory is always thrown away and rebuilt from scratch at the origin with its
    // natural size; layoutSubviews moves it to the right edge.
    if (builtInAccessory_) {
        builtInAccessory_->removeFromSuperview();
        builtInAccessory_ = nullptr;
    }
    if (!accessoryView_ && accessoryType_ != UITableViewCellAccessoryType::None) {
        auto *acc = new UITableViewCellAccessory(accessoryType_);
        acc->setFrame(QRectF(QPointF(), acc->naturalSize()));
        builtInAccessory_ = acc;
        addSubview(acc);
    }
    setNeedsLayout();
}

void UITableViewCell::setBackgroundView(UIView *view)
{
    if (backgroundView_ == view)
        return;
    if (backgroundView_ && backgroundView_->superview() == this)
        backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    if (view) {
        // Index 0 puts it below the content view and every other subview.
        insertSubview(view, 0);
        view->setFrame(bounds());
    }
    setNeedsLayout();
}

UIView *UITableViewCell::selectedBackgroundView()
{
    // Never made while the selection style is None. The new view is blue for Blue and grey for any
    // other style, and it starts hidden until selection or highlight shows it.
    if (!selectedBackgroundView_ && selectionStyle_ != UITableViewCellSelectionStyle::None) {
        auto *v = new UIView(bounds());
        v->setBackgroundColor(selectionStyle_ == UITableViewCellSelectionStyle::Blue ? QColor(0, 122, 255)
                                                                                     : QColor(217, 217, 217));
        v->setHidden(true);
        setSelectedBackgroundView(v);
    }
    return selectedBackgroundView_;
}

void UITableViewCell::setSelectedBackgroundView(UIView *view)
{
    if (selectedBackgroundView_ == view)
        return;
    if (selectedBackgroundView_ && selectedBackgroundView_->superview() == this)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = view;
    if (view) {
        // Above the background view, below the content.
        const int index = backgroundView_ && backgroundView_->superview() == this ? int(subviews().indexOf(backgroundView_)) + 1 : 0;
        insertSubview(view, index);
        view->setFrame(bounds());
        // Shown at once if the cell is already selected or highlighted.
        view->setHidden(!(selected_ || highlighted_));
    }
}

void UITableViewCell::setSelected(bool selected, bool animated)
{
    // Selection and highlight share one appearance, and either flag turns it on.
    selected_ = selected;
    updateSelectionAppearance(animated);
}

void UITableViewCell::setHighlighted(bool highlighted, bool animated)
{
    highlighted_ = highlighted;
    updateSelectionAppearance(animated);
}

void UITableViewCell::updateSelectionAppearance(bool animated)
{
    // Nothing shows for style None whatever the flags are. Label text turns white only for Blue,
    // so Gray and Default keep their text colours over the grey fill.
    const bool on = (selected_ || highlighted_) && selectionStyle_ != UITableViewCellSelectionStyle::None;
    const bool whiteText = on && selectionStyle_ == UITableViewCellSelectionStyle::Blue;
    if (textLabel_)
        textLabel_->setHighlighted(whiteText);
    if (detailTextLabel_)
        detailTextLabel_->setHighlighted(whiteText);
    // Turning on may create the selected background view; turning off uses only an existing one
    // and stops if there is none.
    UIView *bg = on ? selectedBackgroundView() : selectedBackgroundView_.data();
    if (!bg)
        return;
    if (on) {
        // Cancels a fade left running by an earlier deselection and restores full opacity.
        bg->removeAllAnimations();
        bg->setAlpha(1);
        bg->setHidden(false);
        return;
    }
    // Already hidden, so there is nothing to fade.
    if (bg->isHidden())
        return;
    if (!animated || !UIView::areAnimationsEnabled()) {
        bg->setHidden(true);
        return;
    }
    // An animated deselection fades the highlight out.
    QPointer<UIView> guard(bg);
    QPointer<UITableViewCell> self(this);
    // After 0.3 seconds the completion hides the view only if the cell was not selected or
    // highlighted again during the fade. It always sets alpha back to 1 so the next show is
    // opaque. The QPointers make it do nothing if the view or the cell was destroyed in the
    // meantime.
    UIView::animate(0.3, [bg] { bg->setAlpha(0); }, [guard, self](bool) {
        if (!guard || !self)
            return;
        if (!(self->selected_ || self->highlighted_))
            guard->setHidden(true);
        guard->setAlpha(1);
    });
}

void UITableViewCell::setEditing(bool editing, bool animated)
{
    // The animated flag is ignored; while editing, layoutSubviews shifts the content view 38
    // points to the right.
    Q_UNUSED(animated);
    editing_ = editing;
    setNeedsLayout();
}

void UITableViewCell::prepareForReuse()
{
    // Clears selection and highlight without animation, so the selected background hides at once,
    // and restores full opacity.
    selected_ = false;
    highlighted_ = false;
    updateSelectionAppearance(false);
    setAlpha(1);
}

void UITableViewCell::setSeparator(UITableViewCellSeparatorStyle style, const QColor &color, const UIEdgeInsets &inset)
{
    // Style and inset are stored even when the line ends up hidden. The line is hidden for style
    // None, for an invalid colour or for a fully transparent one; otherwise it is made on first
    // use with touches turned off.
    separatorStyle_ = style;
    separatorInset_ = inset;
    if (style == UITableViewCellSeparatorStyle::None || !color.isValid() || color.alpha() == 0) {
        if (separator_)
            separator_->setHidden(true);
        return;
    }
    if (!separator_) {
        separator_ = new UIView(QRectF());
        separator_->setUserInteractionEnabled(false);
        addSubview(separator_);
    }
    separator_->setBackgroundColor(color);
    separator_->setHidden(false);
    setNeedsLayout();
}

void UITableViewCell::layoutSubviews()
{
    UIView::layoutSubviews();
    const QRectF b = bounds();
    if (backgroundView_ && backgroundView_->superview() == this)
        backgroundView_->setFrame(b);
    if (selectedBackgroundView_ && selectedBackgroundView_->superview() == this)
        selectedBackgroundView_->setFrame(b);

    // Accessory at the right edge, vertically centred; the content view takes the rest.
    double contentWidth = b.width();
    // A caller-set accessory view takes precedence over the built-in one. Example in a 320 by 44
    // cell with an 8 by 13 chevron: its frame starts at x = 320 - 15 - 8 = 297 and y = (44 - 13) /
    // 2 = 15.5, and the content width is 320 - 15 - 8 - 5 = 292.
    UIView *acc = accessoryView_ ? accessoryView_.data() : builtInAccessory_.data();
    if (acc) {
        const QSizeF s = acc->frame().size();
        acc->setFrame(QRectF(b.width() - kMargin - s.width(), (b.height() - s.height()) / 2, s.width(), s.height()));
        contentWidth = b.width() - kMargin - s.width() - 5;
    }
    // The indent is level times width, plus 38 while editing; level 2 at the default width of 10
    // gives 20 points. The content view's width never drops below 0.
    const double indent = indentationLevel_ * indentationWidth_ + (editing_ ? 38 : 0);
    contentView_->setFrame(QRectF(indent, 0, std::max(0.0, contentWidth - indent), b.height()));

    const QRectF c = contentView_->bounds();
    double x = kMargin;
    // An image taller than the content view is scaled down with its aspect ratio kept, then
    // centred vertically. A 60 by 60 image in a 44-high cell becomes 44 by 44, and text starts at
    // 15 + 44 + 15 = 74. An image view with no image gets an empty frame, so text starts at the
    // margin.
    if (imageView_ && !imageView_->image().isNull()) {
        QSizeF s = imageView_->image().size();
        if (s.height() > c.height()) {
            s = QSizeF(s.width() * c.height() / s.height(), c.height());
        }
        imageView_->setFrame(QRectF(kMargin, (c.height() - s.height()) / 2, s.width(), s.height()));
        x = kMargin + s.width() + kMargin;
    } else if (imageView_) {
        imageView_->setFrame(QRectF());
    }
    const double w = std::max(0.0, c.width() - x - kMargin);
    // Subtitle splits the height only when the detail text is not empty; otherwise the title takes
    // the full height.
    const bool hasDetail = detailTextLabel_ && !detailTextLabel_->text().isEmpty();
    switch (style_) {
    case UITableViewCellStyle::Default:
        if (textLabel_)
            textLabel_->setFrame(QRectF(x, 0, w, c.height()));
        break;
    case UITableViewCellStyle::Subtitle:
        if (textLabel_)
            textLabel_->setFrame(hasDetail ? QRectF(x, c.height() / 2 - 22, w, 22) : QRectF(x, 0, w, c.height()));
        if (detailTextLabel_)
            detailTextLabel_->setFrame(QRectF(x, c.height() / 2 + 1, w, 17));
        break;
    case UITableViewCellStyle::Value1:
        if (textLabel_)
            textLabel_->setFrame(QRectF(x, 0, w * 0.6, c.height()));
        if (detailTextLabel_)
            detailTextLabel_->setFrame(QRectF(x + w * 0.4, 0, w * 0.6, c.height()));
        break;
    case UITableViewCellStyle::Value2:
        if (textLabel_)
            textLabel_->setFrame(QRectF(x, 0, 67, c.height()));
        if (detailTextLabel_)
            detailTextLabel_->setFrame(QRectF(x + 67 + 6, 0, std::max(0.0, w - 73), c.height()));
        break;
    }

    if (separator_ && separatorStyle_ != UITableViewCellSeparatorStyle::None) {
        // One device pixel thick at the bottom edge: at scale 2 the line is 0.5 points high at y =
        // 43.5 in a 44-high cell. It is brought to the front so that subviews added later, such as
        // a rebuilt accessory, do not cover it.
        const double line = 1.0 / UIScreen::mainScreen()->scale();
        separator_->setFrame(QRectF(separatorInset_.left(), b.height() - line,
                                    std::max(0.0, b.width() - separatorInset_.left() - separatorInset_.right()), line));
        if (subviews().last() != separator_)
            bringSubviewToFront(separator_);
    }
}

void UITableViewCell::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    // Inside a table, the start of a touch goes to the table and the base view never sees it;
    // outside a table the base behaviour runs.
    if (table_)
        table_->cellTouchBegan(this);
    else
        UIView::touchesBegan(touches, event);
}

void UITableViewCell::touchesMoved(const UITouchSet &touches, UIEvent *event)
{
    // Inside a table, moves are dropped.
    if (!table_)
        UIView::touchesMoved(touches, event);
}

void UITableViewCell::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    if (!table_) {
        UIView::touchesEnded(touches, event);
        return;
    }
    // A finger lifted outside the row is no tap.
    bool inside = true;
    // Every touch must end inside the bounds to count as a tap, and one outside turns it into a
    // cancellation. An empty set stays inside and counts as a tap.
    for (UITouch *t : touches)
        inside = inside && bounds().contains(t->locationInView(this));
    if (inside)
        table_->cellTapped(this);
    else
        table_->cellTouchCancelled(this);
}

void UITableViewCell::touchesCancelled(const UITouchSet &touches, UIEvent *event)
{
    // Inside a table, cancellation goes to the table; outside one, the base behaviour runs.
    if (table_)
        table_->cellTouchCancelled(this);
    else
        UIView::touchesCancelled(touches, event);
}

void UITableViewCell::setTableView(UITableView *table)
{
    // table_ is a QPointer, so tableView returns null once the table is destroyed.
    table_ = table;
}

UITableView *UITableViewCell::tableView() const
{
    return table_;
}
