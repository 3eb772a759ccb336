/*
 * Lays out a horizontally scrolling row of buttons from item dictionaries and keeps the owner
 * informed through the delegate. addButtonsForItems reads the sizes, builds each button with
 * makeButton and sets the content width. A tap then goes through chooseButtonForIndex, which marks
 * the chosen button by the selection style and reports the index. Scrolling,
 * moveButtonsToLeft/Right and frame changes feed contentPosition, whose code goes out through
 * scrollViewDidScroll and checkContentPositionState. The stored parameters also supply the step
 * for the move methods, so those do nothing until buttons have been added.
 */
#include "PXDevLib/PXUILib/PXScrollButton/PXScrollButton.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXVariantValues.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

#include <algorithm>

namespace {

// A parameter read as an integer ("%@" integerValue): numbers as they are, texts by their
// numeric prefix, anything else (or a missing key) 0.
qint64 scrollButtonParam(const QVariantMap &params, const char *key)
{
    return pxVariantIntegerValue(params.value(QString::fromLatin1(key)));
}

// Only a value that really holds a QString counts, so a number stored under "title" or
// "image_name" gives an empty text and that part of the look is skipped.
QString scrollButtonText(const QVariantMap &item, const char *key)
{
    const QVariant v = item.value(QString::fromLatin1(key));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

} // namespace

PXScrollButton::PXScrollButton(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    // The scroll view fills the strip from its own origin, and the strip is its delegate so that
    // every scroll reaches scrollViewDidScroll.
    scrollView_ = new UIScrollView(QRectF(QPointF(0, 0), frame.size()));
    scrollView_->setBackgroundColor(Qt::transparent);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setDelegate(this);
    addSubview(scrollView_);
}

UIImage PXScrollButton::imageWithColor(const QColor &color, const QSizeF &size)
{
    return UIImage::imageWithColor(color, size);
}

QList<UIButton *> PXScrollButton::buttons() const
{
    // Entries whose buttons have been destroyed are dropped, so callers only ever get live
    // buttons.
    QList<UIButton *> out;
    for (const auto &b : buttons_)
        if (b)
            out.append(b);
    return out;
}

UIButton *PXScrollButton::makeButton(const QVariantMap &item, const QRectF &frame, int tag)
{
    auto *button = new UIButton(frame);
    // The tag is the item's position in the list; chooseButtonForIndex matches indices against it,
    // and a tap always reports to the delegate.
    button->setTag(tag);
    button->addTarget(this, [this, tag](UIControl *, UIEvent *) { chooseButtonForIndex(tag, true); },
                      UIControlEventTouchUpInside);
    const QString image = scrollButtonText(item, "image_name");
    // A picture takes precedence: once "image_name" is set, every title and colour key of the item
    // is ignored. With neither picture nor title the button stays blank.
    if (!image.isEmpty()) {
        button->setBackgroundImage(UIImage::imageNamed(image));
        const QString chosen = scrollButtonText(item, "image_name_sel");
        if (!chosen.isEmpty())
            for (unsigned state : {UIControlStateHighlighted, UIControlStateSelected, UIControlStateDisabled})
                button->setBackgroundImage(UIImage::imageNamed(chosen), state);
        return button;
    }
    const QString title = scrollButtonText(item, "title");
    if (title.isEmpty())
        return button;
    button->setTitle(title);
    const QString chosenTitle = scrollButtonText(item, "title_sel");
    const QVariant color = item.value(QStringLiteral("title_color"));
    const QVariant chosenColor = item.value(QStringLiteral("title_color_sel"));
    const QVariant font = item.value(QStringLiteral("title_font"));
    const QVariant background = item.value(QStringLiteral("bg_color"));
    const QVariant chosenBackground = item.value(QStringLiteral("bg_color_sel"));
    if (color.canConvert<QColor>())
        button->setTitleColor(color.value<QColor>());
    if (font.typeId() == QMetaType::QFont)
        button->titleLabel()->setFont(font.value<QFont>());
    if (background.canConvert<QColor>())
        button->setBackgroundImage(imageWithColor(background.value<QColor>(), frame.size()));
    for (unsigned state : {UIControlStateHighlighted, UIControlStateSelected, UIControlStateDisabled}) {
        if (!chosenTitle.isEmpty())
            button->setTitle(chosenTitle, state);
        if (chosenColor.canConvert<QColor>())
            button->setTitleColor(chosenColor.value<QColor>(), state);
        if (chosenBackground.canConvert<QColor>())
            button->setBackgroundImage(imageWithColor(chosenBackground.value<QColor>(), frame.size()), state);
    }
    return button;
}

void PXScrollButton::addButtonsForItems(const QVariantList &items, const QVariantMap &params)
{
    // With no items the call returns before storing the parameters, so the move methods stay
    // inactive.
    if (items.isEmpty())
        return;
    btnParams_ = params;
    hasParams_ = true;
    const float w = float(scrollButtonParam(params, "btn_width"));
    const float h = float(scrollButtonParam(params, "btn_height"));
    const float b = float(scrollButtonParam(params, "btn_blank_offset"));
    const float m = float(scrollButtonParam(params, "btn_pos_offset_x"));
    // The row is centred vertically; a button taller than the strip is pinned to the top rather
    // than given a negative y.
    const float y = std::max(0.0f, (float(bounds().height()) - h) / 2.0f);
    QList<QPointer<UIButton>> made;
    float x = m;
    for (int i = 0; i < items.size(); ++i) {
        UIButton *button = makeButton(items[i].toMap(), QRectF(x, y, w, h), i);
        scrollView_->addSubview(button);
        made.append(button);
        // Buttons sit at a pitch of width plus gap. For example, with w 80, b 10 and m 15, four
        // buttons start at x 15, 105, 195 and 285.
        x += w + b;
    }
    buttons_ = made;
    const float n = float(items.size());
    // The content width mirrors the left margin on the right. In that example it is 30 + 320 + 30
    // = 380, which is the last button's right edge of 365 plus 15.
    scrollView_->setContentSize(QSizeF(2 * m + n * w + (n - 1) * b, bounds().height()));
    checkContentPositionState();
}

void PXScrollButton::chooseButtonForIndex(qint64 index, bool bReturnToDelegate)
{
    // Without buttons the stored index is left unchanged as well.
    if (buttons_.isEmpty())
        return;
    selectedIndex_ = index;
    // An index that matches no tag is still stored, and it leaves every button unchosen. Style 0
    // changes no button at all.
    for (UIButton *button : buttons()) {
        const bool chosen = button->tag() == index;
        if (selectionSyle_ == 1)
            button->setSelected(chosen);
        else if (selectionSyle_ == 2)
            button->setEnabled(!chosen);
    }
    if (bReturnToDelegate)
        if (PXScrollButtonDelegate *d = delegate_.get())
            d->scrollButtonChooseIndex(index);
}

void PXScrollButton::clearChoose()
{
    selectedIndex_ = -1;
    for (UIButton *button : buttons()) {
        if (selectionSyle_ == 2)
            button->setEnabled(true);
        else if (selectionSyle_ == 1)
            button->setSelected(false);
    }
}

qint32 PXScrollButton::contentPosition() const
{
    const float x = float(scrollView_->contentOffset().x());
    // The start test runs first, so a row that fits entirely reports AtStart even though it also
    // touches the end.
    if (x <= 0)
        return AtStart;
    // For example, with content 380, width 300 and offset 80, 80 + 300 reaches 380, which gives
    // AtEnd.
    if (x + float(scrollView_->bounds().width()) >= float(scrollView_->contentSize().width()))
        return AtEnd;
    return Between;
}

void PXScrollButton::checkContentPositionState()
{
    // Overflow is measured against the strip's own bounds. A row that fits always reports Between,
    // whatever its offset.
    const bool overLoad = scrollView_->contentSize().width() > bounds().width();
    const qint32 position = overLoad ? contentPosition() : Between;
    if (PXScrollButtonDelegate *d = delegate_.get())
        d->scrollButtonsContentViewOverLoad(overLoad, position);
}

void PXScrollButton::scrollViewDidScroll(UIScrollView *)
{
    if (PXScrollButtonDelegate *d = delegate_.get())
        d->scrollButtonsScrollToPosition(contentPosition());
}

void PXScrollButton::moveButtonsToLeft()
{
    if (!hasParams_)
        return;
    const float step = float(scrollButtonParam(btnParams_, "btn_move_offset"));
    const QPointF offset = scrollView_->contentOffset();
    const float x = float(offset.x());
    // The step is clamped so the offset stops at 0. For example, offset 30 with step 50 goes to 0.
    if (x > 0)
        scrollView_->setContentOffset(QPointF(x - std::min(x, step), offset.y()));
}

void PXScrollButton::moveButtonsToRight()
{
    if (!hasParams_)
        return;
    const float step = float(scrollButtonParam(btnParams_, "btn_move_offset"));
    const QPointF offset = scrollView_->contentOffset();
    // The rest is the distance still left to scroll. For example, content 380, width 300 and
    // offset 50 leave 30, so a step of 50 moves the offset only to 80.
    const float rest = float(scrollView_->contentSize().width()) - float(scrollView_->bounds().width()) - float(offset.x());
    if (rest > 0)
        scrollView_->setContentOffset(QPointF(offset.x() + std::min(rest, step), offset.y()));
}

void PXScrollButton::setScrollButtonFrame(const QRectF &frame)
{
    setFrame(frame);
    // The scroll view is resized with the strip, while the buttons keep their positions. Overflow
    // is checked again because the visible width changed.
    scrollView_->setFrame(QRectF(QPointF(0, 0), frame.size()));
    checkContentPositionState();
}
