#pragma once

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITextView.h"

#include <QList>
#include <QPointer>

#include <functional>

// One button of an action sheet: its title and what it does. A typed pair, so a title can
// never be paired with another button's action.
struct PXActionSheetItem {
    QString title;
    std::function<void()> action;
};

// A full-screen action sheet: an optional grey title and a column of 44-point buttons with
// "取消" at the bottom, sliding up from the bottom edge over the frosted backdrop
// (PXEffectView). Every button closes the sheet besides running its action; so does a single
// tap outside the buttons. One sheet at a time: opening while one is in the key window does
// nothing. Actions run only while their target lives. Main thread only.
class PXActionSheet : public UIView
{
    Q_OBJECT
public:
    static constexpr int kContainerTag = 100100;
    static constexpr int kTitleTag = 100101;
    static constexpr double kButtonHeight = 44;
    static constexpr double kLine = 0.5;
    static constexpr double kSlideSeconds = 0.25;

    // Opens a sheet in the key window. The items end at the first one without an action.
    // Returns the sheet, or null when one is already open (or there is no key window).
    static PXActionSheet *callWithTitle(const QString &title, QObject *target, const QList<PXActionSheetItem> &items);
    // The sheet in the key window, if any.
    static PXActionSheet *openSheet();

    explicit PXActionSheet(const QString &title);
    void addButtonWithTitle(const QString &title, QObject *target, std::function<void()> action);
    UIButton *createButtonWithTitle(const QString &title, QObject *target, std::function<void()> action);
    void closeActionSheet();
    void fixElementsPosition();
    static UIImage imageWithColor(const QColor &color, const QSizeF &size);

    // Where the parts go, for a title of the given height (negative: no title) and n buttons:
    // the buttons' tops, the cancel button's top, the separators and the container height.
    struct Layout {
        QList<double> buttonYs;
        double cancelY = 0;
        QList<double> lineYs;
        double height = 0;
    };
    static Layout layoutFor(double titleHeight, int buttons);

    QList<UIButton *> buttons() const;
    UIView *container() const { return container_; }
    UITextView *titleView() const { return title_; }
    UIButton *cancelButton() const { return cancel_; }

    void drawRect(const QRectF &rect) override;
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void touchesCancelled(const UITouchSet &touches, UIEvent *event) override;

private:
    UIView *separator(double y);

    QList<QPointer<UIButton>> buttons_;
    QPointer<UIView> container_;
    QPointer<UITextView> title_;
    QPointer<UIButton> cancel_;
    QList<QPointer<UIView>> lines_;
    QPointer<UIView> background_;
};
