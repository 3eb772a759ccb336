/*
 * Lays out a book description block (title, four-line text, a "more" hint with an arrow) and
 * switches it between folded and unfolded heights, resizing its own frame and telling the delegate
 * after each switch. measure() fills the labels and works out the folded height and whether the
 * text can unfold; a flag makes it run once. It runs on first draw, and openCloseView and
 * touchesEnded call it first, so a tap before any draw still folds against measured values.
 */
#include "Classes/ProductPage/BookDescView.h"

#include "Classes/ProductPage/ProductPageStyle.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <cmath>

namespace {
// The content label starts 55 points down; with 35 points left below it, the unmeasured label is
// 170 - 55 - 35 = 80 points high.
constexpr double kBookDescTextTop = 55;
constexpr double kBookDescBottomRoom = 35;
// Unfolded, the block is the label's height plus 90 points for the title and the room below.
constexpr double kBookDescUnfoldedExtra = 90;
// Caps the unfolded label height: a text measuring 4000 points shows at 3000, and the block
// becomes 3090.
constexpr double kBookDescMeasureHeight = 3000;
const QString kBookDescMore = QStringLiteral("展开全文");
} // namespace

BookDescView::BookDescView(const QRectF &frame) : UIView(frame)
{
    const double w = frame.width();
    const double h = frame.height();
    setBackgroundColor(Qt::transparent);
    setClipsToBounds(true);
    titleLabel_ = new UILabel(QRectF(10, 20, 200, 20));
    titleLabel_->setBackgroundColor(Qt::transparent);
    titleLabel_->setTextColor(productGrey(50));
    titleLabel_->setFont(UIFont::systemFontOfSize(18));
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    addSubview(titleLabel_);
    contentLabel_ = new UILabel(QRectF(10, kBookDescTextTop, w - 20, kInitHeight - kBookDescTextTop - kBookDescBottomRoom));
    contentLabel_->setBackgroundColor(Qt::transparent);
    contentLabel_->setTextColor(productGrey(100));
    contentLabel_->setFont(UIFont::systemFontOfSize(14));
    contentLabel_->setNumberOfLines(kFoldedLines);
    contentLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    addSubview(contentLabel_);
    // Sits 130 points from the right and 33 from the bottom; the flexible top margin keeps it at
    // the bottom as the block's height changes.
    moreLabel_ = new UILabel(QRectF(w - 130, h - 33, 100, 20));
    moreLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
    moreLabel_->setBackgroundColor(Qt::transparent);
    moreLabel_->setTextAlignment(NSTextAlignment::Right);
    moreLabel_->setTextColor(productRed());
    moreLabel_->setFont(UIFont::systemFontOfSize(14));
    moreLabel_->setText(kBookDescMore);
    // The arrow sits at x 102, just past this 100-point-wide label, so it shows only because
    // clipping is off.
    moreLabel_->setClipsToBounds(false);
    addSubview(moreLabel_);
    arrow_ = new UIImageView(UIImage::imageNamed(QStringLiteral("arrow_down.png")));
    arrow_->setFrame(QRectF(102, 5, 12, 12));
    arrow_->setAlpha(1);
    moreLabel_->addSubview(arrow_);
}

void BookDescView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    measure();
}

void BookDescView::measure()
{
    if (measured_)
        return;
    // Set before anything else, so a text that fails the validity check also counts as measured;
    // then initDescHeight_ stays 0 and canOpen_ keeps its value.
    measured_ = true;
    titleLabel_->setText(descTitle_);
    contentLabel_->setText(descString_);
    if (!PXFunction::checkStringValid(PXJson::fromString(descString_)))
        return;
    const QFont font = contentLabel_->font();
    const float width = float(contentLabel_->frame().width());
    // A one-line sample string gives the height of a single line at this font and width.
    const double lineHeight = PXFunction::getHeightForString(QStringLiteral("Hello测试单行"), font, width);
    const long lines = PXFunction::getLinesForString(descString_, font, width);
    long shown = kFoldedLines;
    // Three lines: the hint hides, taps no longer unfold, and the label shows three lines. Seven
    // lines: it stays at four with the hint.
    if (lines <= kFoldedLines) {
        canOpen_ = false;
        moreLabel_->setHidden(true);
        shown = lines;
    }
    contentLabel_->setNumberOfLines(int(shown));
    // Folded label height is line height times lines shown, e.g. 17 × 4 = 68 points.
    initDescHeight_ = lineHeight * double(shown);
    QRectF r = contentLabel_->frame();
    r.setHeight(initDescHeight_);
    contentLabel_->setFrame(r);
}

void BookDescView::openCloseView()
{
    measure();
    QRectF label = contentLabel_->frame();
    QRectF block = frame();
    // Unfolding clears the hint text, lets the label take any number of lines and sizes it to the
    // whole text's measured height.
    if (!opening_) {
        moreLabel_->setText(QString());
        opening_ = true;
        const double full = PXFunction::getHeightForString(descString_, contentLabel_->font(), float(label.width()));
        contentLabel_->setNumberOfLines(0);
        label.setHeight(std::min(full, kBookDescMeasureHeight));
        block.setHeight(label.height() + kBookDescUnfoldedExtra);
        // The arrow is turned half a turn and hidden; folding puts back the identity transform and
        // full alpha.
        arrow_->setTransform(QTransform().rotateRadians(-M_PI));
        arrow_->setAlpha(0);
    } else {
        moreLabel_->setText(kBookDescMore);
        opening_ = false;
        contentLabel_->setNumberOfLines(kFoldedLines);
        // Folding goes back to the measured folded height and the fixed 170-point block.
        label.setHeight(initDescHeight_);
        block.setHeight(kInitHeight);
        arrow_->setTransform(QTransform());
        arrow_->setAlpha(1);
    }
    contentLabel_->setFrame(label);
    setFrame(block);
    // Reported after both frames are set, so the owner re-stacks against the new height.
    if (BookDescViewDelegate *d = delegate_.get())
        d->BookDescViewDidChangeFrame(this);
}

void BookDescView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    UIView::touchesEnded(touches, event);
    // Only a single touch with a tap count of 1 counts; double taps and multi-touch are ignored.
    if (touches.size() != 1 || touches.first()->tapCount() != 1)
        return;
    measure();
    // A short text does not toggle, but the tap is still reported to the delegate.
    if (canOpen_)
        openCloseView();
    if (BookDescViewDelegate *d = delegate_.get())
        d->BookDescViewDidClicked(this);
}
