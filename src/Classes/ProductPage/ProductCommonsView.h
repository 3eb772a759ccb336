#pragma once

#include "Classes/ProductPage/PXReviewService.h"
#include "PXDevLib/PXUILib/PXStarView/PXStarView.h"
#include "PXDevLib/PXUILib/PXTableViewV2/PXTableViewV2.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"

#include <QPointer>
#include <QVariantList>


// What the reviews tab's buy bar reports to its owner: 0 add to cart, 2 buy now; the data is
// {"SelectedNumber": quantity} (buy now also "from": "buy"), or nothing without a quantity.
class ProductCommonsViewDelegate
{
public:
    virtual ~ProductCommonsViewDelegate() = default;
    virtual void productCommonsDidTriggerAction(int action, const QVariant &data)
    {
        Q_UNUSED(action); Q_UNUSED(data);
    }
};

// One review row: stars (when rated), title, body (as many lines as it needs) and date, under
// each other, with a line at the bottom. The row's height is what its data lays out to;
// heightForData gives it without making a cell.
class ProdCommCell : public UITableViewCell, public PXCellDataReceiver
{
    Q_OBJECT
public:
    static constexpr double kTextX = 10;
    static constexpr double kTextWidth = 568;
    static constexpr double kLineWidth = 578;
    static constexpr double kStarsTop = 20;

    ProdCommCell(UITableViewCellStyle style, const QString &reuseIdentifier);
    // The review dictionary (a PXJson object); anything else changes nothing.
    void setCellData(const QVariant &data) override;
    static double heightForData(const PXJson &review);

    UILabel *titleLabel() const { return titleLabel_; }
    UILabel *bodyLabel() const { return bodyLabel_; }
    UILabel *dateLabel() const { return dateLabel_; }
    UIView *lineView() const { return lineView_; }
    PXStarView *starView() const { return starView_; }

private:
    QPointer<UILabel> titleLabel_;
    QPointer<UILabel> bodyLabel_;
    QPointer<UILabel> dateLabel_;
    QPointer<UIView> lineView_;
    QPointer<PXStarView> starView_;
};

// The reviews tab of the product page: a buy bar (add to cart, buy now, with the quantity of
// the product body) over the product's reviews, 10 a page, with the good-rate summary above the
// first page. Pulling the list down more than 100 points posts "prodInfoAction" once, which
// sends the page back to the product information. The product page creates it the first time
// the shopper picks the reviews tab, sets the answer, delegate and quantity, and keeps it for
// the life of the page. The tab reads the answer of "get_product_reviews" as a dictionary.
//
// Owns its review service and releases it when it goes, so no answer reaches a tab that is gone.
// Main thread only.
class ProductCommonsView : public UIView, public PXTableViewV2Delegate
{
    Q_OBJECT
public:
    static constexpr double kTitleBarHeight = 100;
    static constexpr double kPullBack = 100;
    static constexpr int kPageSize = 10;
    static constexpr int TagCartButton = 10000;
    static constexpr int TagBuyButton = 40000;
    static inline const QString kCellName = QStringLiteral("ProdCommCell");

    explicit ProductCommonsView(const QRectF &frame = QRectF());
    ~ProductCommonsView() override;

    void setInfoDic(const PXJson &info) { infoDic_ = info; }
    const PXJson &infoDic() const { return infoDic_; }
    void setDelegate(ProductCommonsViewDelegate *d) { delegate_.set(d); }
    bool isShow() const { return isShow_; }
    void setIsShow(bool show) { isShow_ = show; }
    const QString &buyNum() const { return buyNum_; }
    // Stores the quantity and retitles the buy bar's buttons.
    void setBuyNum(const QString &num);
    qint64 curPage() const { return curPage_; }
    UIButton *cartButton() const { return cartButton_; }
    UIButton *buyButton() const { return buyButton_; }

    void refreshCommons();
    void loadReviewForPage(qint64 page);
    void overLoadReview(const PXModelPtr &model);
    // (good × 100) / score in whole numbers, 0 for a score of 0.
    static int goodRatePercent(const QString &score, const QString &good);

    PXTableViewV2 *listTable() const { return listTable_; }
    const PXReviewServicePtr &reviewService() const { return reviewService_; }
    int rowCount() const { return int(rows_.size()); }
    bool loadMoreOn() const;
    bool pageInFlight() const { return pageInFlight_; }

    void drawRect(const QRectF &rect) override;
    void PXTableViewV2DidTrigger(PXListTriggerKind kind, PXTableViewV2 *table) override;
    void PXTableViewV2DidEndDragging(PXTableViewV2 *table, bool willDecelerate) override;

private:
    void drawTitleView();
    void addCartAction();
    void buyOrderAction();
    QVariant actionData(bool buy) const;
    UIView *summaryHeader(int percent) const;
    void showRows();

    PXJson infoDic_;
    UIDelegateRef<ProductCommonsViewDelegate> delegate_;
    bool isShow_ = true;
    bool built_ = false;
    QString buyNum_;
    qint64 curPage_ = 1;
    PXReviewServicePtr reviewService_;
    QPointer<PXTableViewV2> listTable_;
    QPointer<UIView> header_;
    QPointer<UIButton> cartButton_;
    QPointer<UIButton> buyButton_;
    // The rows shown, each with its height measured once when it arrived.
    QVariantList rows_;
    bool loadMoreOff_ = false;
    bool pageInFlight_ = false;
};
