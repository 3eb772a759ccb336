#pragma once

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

class BookDescView;

// What a book description block tells its owner.
class BookDescViewDelegate
{
public:
    virtual ~BookDescViewDelegate() = default;
    // The block's height changed (unfolded or folded): the owner re-stacks what follows it.
    virtual void BookDescViewDidChangeFrame(BookDescView *view) { Q_UNUSED(view); }
    // A single tap landed on the block.
    virtual void BookDescViewDidClicked(BookDescView *view) { Q_UNUSED(view); }
};

// One titled text block of a book's product page (content summary, contents, editor's
// recommendation, author). A text of five lines or more shows folded to four lines with a red
// "展开全文" hint; a tap unfolds it to the whole text (its height + 90) and another folds it
// back to 170 points. Each change of height is reported to the delegate. Measured when first
// drawn. Main thread only.
class BookDescView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kInitHeight = 170;
    static constexpr int kFoldedLines = 4;

    explicit BookDescView(const QRectF &frame = QRectF());

    void setDescTitle(const QString &title) { descTitle_ = title; }
    const QString &descTitle() const { return descTitle_; }
    void setDescString(const QString &text) { descString_ = text; }
    const QString &descString() const { return descString_; }
    // Kept only; never shown.
    void setDescHtml(const QString &html) { descHtml_ = html; }
    const QString &descHtml() const { return descHtml_; }
    void setDelegate(BookDescViewDelegate *d) { delegate_.set(d); }

    bool canOpen() const { return canOpen_; }
    bool opening() const { return opening_; }
    double initDescHeight() const { return initDescHeight_; }
    UILabel *titleLabel() const { return titleLabel_; }
    UILabel *contentLabel() const { return contentLabel_; }
    UILabel *moreLabel() const { return moreLabel_; }
    UIImageView *arrow() const { return arrow_; }

    // Measures the text (once): the folded height and whether it can unfold.
    void measure();
    void openCloseView();

    void drawRect(const QRectF &rect) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

private:
    QString descTitle_;
    QString descString_;
    QString descHtml_;
    UIDelegateRef<BookDescViewDelegate> delegate_;
    double initDescHeight_ = 0;
    bool canOpen_ = true;
    bool opening_ = false;
    bool measured_ = false;
    QPointer<UILabel> titleLabel_;
    QPointer<UILabel> contentLabel_;
    QPointer<UILabel> moreLabel_;
    QPointer<UIImageView> arrow_;
};
