#pragma once

#include "platform/uikit/UIView.h"

#include <functional>
#include <memory>

class QTextDocument;

// The safety notice's text on the sign-in screen: grey text in which one part is a link drawn
// red with a single underline. A tap on the link calls the link handler with the link's value
// (the handler decides what opens); taps elsewhere do nothing. The text is not editable.
class PXLoginNoticeView : public UIView
{
    Q_OBJECT
public:
    using LinkHandler = std::function<void(const QString &link)>;

    explicit PXLoginNoticeView(const QRectF &frame = QRectF());
    ~PXLoginNoticeView() override;

    // `text` with its part `linkText` carrying the link value `link`.
    void setText(const QString &text, const QString &linkText, const QString &link);
    QString text() const { return text_; }
    void setFont(const QFont &font);
    void setTextColor(const QColor &color);
    void setLinkHandler(LinkHandler handler) { linkHandler_ = std::move(handler); }
    // The link value under a point of the view ("" when none).
    QString linkAt(const QPointF &point) const;

    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

protected:
    void paintContent(QPainter *painter) override;

private:
    void rebuild();
    QPointF textOrigin() const;

    QString text_;
    QString linkText_;
    QString link_;
    QFont font_;
    QColor color_;
    LinkHandler linkHandler_;
    std::unique_ptr<QTextDocument> document_;
};
