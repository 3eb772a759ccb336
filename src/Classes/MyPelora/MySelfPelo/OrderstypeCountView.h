#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

class UIButton;

// Told when a count row is tapped; the argument is the row's button (its tag names the row).
class OrderCountViewDelegate
{
public:
    virtual ~OrderCountViewDelegate() = default;
    virtual void moreBtnPressed(UIButton *sender) = 0;
};

// A tappable row 40 points high: a red dot, a title, a count, a right-hand note, an arrow and a
// separator at y = 39, under a button covering the whole row. Users (the old settings panel,
// the personal header, the orders screens) set the texts, the note's frame and the button's tag
// themselves, and move the arrow and the separator when the row is not 655 points wide.
// Main thread only.
class OrderstypeCountView : public UIView
{
    Q_OBJECT
public:
    static inline const QRectF kLabelStrFrame{30, 5, 70, 30};
    static inline const QRectF kRedViewFrame{10, 15, 10, 10};
    static inline const QRectF kArrowFrame{630, 16, 7, 13};
    static inline const QRectF kLineFrame{0, 39, 655, 1};
    static constexpr double kCountX = 150;

    explicit OrderstypeCountView(const QRectF &frame = QRectF(), qint64 itag = 0);

    // Not owned; a destroyed delegate is never called.
    void setDelegate(OrderCountViewDelegate *delegate, QObject *lifetime);
    OrderCountViewDelegate *delegate() const { return lifetime_ ? delegate_ : nullptr; }

    qint64 itag() const { return itag_; }
    UIButton *button() const { return button_; }
    UILabel *labelstr() const { return labelstr_; }
    UILabel *labelcount() const { return labelcount_; }
    UIView *redview() const { return redview_; }
    UIImageView *arrow() const { return arrow_; }
    UILabel *labelsure() const { return labelsure_; }
    UIView *line() const { return line_; }

    // The count's text; the label takes the width of the text in its font.
    void setCountText(const QString &text);
    void buttonClick(UIButton *sender);

private:
    void updateView();

    OrderCountViewDelegate *delegate_ = nullptr;
    QPointer<QObject> lifetime_;
    qint64 itag_ = 0;
    QPointer<UIButton> button_;
    QPointer<UILabel> labelstr_;
    QPointer<UILabel> labelcount_;
    QPointer<UIView> redview_;
    QPointer<UIImageView> arrow_;
    QPointer<UILabel> labelsure_;
    QPointer<UIView> line_;
};
