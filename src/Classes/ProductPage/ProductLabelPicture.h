#pragma once

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTransform>

class QWidget;

// A text that a view of the product page draws itself exactly as a label of the same frame and
// style would show it, so the text needs no label view: the lines laid out as the label lays
// them out, vertically centred in the frame. A label keeps its drawing in a transparent picture
// of its own that is copied over what lies beneath, which blends the glyphs' edges otherwise
// than drawing them straight over an opaque background; this does the same: one picture per
// Qt view that shows the owner, drawn anew when the text or its frame changes or the owner is
// scaled or turned, and only moved along when the owner is only moved (as the label's picture
// is, so a text moved by a fraction of a pixel shows the same pixels as the label would).
// Owned by the drawing view; used from its paint, main thread only.
class ProductLabelPicture
{
public:
    struct Style {
        QString text;
        QFont font;
        QColor color;
        NSTextAlignment alignment = NSTextAlignment::Left;
        NSLineBreakMode lineBreak = NSLineBreakMode::ByTruncatingTail;
        // 1: one line; 0: as many as the text needs.
        int lines = 1;
        // Where the label would be, in the owner's coordinates.
        QRectF frame;
        bool operator==(const Style &o) const
        {
            return text == o.text && font == o.font && color == o.color && alignment == o.alignment && lineBreak == o.lineBreak
                   && lines == o.lines && frame == o.frame;
        }
    };

    // Paints `owner` as a view paints itself, noting for which Qt view (the widget given to
    // paint; null for a scene render): the owner's paint override calls this.
    void paintOwner(UIView *owner, QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);
    // Draws the text with `painter`, which is in the owner's coordinates (from the owner's
    // paintContent).
    void draw(QPainter *painter, const Style &style);

private:
    struct Picture {
        const QWidget *view = nullptr;
        Style style;
        QTransform lastTransform;
        QImage image;
    };
    Picture &pictureFor(const QWidget *view);
    static void render(Picture &picture, const QTransform &transform, QPainter::RenderHints hints);

    QList<Picture> pictures_;
    const QWidget *paintingFor_ = nullptr;
};
