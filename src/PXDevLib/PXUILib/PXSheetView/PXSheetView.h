#pragma once

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

// The parts of a screen that only show (box fills, separator lines, captions, amounts, small
// pictures), drawn by one view instead of a view each. The order detail's sections, product rows
// and gift block, and the product page's header, price area and rows add to a sheet as they are
// laid out; the order detail clears its sheets for the next answer, so a reload makes and drops
// no views for them.
//
// A text looks as a UILabel of the same frame, font, colour, alignment, line limit and break
// mode on a clear background: vertically centred in its frame. Texts are shaped when
// first painted (PXTextMeasure keeps the shapes), so parts never scrolled into sight cost only
// their records. Main thread only.
class PXSheetView : public UIView
{
    Q_OBJECT
public:
    struct Text {
        QRectF frame;
        QString text;
        double fontSize = 0;
        QColor color;
        NSTextAlignment alignment = NSTextAlignment::Left;
        int lines = 1;
        NSLineBreakMode mode = NSLineBreakMode::ByTruncatingTail;
        // Filled at the first paint: where the lines go.
        mutable bool placed = false;
        mutable double top = 0;
        mutable PXTextMeasure::Layout layout;
    };

    explicit PXSheetView(const QRectF &frame);

    // Forgets everything drawn (keeping the room taken).
    void clear();
    // Takes room for this many texts and shapes at once (a layout adds dozens of each).
    void reserve(qsizetype texts, qsizetype shapes);
    // A filled rectangle; `stretch` keeps its right edge as far from the sheet's right edge as
    // when it was added (boxes and lines that follow the panel's width).
    void addFill(const QRectF &rect, const QColor &color, bool stretch = false);
    // A rectangle outline of `width` points inside `rect`.
    void addBorder(const QRectF &rect, const QColor &color, double width);
    // A filled rectangle with rounded corners and an outline (none: `borderWidth` 0), drawn as
    // a view of that corner radius, layer border and masksToBounds draws it.
    void addRoundedRect(const QRectF &rect, const QColor &fill, double radius, const QColor &border = QColor(),
                        double borderWidth = 0);
    void addText(const QRectF &frame, const QString &text, double fontSize, const QColor &color,
                 NSTextAlignment alignment = NSTextAlignment::Left, int lines = 1,
                 NSLineBreakMode mode = NSLineBreakMode::ByTruncatingTail);
    // Changes what the text at `index` (in the order added) says.
    void setTextAt(qsizetype index, const QString &text);
    // A picture stretched over `frame`; a missing picture draws nothing.
    void addImage(const QRectF &frame, const UIImage &image);

    const QList<Text> &texts() const { return texts_; }
    // The first text whose frame holds `point` (sheet coordinates); null when none.
    const Text *textAt(const QPointF &point) const;
    // Whether some text says exactly `text`.
    bool hasText(const QString &text) const;

protected:
    void paintContent(QPainter *painter) override;

private:
    // A filled and/or outlined rectangle, in the order added.
    struct Shape {
        QRectF rect;
        QColor fill;
        double rightInset = -1;   // >= 0: the right edge follows the sheet's
        double radius = 0;
        QColor border;
        double borderWidth = 0;
    };
    struct Picture {
        QRectF frame;
        UIImage image;
    };
    Shape &newShape();
    void drawShape(QPainter *painter, const Shape &shape) const;
    void drawText(QPainter *painter, const Text &text) const;
    void changedContent();

    // An update has been asked for since the last paint (one is enough for a whole layout).
    bool updateAsked_ = false;
    QList<Shape> shapes_;
    QList<Picture> pictures_;
    QList<Text> texts_;
};
