/*
 * Builds and drives the sort buttons of the search and category product-list bars. Each press key
 * comes from the button's title through a toggle table: a direction button alternates between two
 * keys, and a title with no toggle sends "default_0". pressSortButton lights the pressed button
 * and greys the rest, and pressedImage picks its arrow from the key the press produces.
 * pressSending runs the toggle backwards so a key set elsewhere can be shown as a press, while
 * lookOf and showLook snapshot a bar's colours, pictures and insets and put them back later.
 */
#include "Classes/Search/PXSortBarRules.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

namespace PXSortBarRules {

namespace {

const QString kTitleDefault = QStringLiteral("默认排序");
const QString kTitleSales = QStringLiteral("销量");
const QString kTitleScore = QStringLiteral("评分");
const QString kTitleTime = QStringLiteral("时间");
const QString kTitlePrice = QStringLiteral("价格");
const QString kSortUpPressed = QStringLiteral("sort_up.png");
const QString kSortArrowPressed = QStringLiteral("sort_arrow.png");
constexpr double kSortButtonY = 12;
constexpr double kSortButtonWidth = 60;
constexpr double kSortButtonHeight = 25;
constexpr double kSortFontSize = 14;
constexpr double kOtherImageLeftInset = 50;

QColor sortBarGrey() { return QColor(kGrey150, kGrey150, kGrey150); }

// Toggling keys: the first key of a button and the key it alternates with.
struct SortToggle {
    QString title;
    QString first;
    QString second;
};
// Sales, score and time start at their "_1" key and price at "price_0"; nextSortKey, pressedImage
// and pressSending rely on each title appearing here once.
const QList<SortToggle> &sortToggles()
{
    static const QList<SortToggle> toggles{
        {kTitleSales, QStringLiteral("sales_1"), QStringLiteral("sales_0")},
        {kTitleScore, QStringLiteral("score_1"), QStringLiteral("score_0")},
        {kTitleTime, QStringLiteral("time_1"), QStringLiteral("time_0")},
        {kTitlePrice, QStringLiteral("price_0"), QStringLiteral("price_1")},
    };
    return toggles;
}

} // namespace

// Positions match the buttons' tags. The search bar has no time button, so its price sits at
// position 3 and the category bar's at 4.
QList<ButtonSpec> buttonTable(Bar bar)
{
    if (bar == Bar::Search) {
        return {
            {0, 616, kTitleDefault, QString(), 0, 0},
            {1, 696, kTitleSales, QStringLiteral("sales_1"), 50, 0},
            {2, 756, kTitleScore, QString(), 15, 0},
            {3, 816, kTitlePrice, QStringLiteral("price_0"), 50, 0},
        };
    }
    return {
        {0, 546, kTitleDefault, QString(), 0, 0},
        {1, 626, kTitleSales, QStringLiteral("sales_1"), 50, 0},
        {2, 686, kTitleScore, QString(), 0, 15},
        {3, 746, kTitleTime, QStringLiteral("time_1"), 50, 0},
        {4, 806, kTitlePrice, QStringLiteral("price_0"), 50, 0},
    };
}

// Returns the toggle's second key only when the key before was its first, else its first: price
// after "price_0" gives "price_1", and after any other key gives "price_0".
QString nextSortKey(const QString &title, const QString &before)
{
    for (const SortToggle &t : sortToggles()) {
        if (t.title == title)
            return before == t.first ? t.second : t.first;
    }
    return QStringLiteral("default_0");
}

// A toggle's first key shows firstPicture and its second key the other one, so the arrow flips on
// each press: price after "" gives "price_0" and sort_up.png, and the next press gives "price_1"
// and sort_arrow.png. Score and default get no picture; time gets one only on the category bar.
QString pressedImage(Bar bar, const QString &title, const QString &before)
{
    // Which of the two pictures the first key of a button shows.
    QString firstPicture;
    if (title == kTitleSales)
        firstPicture = bar == Bar::Search ? kSortArrowPressed : kSortUpPressed;
    else if (title == kTitleTime && bar == Bar::Category)
        firstPicture = kSortArrowPressed;
    else if (title == kTitlePrice)
        firstPicture = kSortUpPressed;
    else
        return QString();
    const QString other = firstPicture == kSortUpPressed ? kSortArrowPressed : kSortUpPressed;
    const QString key = nextSortKey(title, before);
    for (const SortToggle &t : sortToggles()) {
        if (t.title == title)
            return key == t.first ? firstPicture : other;
    }
    return QString();
}

void addSortButtons(Bar bar, UIScrollView *scrollView, const QString &strtype,
                    const std::function<void(UIButton *)> &pressed)
{
    for (const ButtonSpec &spec : buttonTable(bar)) {
        UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(QRectF(spec.x, kSortButtonY, kSortButtonWidth, kSortButtonHeight));
        button->setBackgroundColor(Qt::transparent);
        button->setTag(spec.position);
        button->setTitle(spec.title);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(kSortFontSize));
        // The default button at position 0 starts lit white; all others start grey.
        button->setTitleColor(spec.position == 0 ? QColor(Qt::white) : sortBarGrey());
        if (bar == Bar::Category)
            button->titleLabel()->setTextAlignment(NSTextAlignment::Center);
        // The up picture goes to the button whose upKey equals the current key; other direction
        // buttons show the down picture.
        if (!spec.upKey.isEmpty())
            button->setImage(UIImage::imageNamed(strtype == spec.upKey ? kSortUpImage : kSortDownImage));
        if (spec.imageLeftInset > 0)
            button->setImageEdgeInsets(UIEdgeInsetsMake(0, spec.imageLeftInset, 0, 0));
        if (spec.titleLeftInset > 0)
            button->setTitleEdgeInsets(UIEdgeInsetsMake(0, spec.titleLeftInset, 0, 0));
        button->addTarget(scrollView, [pressed](UIControl *sender, UIEvent *) { pressed(static_cast<UIButton *>(sender)); },
                          UIControlEventTouchUpInside);
        scrollView->addSubview(button);
    }
}

UIButton *makeFilterButton(double barWidth)
{
    UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setBackgroundColor(Qt::transparent);
    button->setTitle(kFilterTitle);
    button->setTitle(kFilterTitle, UIControlStateSelected);
    button->setSelected(false);
    button->setTitleColor(sortBarGrey());
    button->setFrame(QRectF(barWidth - 60, 15, 70, 20));
    button->titleLabel()->setFont(UIFont::systemFontOfSize(kSortFontSize));
    return button;
}

QString pressSortButton(Bar bar, UIScrollView *scrollView, UIButton *pressed, const QString &before)
{
    const QString title = pressed->titleForState(UIControlStateNormal);
    pressed->setTitleColor(Qt::white);
    const QString key = nextSortKey(title, before);
    const QString picture = pressedImage(bar, title, before);
    if (!picture.isEmpty())
        pressed->setImage(UIImage::imageNamed(picture));
    // Only UIButton children change: each other button goes grey and, if it shows a picture, falls
    // back to the down picture with a 50-point left inset.
    for (UIView *child : scrollView->subviews()) {
        auto *other = qobject_cast<UIButton *>(child);
        if (!other || other == pressed)
            continue;
        other->setTitleColor(sortBarGrey());
        if (!other->imageForState(UIControlStateNormal).isNull()) {
            other->setImage(UIImage::imageNamed(kSortDownImage));
            other->setImageEdgeInsets(UIEdgeInsetsMake(0, kOtherImageLeftInset, 0, 0));
        }
    }
    return key;
}

// Inverts nextSortKey: a toggle's second key gets its first as before, and a first key gets an
// empty before, so a press with that before sends the key again. "price_1" gives before "price_0"
// and position 3 on the search bar. "time_1" on the search bar, or an unknown key, leaves position
// -1.
SortPress pressSending(Bar bar, const QString &key)
{
    QString title, before;
    if (key == QLatin1String("default_0") || key == QLatin1String("defalut_0"))
        title = kTitleDefault;
    for (const SortToggle &t : sortToggles()) {
        if (key == t.first || key == t.second) {
            title = t.title;
            before = key == t.second ? t.first : QString();
        }
    }
    for (const ButtonSpec &spec : buttonTable(bar)) {
        if (!title.isEmpty() && spec.title == title)
            return {spec.position, before};
    }
    return {};
}

Look lookOf(const QList<UIButton *> &sortButtons, const QString &key)
{
    Look look;
    look.key = key;
    // Null buttons are left out, so a look may hold fewer entries than the bar has buttons.
    for (UIButton *button : sortButtons) {
        if (button)
            look.buttons.append({button, button->titleColorForState(UIControlStateNormal),
                                 button->imageForState(UIControlStateNormal), button->imageEdgeInsets()});
    }
    return look;
}

Look lookOf(Bar bar, const std::function<UIButton *(int position)> &sortButton, const QString &key)
{
    QList<UIButton *> buttons;
    for (const ButtonSpec &spec : buttonTable(bar))
        buttons.append(sortButton(spec.position));
    return lookOf(buttons, key);
}

void showLook(const Look &look)
{
    for (const Look::Button &b : look.buttons) {
        // A button destroyed since the look was taken is skipped through its guarded pointer.
        if (!b.button)
            continue;
        b.button->setTitleColor(b.titleColor);
        b.button->setImage(b.image);
        b.button->setImageEdgeInsets(b.imageInsets);
    }
}

} // namespace PXSortBarRules
