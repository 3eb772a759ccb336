#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIGeometry.h"
#include "platform/uikit/UIImage.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>

class UIButton;
class UIScrollView;
class UIView;

// What the two sort bars of the product lists share: their button tables, the key each press
// sends and the arrow picture it shows, and the steps of building and pressing a sort button.
// The bars only compute keys; the list screens send the requests.
namespace PXSortBarRules {

enum class Bar { Search, Category };

// One sort button: its position (also its tag), x, title, the key whose equality with the
// current key picks the up arrow at build time (empty: no picture) and its insets.
struct ButtonSpec {
    int position = 0;
    double x = 0;
    QString title;
    QString upKey;
    double imageLeftInset = 0;
    double titleLeftInset = 0;
};
QList<ButtonSpec> buttonTable(Bar bar);

// The key a press sends, from the button's title and the key before the press.
QString nextSortKey(const QString &title, const QString &before);
// The picture a pressed direction button shows after the press (empty: none).
QString pressedImage(Bar bar, const QString &title, const QString &before);

inline const QString kSortDownImage = QStringLiteral("sortdown_oncheck.png");
inline const QString kSortUpImage = QStringLiteral("sortup_oncheck.png");
inline const QString kFilterTitle = QStringLiteral("筛选");
constexpr int kGrey150 = 150;

// Adds the bar's sort buttons to its scroll view; `pressed` gets each button's touch-up.
void addSortButtons(Bar bar, UIScrollView *scrollView, const QString &strtype,
                    const std::function<void(UIButton *)> &pressed);
// The "筛选" button at (bar width - 60, 15, 70, 20).
UIButton *makeFilterButton(double barWidth);
// Recolours the pressed button and every other button of the scroll view; returns the new key.
QString pressSortButton(Bar bar, UIScrollView *scrollView, UIButton *pressed, const QString &before);

// The press that sends `key`: the position of its button and the key before it ("default_0" and
// the list's first key "defalut_0" are the default button's). Position -1: no button of the
// bar sends it. A list whose sort was set elsewhere (the filter panel) lights its button so.
struct SortPress {
    int position = -1;
    QString before;
};
SortPress pressSending(Bar bar, const QString &key);
// A list takes the sort of a query handed back to it (the filter panel's, which a move to
// another category sets to "sales_1"): `sortType`, which its next pages and searches send,
// becomes the query's "sort_type" and `bar` lights the button of that key, so the tab in sight
// is the order of the rows under it.
template <class SortBar>
void followQuerySort(const QVariantMap &query, QString &sortType, SortBar *bar)
{
    const QString key = query.value(QStringLiteral("sort_type")).toString();
    if (key.isEmpty() || key == sortType)
        return;
    sortType = key;
    if (bar)
        bar->showSortKey(key);
}

// What a bar shows of its sort: each sort button's title colour, picture and picture insets, and
// the key of the last press (the next press of a direction button turns from it). A list whose
// re-sort failed shows again the sort its rows still have.
struct Look {
    struct Button {
        QPointer<UIButton> button;
        QColor titleColor;
        UIImage image;
        UIEdgeInsets imageInsets;
    };
    QList<Button> buttons;
    QString key;
};
Look lookOf(const QList<UIButton *> &sortButtons, const QString &key);
// The same for a list of guarded buttons (the shop's sort tabs).
template <class Button>
Look lookOf(const QList<QPointer<Button>> &sortButtons, const QString &key)
{
    QList<UIButton *> buttons;
    for (const QPointer<Button> &button : sortButtons)
        buttons.append(button.data());
    return lookOf(buttons, key);
}
// The look of a sort bar: its buttons are those of its table, found by position.
Look lookOf(Bar bar, const std::function<UIButton *(int position)> &sortButton, const QString &key);
// Gives each button of the look its colour, picture and insets again.
void showLook(const Look &look);

} // namespace PXSortBarRules
