#include "Classes/Login/PXLoginNoticeView.h"

#include "platform/uikit/UIFont.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

// Keeps the notice as an HTML document, rebuilt whenever the text, link part, font or colour is
// set. paintContent draws it centred vertically, and linkAt maps a touch point back to the link
// under it. The document width is set to the view's width again before each use that depends on
// layout, since the bounds may have changed since the last rebuild.
PXLoginNoticeView::PXLoginNoticeView(const QRectF &frame)
    : UIView(frame), font_(UIFont::systemFontOfSize(14)), color_(Qt::black), document_(std::make_unique<QTextDocument>())
{
    // With no margin, the text starts at the view's own edges, so the offsets linkAt uses match
    // the drawing.
    document_->setDocumentMargin(0);
}

PXLoginNoticeView::~PXLoginNoticeView() = default;

void PXLoginNoticeView::setText(const QString &text, const QString &linkText, const QString &link)
{
    text_ = text;
    linkText_ = linkText;
    link_ = link;
    rebuild();
}

void PXLoginNoticeView::setFont(const QFont &font)
{
    font_ = font;
    rebuild();
}

void PXLoginNoticeView::setTextColor(const QColor &color)
{
    color_ = color;
    rebuild();
}

void PXLoginNoticeView::rebuild()
{
    // The last occurrence becomes the link: in "A and A" with link text "A", only the second A is
    // linked. An empty link text, or one not found, leaves plain text.
    const qsizetype at = linkText_.isEmpty() ? -1 : text_.lastIndexOf(linkText_);
    QString html = QStringLiteral("<span style=\"color:%1\">").arg(color_.name());
    if (at < 0) {
        html += text_.toHtmlEscaped();
    } else {
        html += text_.left(at).toHtmlEscaped();
        html += QStringLiteral("<a href=\"%1\" style=\"color:#ff0000; text-decoration:underline\">%2</a>")
                    .arg(link_.toHtmlEscaped(), linkText_.toHtmlEscaped());
        html += text_.mid(at + linkText_.size()).toHtmlEscaped();
    }
    html += QStringLiteral("</span>");
    document_->setDefaultFont(font_);
    document_->setHtml(html);
    document_->setTextWidth(bounds().width());
    setNeedsDisplay();
}

// A 40-high view with 20-high text gives y 10; text taller than the view starts at 0.
QPointF PXLoginNoticeView::textOrigin() const
{
    // Centred vertically, as a one- or two-line notice inside its strip.
    return QPointF(0, std::max(0.0, (bounds().height() - document_->size().height()) / 2));
}

QString PXLoginNoticeView::linkAt(const QPointF &point) const
{
    document_->setTextWidth(bounds().width());
    // Subtracts the drawing offset so the point is in document coordinates; anchorAt gives "" when
    // no link is there.
    return document_->documentLayout()->anchorAt(point - textOrigin());
}

void PXLoginNoticeView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    UIView::touchesEnded(touches, event);
    if (touches.isEmpty() || !linkHandler_)
        return;
    // Only the first touch is hit-tested.
    const QString link = linkAt(touches.first()->locationInView(this));
    if (!link.isEmpty())
        linkHandler_(link);
}

void PXLoginNoticeView::paintContent(QPainter *painter)
{
    UIView::paintContent(painter);
    document_->setTextWidth(bounds().width());
    painter->save();
    painter->translate(textOrigin());
    document_->drawContents(painter);
    painter->restore();
}
