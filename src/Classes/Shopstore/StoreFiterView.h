#pragma once

#include "Classes/Shopstore/Model/PXShopstore.h"
#include "Classes/Shopstore/StoreNameView.h"
#include "platform/uikit/MultiLevelTableView.h"

#include <QList>
#include <QPointer>

#include <memory>

class UIViewController;

// The category panel of a shop page: over the page below its top 50 points, a dimming backdrop
// and a 215-point list sliding in from the right edge, listing the shop's first-level categories
// as headers that open to their second-level ones (one open at a time). Picking a second-level
// row, or the header of a category without any, pushes the category's product grid
// (StoreFiterDetailViewCtrler) onto the opening screen's navigation stack; the panel stays
// open underneath. A one-finger single tap on the dimmed part asks the store delegate to close
// the panel (PushStoreFilterView). The opening screen builds a new panel for each opening; the
// panel sends no request. Main thread only.
class StoreFiterView : public UIView, public MultiLevelTableViewDataSource, public MultiLevelTableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kTopGap = 50;
    static constexpr double kListWidth = 215;
    static constexpr double kHeaderHeight = 45;
    static constexpr double kRowHeight = 45;
    static constexpr double kShowSeconds = 0.3;
    static constexpr double kCloseSeconds = 0.25;
    static constexpr double kDimAlpha = 0.5;
    static constexpr int kHeaderLabelTag = 20105025;
    static constexpr int kCellLabelTag = 601020025;
    static inline const QString kCellIdentifier = QStringLiteral("StoreFiterCell");

    // The shop screen's view rectangle; the panel takes (0, 50, W, H - 50) of it.
    explicit StoreFiterView(const QRectF &frame);

    void setShopStore(const std::shared_ptr<PXShopstore> &shopStore) { shopStore_ = shopStore; }
    const std::shared_ptr<PXShopstore> &shopStore() const { return shopStore_; }
    void setStoredelegate(PXStoreNameViewDelegate *delegate) { storedelegate_.set(delegate); }
    void setSuperviewcotrlr(UIViewController *controller) { superviewcotrlr_ = controller; }

    // What a shop screen's PushStoreFilterView does: when the panel is closed, opens it over the
    // screen's view (the panel it holds, or a new one); when it is open, closes it and forgets
    // it, so the next opening builds a new one. Returns whether the panel is now open.
    static bool toggleOn(UIViewController *screen, PXStoreNameViewDelegate *delegate,
                         const std::shared_ptr<PXShopstore> &shop, QPointer<StoreFiterView> &panel, bool isOpen);

    // Fills the list from the shop and slides the panel in (the rectangle is not used).
    void showfilterview(const QRectF &rect);
    // Slides the panel out; it removes itself from its superview when the slide ends.
    void closeView();
    // Takes the shop's categories when it has any; otherwise the list keeps what it shows.
    void UpdateView(const std::shared_ptr<PXShopstore> &shopStore);
    // Asks the store delegate to close the panel (the point is not used).
    void tapActionAtPoint(const QPointF &point);

    UIView *backView() const { return backView_; }
    MultiLevelTableView *listtableview() const { return listtableview_; }
    const QList<std::shared_ptr<Storecategorite>> &arrayCategorite() const { return arrayCategorite_; }
    const QList<std::shared_ptr<StoreSubcats>> &arraySubcats() const { return arraySubcats_; }

    // MultiLevelTableViewDataSource
    int numberOfSectionsInMultiLevelTableView(MultiLevelTableView *tableView) override;
    int multiLevelTableViewNumberOfRowsInSection(MultiLevelTableView *tableView, int section) override;
    UITableViewCell *multiLevelTableViewCellForRow(MultiLevelTableView *tableView, const NSIndexPath &path) override;
    UIView *multiLevelTableViewHeaderForSection(MultiLevelTableView *tableView, int section) override;
    double multiLevelTableViewHeightForHeader(MultiLevelTableView *, int) override { return kHeaderHeight; }
    double multiLevelTableViewHeightForRow(MultiLevelTableView *, const NSIndexPath &) override { return kRowHeight; }
    // MultiLevelTableViewDelegate
    void multiLevelTableViewWillOpenSection(MultiLevelTableView *tableView, int section) override;
    void multiLevelTableViewDidCloseSection(MultiLevelTableView *tableView, int section) override;
    void multiLevelTableViewDidSelectRow(MultiLevelTableView *tableView, const NSIndexPath &path) override;

    // UIResponder
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void touchesCancelled(const UITouchSet &touches, UIEvent *event) override;

private:
    void fillCell(UITableViewCell *cell, const NSIndexPath &path);
    void setHeaderHighlighted(int section, bool highlighted);

    std::shared_ptr<PXShopstore> shopStore_;
    QList<std::shared_ptr<Storecategorite>> arrayCategorite_;
    QList<std::shared_ptr<StoreSubcats>> arraySubcats_;
    QPointer<UIView> backView_;
    QPointer<MultiLevelTableView> listtableview_;
    QPointer<UIViewController> superviewcotrlr_;
    UIDelegateRef<PXStoreNameViewDelegate> storedelegate_;
    bool closing_ = false;
    int activeTouches_ = 0;     // fingers down on the panel now
    int sequenceTouches_ = 0;   // most fingers down at once since the first went down
};
