#pragma once

#include "PXDevLib/PXUILib/PXTableView/BaseCell.h"
#include "PXEngine/OldService/PXOrderService/ListRow.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"

#include <QPointer>

#include <memory>

class UITableViewCellTypeOrder;

// The screen that shows older order rows: it fetches an order's logistics and shows the row
// again expanded (taller than kCollapsedHeight) on getexpress, collapsed on recoverHeight, and
// opens the order on showorder.
class UITableViewCellTypeOrderScreen
{
public:
    virtual ~UITableViewCellTypeOrderScreen() = default;
    virtual void getexpress(UITableViewCellTypeOrder *row) = 0;
    virtual void recoverHeight(UITableViewCellTypeOrder *row) = 0;
    virtual void showorder(UITableViewCellTypeOrder *row) = 0;
};

// One order of the older flat order list (ListRow): number, date, payment, amount, dispatch
// date, shipping, shop and status, with "+ 物流详情" expanding a logistics text under the order
// ("- 物流详情" collapses it) and a button opening the order; the screen does the work of both.
// Nothing in the app shows this row. Main thread only.
class UITableViewCellTypeOrder : public BaseCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("UITableViewCellTypeOrder");
    static constexpr double kCollapsedHeight = 168;
    static constexpr double kExpressGrowth = 128;
    static inline const QString kAwaitingPaymentStatus = QStringLiteral("等待到款");
    static inline const QColor kBackground{245, 242, 217};
    static inline const QColor kAwaitingPaymentColour{224, 11, 11};
    static inline const QColor kStatusColour{71, 71, 71};

    UITableViewCellTypeOrder();

    // Not owned; a destroyed screen is never called.
    void setSuperViewController(UITableViewCellTypeOrderScreen *screen, QObject *lifetime);

    void shouldDisplay(const std::shared_ptr<ListRow> &order);
    void shouldDisplay(const std::shared_ptr<ListRow> &order, const QString &showexpress);
    void getexpress();
    void showorder();

    // "￥12.50" of a decimal amount text, worked out in cents; a text that is no price (absent,
    // not a number, negative, beyond the range) shows the unavailable wording.
    static QString priceText(const QString &price);

    const std::shared_ptr<ListRow> &pxOrder() const { return pxOrder_; }
    bool boolexpress() const { return boolexpress_; }
    UILabel *labelOrderID() const { return labelOrderID_; }
    UILabel *labelOrderDate() const { return labelOrderDate_; }
    UILabel *labelPayName() const { return labelPayName_; }
    UILabel *labelPrice() const { return labelPrice_; }
    UILabel *labelSendDate() const { return labelSendDate_; }
    UILabel *labelShipName() const { return labelShipName_; }
    UILabel *labelShopName() const { return labelShopName_; }
    UILabel *labelStatus() const { return labelStatus_; }
    UILabel *labelExpress() const { return labelExpress_; }
    UIButton *buttonexpress() const { return buttonexpress_; }
    UIButton *buttonshoworder() const { return buttonshoworder_; }

private:
    void display(const ListRow &order, const QString &expressTitle);
    void applyHighlightColours();

    UITableViewCellTypeOrderScreen *screen_ = nullptr;
    QPointer<QObject> lifetime_;
    std::shared_ptr<ListRow> pxOrder_;
    bool boolexpress_ = false;
    QPointer<UILabel> labelOrderID_, labelOrderDate_, labelPayName_, labelPrice_, labelSendDate_, labelShipName_,
        labelShopName_, labelStatus_, labelExpress_;
    QPointer<UILabel> label_static_OrderID_, label_static_OrderDate_, label_static_Price_, label_static_Status_;
    QPointer<UIButton> buttonexpress_;
    QPointer<UIButton> buttonshoworder_;
};
