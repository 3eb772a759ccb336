#pragma once

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

// What the two guess-you-like lists share: a list loaded once and revealed five rows of three
// products at a time, through a load-more footer (button and spinner) or a flick past the end.
// `page` is the number of rows shown; `pageCount` the number of rows the products fill, -1 until
// the first answer. Subclasses give the row height, the footer's look and the rows. Main thread
// only.
class GuessPagedListView : public UIView, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRevealStep = 5;
    static constexpr int kProductsPerRow = 3;
    static constexpr int kMoreDelayMs = 300;
    static constexpr double kFooterHeight = 96;
    static inline const QString kCellIdentifier = QStringLiteral("LikeTableViewCell");

    int page() const { return page_; }
    int pageCount() const { return pageCount_; }
    UITableView *listTableView() const { return listTableView_; }
    UIButton *moreButton() const { return moreButton_; }
    UIActivityIndicatorView *indicator() const { return indicator_; }
    void setParentController(UIViewController *controller) { parentController_ = controller; }
    UIViewController *parentController() const { return parentController_; }

    void addMoreButton();
    void needShowMoreButton();
    void hiddenMoreButton();
    void moreButtonPressed();
    void moreDataDidLoad();

    // UITableViewDataSource / UITableViewDelegate
    int tableViewNumberOfRowsInSection(UITableView *, int) override { return page_; }
    double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &) override { return rowHeight(); }
    void scrollViewWillBeginDecelerating(UIScrollView *scrollView) override;

protected:
    explicit GuessPagedListView(const QRectF &frame);
    // A good answer with `productCount` products: the first one fixes the row count and shows
    // the first five rows; then the table, the footer and its button follow.
    void showAnswer(qsizetype productCount);
    virtual double rowHeight() const = 0;
    // The footer's width, the button's title and title colour, the spinner's centre.
    struct FooterLook {
        double width;
        QString title;
        QColor titleColor;
        QPointF spinnerCenter;
    };
    virtual FooterLook footerLook() const = 0;

private:
    int page_ = 0;
    int pageCount_ = -1;
    QPointer<UITableView> listTableView_;
    QPointer<UIButton> moreButton_;
    QPointer<UIActivityIndicatorView> indicator_;
    QPointer<UIViewController> parentController_;
};
