#pragma once

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QString>

#include <memory>

class PXCartCheckbox;
class PXCartProduct;
class PXPromotion;
class UIButton;
class UILabel;

// The slide-in panel in which the shopper picks one gift (promotion type 3) or exchange item
// (type 28) of a cart line, or none. It works on its own copy of the line's promotion, so
// closing it without "完成" leaves the cart as it was; "完成" tells the server through the
// cart's request queue (cart_update_gift for the checked offer, cart_remove_gift when "none"
// replaces a chosen offer, nothing when "none" stays), then every cart storage reloads.
//
// The line's strip opens it in the slide layer; main thread only.
class PXCartGiftExchangeView : public UIView, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kPanelWidth = 512;
    static constexpr double kBarHeight = 44;
    static constexpr double kOfferRowHeight = 130;
    static constexpr double kNoneRowHeight = 44;
    static constexpr const char *kOfferCellIdentifier = "PXCartExchangeSelectionCellIdentifier";
    static constexpr const char *kNoneCellIdentifier = "giftExchangeDeselectAllCellIdentifer";

    PXCartGiftExchangeView(const QRectF &frame, PXCartProduct *line);
    ~PXCartGiftExchangeView() override;

    // 1 gift promotion, 0 exchange promotion.
    int offerType() const { return offerType_; }
    PXPromotion *promotion() const { return promotion_.get(); }
    PXCartProduct *product() const;
    const QString &selectedCartGiftItemId() const { return selectedCartGiftItemId_; }
    UITableView *tableView() const { return tableView_.data(); }
    UILabel *titleLbl() const { return titleLbl_.data(); }
    UIButton *doneButton() const { return doneButton_.data(); }
    UIButton *closeButton() const { return closeButton_.data(); }

    void doneClicked();
    void closeClicked();

    // ---- table ----
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    bool tableViewShouldHighlightRowAtIndexPath(UITableView *, const NSIndexPath &) override { return false; }

private:
    void buildBar();

    QPointer<UIView> toolsView_;
    QPointer<UILabel> titleLbl_;
    QPointer<UITableView> tableView_;
    QPointer<PXCartCheckbox> deselectedGiftCheckbox_;
    QPointer<UIButton> doneButton_;
    QPointer<UIButton> closeButton_;
    int offerType_ = 1;
    QPointer<QObject> product_;
    std::shared_ptr<PXPromotion> promotion_;
    QString selectedCartGiftItemId_;
};
