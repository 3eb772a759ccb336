/*
 * Builds a fixed failure view from a spinner, a two-line message and a transparent button covering
 * the whole frame. A tap on the button starts the spinner and then tells the delegate. The owner
 * stops the spinner through stopIndicatorOnMoreButton() when the reload ends.
 */
#include "PXDevLib/PXUILib/PXTableView/PXRefreshView.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

PXRefreshView::PXRefreshView(const QRectF &frame, PXRefreshViewDelegate *viewDelegate) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    degegate_.set(viewDelegate);
    indicatorview_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    indicatorview_->setFrame(QRectF(140, 120, 45, 45));
    indicatorview_->setAlpha(1);
    addSubview(indicatorview_);
    auto *label = new UILabel(QRectF(0, 150, 320, 60));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(QColor(250, 250, 250));
    label->setText(QStringLiteral("抱歉,载入失败\r\n请点击屏幕刷新"));
    label->setFont(UIFont::systemFontOfSize(26));
    label->setNumberOfLines(2);
    label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    label->setBackgroundColor(Qt::transparent);
    addSubview(label);
    UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setBackgroundColor(Qt::transparent);
    // The button is 320 wide and as tall as the frame, and it is added last, so it sits above the
    // label and spinner and receives taps anywhere on the view.
    button->setFrame(QRectF(0, 0, 320, frame.height()));
    button->addTarget(this, [this, button](UIControl *, UIEvent *) { moreButtonPressed(button); },
                      UIControlEventTouchUpInside);
    addSubview(button);
}

void PXRefreshView::moreButtonPressed(UIButton *button)
{
    // The spinner is started before the delegate runs, so a delegate that stops it synchronously
    // leaves it stopped.
    reloadListAndImageListViewData();
    if (PXRefreshViewDelegate *d = degegate())
        d->loadMoreBtnPress(button);
}

void PXRefreshView::reloadListAndImageListViewData()
{
    indicatorview_->startAnimating();
}

void PXRefreshView::stopIndicatorOnMoreButton()
{
    indicatorview_->stopAnimating();
}
