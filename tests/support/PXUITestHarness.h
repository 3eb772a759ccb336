#pragma once

// Headless UI driving for tests: touches by point or on a view (through the desktop window's
// real mouse path when the window is shown), drags, long presses, finding views by tag, class
// or text, waiting on the event loop, and saving snapshots under the build folder.

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace pxui {

// A fresh key window of the screen's size, shown (offscreen in tests), with a white background.
std::unique_ptr<UIWindow> makeWindow();

// The window point at the middle of a view (its model geometry).
QPointF centerOf(const UIView *view);
// The view's bounds in window points.
QRectF frameInWindow(const UIView *view);

// One finger down / moved / up at a window point.
void press(UIWindow *window, const QPointF &p);
void move(UIWindow *window, const QPointF &p);
void release(UIWindow *window, const QPointF &p);

// Taps `count` times at a point (taps of one gesture follow each other quickly).
void tapAt(UIWindow *window, const QPointF &p, int count = 1);
// Taps the middle of a view in its window; false when the view is not in a window.
bool tap(UIView *view, int count = 1);
// Drags from one point to another in `steps` moves, waiting `stepMs` between moves.
void drag(UIWindow *window, const QPointF &from, const QPointF &to, int steps = 10, int stepMs = 0);
// Turns the mouse wheel `notches` notches at a window point (positive: away from the user,
// towards the top of the content), through the desktop window's real wheel path when shown.
void wheelAt(UIWindow *window, const QPointF &p, int notches);
// Turns the wheel down at a window point one notch at a time, as a shopper reading down a list
// does: the event loop runs `pauseMs` after each notch (answers arrive, the content moves) until
// `done` holds. False when `maxNotches` notches did not bring it about.
bool wheelDownUntil(UIWindow *window, const QPointF &p, const std::function<bool()> &done, int maxNotches = 400,
                    int pauseMs = 20);
// Holds a finger down for `ms` milliseconds (the event loop runs meanwhile), then lifts it.
void longPress(UIWindow *window, const QPointF &p, int ms);
// Types `text` into a focused editor as an input method commits it (how Chinese is typed; the
// keyboard's own keys go through QTest's key clicks).
void commitText(QWidget *editor, const QString &text);

// Right-clicks at a window point (the desktop's context-menu request at that place) and returns
// the entries of the menu that opens, as the shopper reads them: only those shown whole (not cut
// by a view that clips), without separators, mnemonic marks ("复制(&C)" reads "复制") or shortcut
// keys. The menu is closed again. Empty when no menu opened or the window is not shown.
QStringList contextMenuAt(UIWindow *window, const QPointF &p);

// What keeps an editor's right-click menu from reading as Qt's Chinese editing menu: each entry
// with Latin words, and "missing: X" for each of 复制, 粘贴 and 全选 it lacks. Empty when it reads
// right.
QStringList editingMenuFaults(const QStringList &entries);

// Runs the event loop until the condition holds (false on timeout).
bool runUntil(const std::function<bool()> &condition, int timeoutMs = 5000);
void runFor(int ms);
// Runs pending layout and drawing passes and waits until no animation runs (bounded).
bool settle(int timeoutMs = 5000);

UIView *findByTag(UIView *root, int tag);
// The first label or button (depth first) whose text is `text`; a button is returned rather
// than its title label.
UIView *findByText(UIView *root, const QString &text);

// The shown labels and buttons with text under `root` (itself included) that are cut: whose
// frames, in window coordinates, leave `area`, or one-line labels lower than a line of their
// font. Each as "<text> (<frame>)". Layout checks of clipped controls.
QStringList clippedText(UIView *root, const QRectF &area);

template <typename T>
QList<T *> findAll(UIView *root)
{
    QList<T *> out;
    if (!root)
        return out;
    if (auto *t = dynamic_cast<T *>(root))
        out.append(t);
    for (UIView *v : root->subviews())
        out.append(findAll<T>(v));
    return out;
}

template <typename T>
T *find(UIView *root)
{
    return findSubview<T>(root);
}

// Saves a snapshot of the view (or of its whole window when it is a window) as
// $PX_BUILD_DIR/snapshots/<name>.png (the current folder when PX_BUILD_DIR is not set).
// Returns the file path, or an empty text when saving failed.
QString saveSnapshot(UIView *view, const QString &name, double scale = 1.0);

} // namespace pxui
