#include "PXUITestHarness.h"

#include "PXTestSupport.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QInputMethodEvent>
#include <QDir>
#include <QSaveFile>
#include <QMenu>
#include <QPainterPath>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QRegularExpression>

namespace pxui {

namespace {

QWidget *viewportOf(UIWindow *w)
{
    if (!w || !w->hasScreenView())
        return nullptr;
    PXScreenView *sv = w->screenView();
    return sv->isVisible() ? sv->viewport() : nullptr;
}

void sendMouse(UIWindow *w, QEvent::Type type, const QPointF &p, Qt::MouseButtons buttons)
{
    QWidget *vp = viewportOf(w);
    if (!vp) {
        const UITouchPhase phase = type == QEvent::MouseButtonPress ? UITouchPhase::Began
                                   : type == QEvent::MouseMove     ? UITouchPhase::Moved
                                                                   : UITouchPhase::Ended;
        w->dispatchTouch(0, phase, p);
        return;
    }
    const QPointF local = w->screenView()->viewportTransform().map(p);
    const QPointF global = vp->mapToGlobal(local);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent ev(type, local, global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &ev);
}

} // namespace

std::unique_ptr<UIWindow> makeWindow()
{
    auto w = std::make_unique<UIWindow>();
    w->setBackgroundColor(Qt::white);
    w->makeKeyAndVisible();
    return w;
}

QPointF centerOf(const UIView *view)
{
    return view->convertToWindow(view->bounds().center());
}

QRectF frameInWindow(const UIView *view)
{
    return view->convertRectToView(view->bounds(), nullptr);
}

void press(UIWindow *w, const QPointF &p) { sendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton); }
void move(UIWindow *w, const QPointF &p) { sendMouse(w, QEvent::MouseMove, p, Qt::LeftButton); }
void release(UIWindow *w, const QPointF &p) { sendMouse(w, QEvent::MouseButtonRelease, p, Qt::NoButton); }

void wheelAt(UIWindow *w, const QPointF &p, int notches)
{
    constexpr int kEighthsPerNotch = 120;
    const int step = notches < 0 ? -1 : 1;
    for (int i = 0; i != notches; i += step) {
        QWidget *vp = viewportOf(w);
        if (!vp) {
            w->dispatchWheel(p, QPointF(0, step * kEighthsPerNotch), Qt::NoModifier);
            continue;
        }
        const QPointF local = w->screenView()->viewportTransform().map(p);
        QWheelEvent ev(local, vp->mapToGlobal(local), QPoint(), QPoint(0, step * kEighthsPerNotch), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(vp, &ev);
    }
}

bool wheelDownUntil(UIWindow *w, const QPointF &p, const std::function<bool()> &done, int maxNotches, int pauseMs)
{
    for (int notch = 0; notch < maxNotches; ++notch) {
        if (done())
            return true;
        wheelAt(w, p, -1);
        runFor(pauseMs);
    }
    return done();
}

void tapAt(UIWindow *w, const QPointF &p, int count)
{
    for (int i = 0; i < count; ++i) {
        press(w, p);
        release(w, p);
    }
}

bool tap(UIView *view, int count)
{
    UIWindow *w = view ? view->window() : nullptr;
    if (!w)
        return false;
    UIView::flushPendingPasses();
    tapAt(w, centerOf(view), count);
    return true;
}

void drag(UIWindow *w, const QPointF &from, const QPointF &to, int steps, int stepMs)
{
    steps = std::max(1, steps);
    press(w, from);
    for (int i = 1; i <= steps; ++i) {
        if (stepMs > 0)
            runFor(stepMs);
        move(w, from + (to - from) * (double(i) / steps));
    }
    release(w, to);
}

void longPress(UIWindow *w, const QPointF &p, int ms)
{
    press(w, p);
    runFor(ms);
    release(w, p);
}

void commitText(QWidget *editor, const QString &text)
{
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QCoreApplication::sendEvent(editor, &typed);
}

namespace {

QList<QMenu *> harnessShownMenus()
{
    QList<QMenu *> out;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->isVisible())
            out.append(menu);
    return out;
}

QString harnessMenuEntryAsRead(QString text)
{
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(mnemonic);
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// A menu drawn inside the scene is cut where a view around it clips; a menu of its own is whole.
bool harnessMenuEntryShownWhole(QMenu *menu, QAction *entry)
{
    const QGraphicsProxyWidget *proxy = menu->graphicsProxyWidget();
    if (!proxy || !proxy->isClipped())
        return true;
    return proxy->clipPath().contains(QRectF(menu->actionGeometry(entry)));
}

} // namespace

QStringList contextMenuAt(UIWindow *w, const QPointF &p)
{
    QWidget *vp = viewportOf(w);
    if (!vp)
        return {};
    UIView::flushPendingPasses();
    const QPoint local = w->screenView()->viewportTransform().map(p).toPoint();
    QContextMenuEvent ev(QContextMenuEvent::Mouse, local, vp->mapToGlobal(local));
    QCoreApplication::sendEvent(vp, &ev);
    QList<QMenu *> menus;
    runUntil([&] { return !(menus = harnessShownMenus()).isEmpty(); }, 2000);
    QStringList entries;
    for (QMenu *menu : menus) {
        for (QAction *a : menu->actions())
            if (!a->isSeparator() && a->isVisible() && harnessMenuEntryShownWhole(menu, a))
                entries.append(harnessMenuEntryAsRead(a->text()));
        menu->close();
    }
    return entries;
}

QStringList editingMenuFaults(const QStringList &entries)
{
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2}"));
    QStringList faults;
    for (const QString &entry : entries)
        if (entry.contains(latinWord))
            faults.append(entry);
    for (const QString &needed : {QStringLiteral("复制"), QStringLiteral("粘贴"), QStringLiteral("全选")})
        if (!entries.contains(needed))
            faults.append(QStringLiteral("missing: ") + needed);
    return faults;
}

bool runUntil(const std::function<bool()> &condition, int timeoutMs) { return pxRunLoopUntil(condition, timeoutMs); }

void runFor(int ms) { pxRunLoopFor(ms); }

bool settle(int timeoutMs)
{
    UIView::flushPendingPasses();
    const bool ok = pxRunLoopUntil([] { return UIView::runningAnimationCount() == 0; }, timeoutMs);
    QCoreApplication::processEvents();
    UIView::flushPendingPasses();
    return ok;
}

UIView *findByTag(UIView *root, int tag) { return root ? root->viewWithTag(tag) : nullptr; }

UIView *findByText(UIView *root, const QString &text)
{
    if (!root)
        return nullptr;
    if (auto *b = dynamic_cast<UIButton *>(root); b && b->currentTitle() == text)
        return b;
    if (auto *l = dynamic_cast<UILabel *>(root); l && l->text() == text)
        return l;
    for (UIView *v : root->subviews())
        if (UIView *found = findByText(v, text))
            return found;
    return nullptr;
}

QStringList clippedText(UIView *root, const QRectF &area)
{
    QStringList out;
    if (!root || root->isHidden() || root->alpha() <= 0)
        return out;
    QString text;
    bool tooLow = false;
    if (auto *b = dynamic_cast<UIButton *>(root)) {
        text = b->currentTitle();
    } else if (auto *l = dynamic_cast<UILabel *>(root)) {
        text = l->text();
        tooLow = l->numberOfLines() == 1 && l->sizeThatFits(QSizeF()).height() > l->bounds().height() + 0.5;
    }
    if (!text.isEmpty()) {
        const QRectF inWindow = root->convertRectToView(root->bounds(), nullptr);
        // Half a point of rounding is no clipping.
        if (tooLow || !area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inWindow)) {
            out.append(QStringLiteral("%1 (%2, %3, %4, %5)").arg(text).arg(inWindow.x()).arg(inWindow.y())
                           .arg(inWindow.width()).arg(inWindow.height()));
        }
        if (dynamic_cast<UIButton *>(root))
            return out;   // its title label is the button's
    }
    for (UIView *v : root->subviews())
        out.append(clippedText(v, area));
    return out;
}

QString saveSnapshot(UIView *view, const QString &name, double scale)
{
    if (!view)
        return QString();
    const QString base = qEnvironmentVariableIsSet("PX_BUILD_DIR") ? qEnvironmentVariable("PX_BUILD_DIR") : QDir::currentPath();
    QDir dir(base);
    if (!dir.mkpath(QStringLiteral("snapshots")))
        return QString();
    QString safe = name;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    const QString path = dir.filePath(QStringLiteral("snapshots/") + safe + QStringLiteral(".png"));
    QImage img;
    if (auto *w = dynamic_cast<UIWindow *>(view))
        img = w->snapshotImage(scale);
    else
        img = view->snapshotImage(scale);
    // Written aside and renamed into place, so a run beside this one (another copy of the
    // suite) never reads a file half written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !img.save(&file, "PNG"))
        return QString();
    return file.commit() ? path : QString();
}

} // namespace pxui
