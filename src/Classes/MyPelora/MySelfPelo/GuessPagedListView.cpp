/*
 * Shared paging for the guess-you-like lists. The constructor builds a plain table without
 * separators and makes this view its data source and delegate. showAnswer fixes the row count once
 * and reveals the first rows. Later rows come five at a time, from the footer button or a flick
 * past the end, after a short delay while the spinner turns. The button fades out once every row
 * is shown. addMoreButton must run first, since the alpha calls do nothing without a button.
 */
#include "Classes/MyPelora/MySelfPelo/GuessPagedListView.h"

#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

#include <algorithm>

GuessPagedListView::GuessPagedListView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::white);
    listTableView_ = new UITableView(bounds(), UITableViewStyle::Plain);
    listTableView_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    listTableView_->setBackgroundColor(Qt::white);
    listTableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    listTableView_->setDataSource(this);
    listTableView_->setDelegate(this);
    addSubview(listTableView_);
}

void GuessPagedListView::showAnswer(qsizetype productCount)
{
    // Only the first answer sets the row count, rounding up: 7 products make (7 + 2) / 3 = 3 rows.
    // page_ goes from 0 to 5, so five rows are listed even when fewer are filled. Later answers
    // only reload.
    if (pageCount_ == -1) {
        pageCount_ = int((productCount + kProductsPerRow - 1) / kProductsPerRow);
        page_ += kRevealStep;
    }
    listTableView_->reloadData();
    addMoreButton();
    needShowMoreButton();
}

void GuessPagedListView::addMoreButton()
{
    // The footer is built once; later answers reuse the same button and spinner.
    if (moreButton_)
        return;
    const FooterLook look = footerLook();
    auto *footer = new UIView(QRectF(0, 0, look.width, kFooterHeight));
    moreButton_ = new UIButton(QRectF(0, 0, look.width, kFooterHeight));
    moreButton_->setBackgroundImage(UIImage::imageNamed(QStringLiteral("cell01.png")), UIControlStateNormal);
    moreButton_->setBackgroundImage(UIImage::imageNamed(QStringLiteral("cell02.png")), UIControlStateHighlighted);
    moreButton_->titleLabel()->setFont(UIFont::boldSystemFontOfSize(16));
    moreButton_->setTitle(look.title);
    moreButton_->setTitleColor(look.titleColor);
    moreButton_->addTarget(this, [this](UIControl *, UIEvent *) { moreButtonPressed(); }, UIControlEventTouchUpInside);
    footer->addSubview(moreButton_);
    indicator_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    indicator_->setCenter(look.spinnerCenter);
    footer->addSubview(indicator_);
    listTableView_->setTableFooterView(footer);
}

void GuessPagedListView::needShowMoreButton()
{
    // Example: 20 products fill 7 rows. After the first answer page is 5 < 7, so the button shows.
    // One press makes page min(10, 7) = 7 and hides it.
    if (moreButton_)
        moreButton_->setAlpha(page_ < pageCount_ ? 1 : 0);
}

void GuessPagedListView::hiddenMoreButton()
{
    if (moreButton_)
        moreButton_->setAlpha(0);
}

void GuessPagedListView::moreButtonPressed()
{
    if (indicator_)
        indicator_->startAnimating();
    // The next rows appear only after kMoreDelayMs (300 ms), with the spinner turning until
    // moreDataDidLoad stops it.
    dispatch_after(kMoreDelayMs, this, [this] { moreDataDidLoad(); });
}

void GuessPagedListView::moreDataDidLoad()
{
    if (indicator_)
        indicator_->stopAnimating();
    // Clamped to the row count, so the last step may reveal fewer than five rows.
    page_ = std::min(page_ + kRevealStep, pageCount_);
    listTableView_->reloadData();
    needShowMoreButton();
}

void GuessPagedListView::scrollViewWillBeginDecelerating(UIScrollView *scrollView)
{
    // A flick past the end reveals the next rows, as the button would.
    if (scrollView->contentOffset().y() > scrollView->contentSize().height() - scrollView->frame().height() &&
        page_ < pageCount_)
        moreButtonPressed();
}
