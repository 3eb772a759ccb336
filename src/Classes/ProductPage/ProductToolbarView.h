#pragma once

#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include "Classes/ProductPage/ProductLabelPicture.h"
#include "Classes/ProductPage/ProductPictureButton.h"
#include "Classes/ProductPage/ProductTitleButton.h"

// What the tool bar reports: 0 information tab, 1 reviews tab, 2 share, 3 wish list, 4 HTML
// description.
class ProductToolbarDelegate
{
public:
    virtual ~ProductToolbarDelegate() = default;
    virtual void productToolBarDidTriggerAction(int action) { Q_UNUSED(action); }
};

// The product page's 60-point vertical tool bar at its right edge: share, wish list (marked when
// the product is in the wish list), the two vertical tabs "商品信息" and "顾客评论" with the review
// count under them (drawn by the bar as a label would show it) and a red marker beside the tab
// on show, and for merchandise a button that opens the
// HTML description. It only reports taps to the product page; the tabs can also be switched by
// the notifications "commonAction" and "prodInfoAction" that the page's panes post when dragged
// beyond their ends. Built on its first draw. Main thread only.
class ProductToolbarView : public UIView
{
    Q_OBJECT
public:
    enum Action { ActionInfoTab = 0, ActionReviewsTab = 1, ActionShare = 2, ActionWishlist = 3, ActionDetail = 4 };
    static constexpr int kToolbarTag = 2000;
    static constexpr int kFavoriteTag = 1001;
    static constexpr double kWidth = 60;

    explicit ProductToolbarView(const QRectF &frame = QRectF());
    ~ProductToolbarView() override;

    void setInfoDic(const PXJson &info) { infoDic_ = info; }
    void setDelegate(ProductToolbarDelegate *d) { delegate_.set(d); }

    void drawRect(const QRectF &rect) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // Builds the controls (once).
    void layoutToolBarElements();

    void shareAction();
    void favoriteAction();
    void prodInfoAction();
    void commonAction();
    void detailAction();

    ProductTitleButton *infoBtn() const { return infoBtn_; }
    ProductTitleButton *commBtn() const { return commBtn_; }
    ProductPictureButton *favoriteBtn() const { return favoriteBtn_; }
    ProductPictureButton *detailBtn() const { return detailBtn_; }
    // The review count under the tabs ("(12)"; empty when the answer has none) and its colour.
    QString countText() const { return countText_; }
    QColor countColor() const { return countColor_; }
    UIView *lineView() const { return lineView_; }

protected:
    void paintContent(QPainter *painter) override;

private:
    static constexpr int kCountGrey = 150;
    static constexpr int kCountShownGrey = 100;
    static constexpr double kCountFontSize = 14;
    static constexpr QRectF kCountFrame = QRectF(0, 365, 60, 20);

    void setCountColor(const QColor &color);
    void report(int action);
    void moveMarker(UIView *tab);

    PXJson infoDic_;
    UIDelegateRef<ProductToolbarDelegate> delegate_;
    QPointer<ProductPictureButton> shareBtn_;
    QPointer<ProductPictureButton> favoriteBtn_;
    QPointer<ProductTitleButton> infoBtn_;
    QPointer<ProductTitleButton> commBtn_;
    QPointer<ProductPictureButton> detailBtn_;
    QString countText_;
    QColor countColor_ = QColor(kCountGrey, kCountGrey, kCountGrey);
    ProductLabelPicture countPicture_;
    QPointer<UIView> lineView_;
    bool built_ = false;
};
