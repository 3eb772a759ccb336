/*
 * Builds one tappable row view from a full-size button plus label, dot, arrow and separator
 * subviews, which updateView creates once, called from the constructor. A tap on the button goes
 * through buttonClick to the delegate, which is reached only while its lifetime object still
 * exists.
 */
#include "Classes/MyPelora/MySelfPelo/OrderstypeCountView.h"

#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"

#include <QFontMetricsF>

#include <cmath>

OrderstypeCountView::OrderstypeCountView(const QRectF &frame, qint64 itag) : UIView(frame), itag_(itag)
{
    updateView();
}

void OrderstypeCountView::setDelegate(OrderCountViewDelegate *delegate, QObject *lifetime)
{
    delegate_ = delegate;
    lifetime_ = lifetime;
}

void OrderstypeCountView::updateView()
{
    // The button is added first, so every later subview sits above it, and its tag carries itag_
    // narrowed to int.
    button_ = buttonWithColor(Qt::transparent, QColor(217, 217, 217));
    button_->setFrame(bounds());
    button_->setTag(int(itag_));
    button_->addTarget(this, [this](UIControl *sender, UIEvent *) { buttonClick(qobject_cast<UIButton *>(sender)); },
                       UIControlEventTouchUpInside);
    addSubview(button_);

    redview_ = new UIView(kRedViewFrame);
    redview_->setBackgroundColor(QColor(255, 70, 60));
    // A radius of half the 10-point width turns the red square into a circle.
    redview_->layer()->setCornerRadius(kRedViewFrame.width() / 2);
    addSubview(redview_);

    labelstr_ = new UILabel(kLabelStrFrame);
    labelstr_->setFont(UIFont::systemFontOfSize(14));
    labelstr_->setTextColor(QColor(50, 50, 50));
    labelstr_->setTextAlignment(NSTextAlignment::Left);
    addSubview(labelstr_);

    // The count label starts zero wide, and setCountText later gives it a width.
    labelcount_ = new UILabel(QRectF(kCountX, 10, 0, 20));
    labelcount_->setFont(UIFont::systemFontOfSize(12));
    labelcount_->setTextColor(QColor(150, 150, 150));
    labelcount_->setTextAlignment(NSTextAlignment::Left);
    addSubview(labelcount_);

    // The note gets an empty frame, which the row's users set themselves.
    labelsure_ = new UILabel(QRectF());
    labelsure_->setFont(UIFont::systemFontOfSize(12));
    labelsure_->setTextColor(QColor(150, 150, 150));
    labelsure_->setTextAlignment(NSTextAlignment::Right);
    addSubview(labelsure_);

    arrow_ = new UIImageView(UIImage::imageNamed(QStringLiteral("fiterarrow_right.png")));
    arrow_->setFrame(kArrowFrame);
    addSubview(arrow_);

    line_ = new UIView(kLineFrame);
    line_->setBackgroundColor(QColor(220, 220, 220));
    line_->setUserInteractionEnabled(false);
    addSubview(line_);
}

void OrderstypeCountView::setCountText(const QString &text)
{
    labelcount_->setText(text);
    // The width is rounded up so the text is not clipped: an advance of 37.2 gives a 38-point
    // label starting at x 150.
    const double width = std::ceil(QFontMetricsF(labelcount_->font()).horizontalAdvance(text));
    labelcount_->setFrame(QRectF(kCountX, 10, width, 20));
}

void OrderstypeCountView::buttonClick(UIButton *sender)
{
    // delegate() yields null once the lifetime object is destroyed, so the tap is then dropped.
    if (OrderCountViewDelegate *d = delegate())
        d->moreBtnPressed(sender);
}
