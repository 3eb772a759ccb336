/*
 * Draws an attributed text line by line and maps taps back to characters. setString builds the
 * text from the label's font and colour and then applies extra attributes; addAttr applies more to
 * the existing text. drawRect lays out the lines, applies spacing and optional vertical centring,
 * paints each line and its strike line, and stores the layout and each line's drawn position. A
 * touch-down hit tests those stored lines, so taps work only on what the last drawRect recorded.
 */
#include "PXDevLib/PXUILib/PXAttrLabel/PXAttrLabel.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXMLLabel/PXMLLabel.h"
#include "platform/uikit/UIFont.h"

#include <QFontMetricsF>
#include <QPainter>

PXAttrLabel::PXAttrLabel(const QRectF &frame)
    : UIControl(frame)
{
    setBackgroundColor(clearColor());
    setUserInteractionEnabled(true);
    font_ = UIFont::systemFontOfSize(12);
    textColor_ = QColor(50, 50, 50);
    strikethroughColor_ = QColor(Qt::gray);
}

QStringList PXAttrLabel::keyPathsForValuesAffectingDrawingContents()
{
    return {QStringLiteral("string"), QStringLiteral("lineSpacing")};
}

void PXAttrLabel::setString(const QString &text, std::initializer_list<PXAttrItem> attrs)
{
    setString(text, QList<PXAttrItem>(attrs));
}

void PXAttrLabel::setString(const QString &text, const QList<PXAttrItem> &attrs)
{
    PXAttributedText t(text);
    // The base colour (when valid) and the font cover the whole text; the given attributes are
    // applied after them.
    const NSRange whole{0, int(text.size())};
    if (textColor_.isValid())
        t.addColor(textColor_, whole);
    t.addFont(font_, whole);
    attrString_ = t;
    addAttrList(attrs);
}

void PXAttrLabel::setString(const QString &s)
{
    // Only this form stores string_; the two-argument forms change the drawn text but leave
    // string() unchanged.
    string_ = s;
    setString(s, {PXAttrObject::font(font_)->setTheFullRange(true),
                  PXAttrObject::color(textColor_)->setTheFullRange(true)});
}

void PXAttrLabel::setLineSpacing(float s)
{
    lineSpacing_ = s;
    setNeedsDisplay();
}

void PXAttrLabel::addAttr(std::initializer_list<PXAttrItem> attrs)
{
    addAttrList(QList<PXAttrItem>(attrs));
}

void PXAttrLabel::addAttrList(const QList<PXAttrItem> &attrs)
{
    // Without a text, whether never set or cleared, the attributes are dropped and no redraw is
    // requested.
    if (!attrString_)
        return;
    for (const PXAttrItem &a : attrs)
        attrString_->apply(a);
    setNeedsDisplay();
}

void PXAttrLabel::adddataDetector(NSRange range, int type)
{
    Q_UNUSED(type);  // every detected range is a plain tappable range
    dataDetectores_.append(range);
}

void PXAttrLabel::setdataDetector(NSRange range, int type)
{
    dataDetectores_.clear();
    adddataDetector(range, type);
}

void PXAttrLabel::clear()
{
    // Detected ranges and string() are kept; drawRect draws nothing until a new text is set.
    attrString_.reset();
    setNeedsDisplay();
}

bool PXAttrLabel::checkStringValid(const QVariant &object)
{
    if (object.typeId() != QMetaType::QString)
        return false;
    const QString s = object.toString();
    // Accepts only a QString value that is neither empty nor the literal "(null)".
    return !s.isEmpty() && s != QLatin1String("(null)");
}

QString PXAttrLabel::visibleStringRange(const QString &s, const QRectF &rect, const QFont &font)
{
    return PXMLLabel::visibleStringRange(s, rect, font);
}

PXAttrLabel::Frame PXAttrLabel::layoutFrame() const
{
    Frame f;
    const double W = bounds().width();
    const double H = bounds().height();
    const double left = edgeInsets_.left();
    const double right = edgeInsets_.right();
    const double top = edgeInsets_.top();
    // The text is laid out inside the bounds less the left inset on both sides and the top inset
    // at top and bottom.
    f.lines = attrString_->layout(W - 2 * left, font_);
    for (const auto &l : f.lines) {
        // originY is the baseline measured up from the bottom: the height, less the top inset, the
        // line's top and its ascent.
        f.originY.append((H - top) - l.top - l.ascent);
        double offset = 0;
        // At W 200 with insets of 10 and a 100-wide line, centring gives x = 10 + (200 - 100 - 20)
        // / 2 = 50; right alignment gives 90, so the line ends at 190.
        if (alignment_ == 1)
            offset = (W - l.width - left - right) / 2;
        else if (alignment_ == 2)
            offset = W - l.width - left - right;
        f.lineX.append(left + offset);
    }
    return f;
}

void PXAttrLabel::drawRect(const QRectF &rect)
{
    UIControl::drawRect(rect);
    // Cleared before the early return, so an undrawable text leaves no tappable lines.
    drawn_.clear();
    if (!attrString_ || !PXFunction::checkStringValid(QVariant(attrString_->string())))
        return;
    const double H = bounds().height();
    Frame f = layoutFrame();
    numberOfLines_ = int(f.lines.size());
    const int n = numberOfLines_;
    if (varticalCenter_ && n > 0) {
        const double a = f.lines[0].ascent;
        const double d = f.lines[0].descent;
        // Worked: H 60 and two lines with ascent 10, descent 3 and spacing 4 give (60 - 26 - 4) /
        // 2 = 15.
        varticalCenterOffset_ = (H - n * (a + d) - lineSpacing_ * (n - 1)) / 2;
    }
    QPainter *p = UIView::currentContext();
    for (int i = 0; i < n; ++i) {
        const auto &l = f.lines[i];
        // Flipped y of the baseline, moved down by the spacing and the centring offset.
        const double ctY = f.originY[i] - lineSpacing_ * i - varticalCenterOffset_;
        DrawnLine d;
        d.x = f.lineX[i];
        d.baseline = H - ctY;
        d.width = l.width;
        // Without a painter, the lines are still recorded, so hit testing keeps working.
        if (p)
            attrString_->drawLine(p, l, d.x, d.baseline, font_, textColor_);
        if (strikethrough_) {
            d.strikeY = H - (ctY + (l.ascent - l.descent + l.leading) / 2);
            if (p) {
                p->setPen(QPen(strikethroughColor_, 1));
                p->drawLine(QPointF(d.x, d.strikeY), QPointF(d.x + l.width, d.strikeY));
            }
        }
        drawn_.append(d);
    }
    frameRef_ = f;
}

void PXAttrLabel::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    UIControl::touchesBegan(touches, event);
    if (touches.isEmpty())
        return;
    // Taps act on touch-down with the first touch; touchesEnded only forwards to UIControl.
    handleTapAt(touches.first()->locationInView(this));
}

void PXAttrLabel::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    UIControl::touchesEnded(touches, event);
}

void PXAttrLabel::handleTapAt(const QPointF &point)
{
    if (!frameRef_ || !attrString_)
        return;
    // The line hit is the one drawn under the point (its glyph box from ascent to descent and
    // leading around the drawn baseline), so spacing and centring move the tappable area with
    // the text.
    for (int i = 0; i < frameRef_->lines.size() && i < drawn_.size(); ++i) {
        const auto &l = frameRef_->lines[i];
        const double b = drawn_[i].baseline;
        if (point.y() > b - l.ascent && point.y() < b + l.descent + l.leading) {
            const int index = attrString_->characterIndexAt(l, point.x() - drawn_[i].x, font_);
            if (index < 0)
                return;
            for (const NSRange &r : dataDetectores_) {
                // Each range that holds the character sends its own event, so with overlapping
                // ranges clickedDetectedData ends with the last one's text.
                if (index >= r.location && index < r.location + r.length) {
                    clickedDetectedData_ = attrString_->string().mid(r.location, r.length);
                    sendActionsForControlEvents(kTapEvent);
                }
            }
            return;
        }
    }
}
