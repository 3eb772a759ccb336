#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIGeometry.h"
#include "platform/uikit/UIImage.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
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
