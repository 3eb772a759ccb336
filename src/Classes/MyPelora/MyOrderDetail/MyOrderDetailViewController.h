#pragma once

#include "PXDevLib/PXUILib/PXSheetView/PXSheetView.h"
#include "Classes/MyPelora/MyOrderDetail/ShopProductView.h"
#include "Classes/MyPelora/MyOrderInvoice/PXInvoiceViewDelegate.h"
#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXOrderService/ReceiverOrder.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <array>
#include <memory>
#include <optional>

class CommonProduct;
class GiftListView;
class OrderDetailInfo;
class PXCartService;
class PXOrderRouteView;
class PXOrderService;

// One order of the signed-in shopper (a 512-point panel, "订单详情"): status with the pay line,
// the delivery route, receiver, shop, products and gifts, money lines and total, order number
// and date, delivery, payment, points note and invoice, and the action bar (pay, cancel, confirm
// receipt, logistics, buy again) chosen by the status. Opened by the order list and its search
// results, by "order://id=" links and by the personal centre's order panels.
//
// Loads on each appearance (get_order) unless `isupdata` was set for that appearance; each
// answer clears the content before laying it out, and an answer of another order or of an
// overtaken request never arrives (a new request cancels the one still out). The invoice screens
// and the consignee form report their changes here (update_invoice_receiver).
//
// What only shows (fills, lines, captions, amounts, product rows without a picture) is drawn by
// one sheet under the content; the views that change or take taps (status, receiver and invoice
// labels, product rows with a picture, the route, the gift block, one tap target over the
// receiver, shop and product rows, the action bar and its buttons) are made on first need and
// kept across reloads, so a reload lays the detail out again without making or dropping views.
// Product rows and the gift block are filled when they come near the visible part of the
// content.
//
// Main thread only; its services are released with the screen.
class MyOrderDetailViewController : public UIViewController, public PXInvoiceViewDelegate, public PXReceAddressViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString strOrderId READ strOrderId WRITE setStrOrderId)
    Q_PROPERTY(bool backIsBack READ backIsBack WRITE setBackIsBack)
public:
    static constexpr int kLogPage = 1030;
    static constexpr int kShowEvent = 6000;
    static constexpr int kTapEvent = 6407;
    static constexpr double kPanelWidth = 512;
    static constexpr double kTitleBarHeight = 50;
    static constexpr double kActionBarHeight = 60;
    // Vertical advances of the sections.
    static constexpr double kStatusAdvance = 45;
    // While the pay line shows, the header makes room for it (it sits 75 points down).
    static constexpr double kStatusAdvanceWithPayLine = 100;
    static constexpr double kRouteAdvance = 115;
    static constexpr double kReceiverAdvance = 90;
    static constexpr double kShopAdvance = 50;
    static constexpr double kProductAdvance = 120;
    static constexpr double kMoneyAdvance = 162;
    static constexpr double kTotalAdvance = 37;
    static constexpr double kGapHeight = 30;
    static constexpr double kOrderNumberAdvance = 70;
    static constexpr double kInfoRowAdvance = 20;
    static constexpr double kInvoiceAdvance = 50;
    static constexpr double kContentBottomExtra = 80;
    static inline const QString kToPayStatus = QStringLiteral("等待到款");
    static inline const QString kNoInvoiceText = QStringLiteral("不开发票");

    // The action bar's buttons.
    enum class Action { Pay, Cancel, Confirm, Logistics, BuyAgain };
    struct ActionSlot {
        Action action;
        int slot;
        bool operator==(const ActionSlot &) const = default;
    };

    explicit MyOrderDetailViewController(QObject *parent = nullptr);
    ~MyOrderDetailViewController() override;

    QString strOrderId() const { return strOrderId_; }
    void setStrOrderId(const QString &id) { strOrderId_ = id; }
    bool backIsBack() const { return backIsBack_; }
    void setBackIsBack(bool back);
    bool isupdata() const { return isupdata_; }
    void setIsupdata(bool v) { isupdata_ = v; }
    const std::shared_ptr<OrderDetailInfo> &orderDetail() const { return orderDetail_; }
    const ReceiverOrder &receiverOrder() const { return receiverOrder_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // ---- loading and layout ----
    void GetOrderDetail(const QString &orderId);
    void orderDetailLoadData(const PXModelPtr &model);
    void btnClose();

    // ---- actions ----
    void updateCheckOutButtons();
    void btnPayPress();
    void cancelPress();
    void cancelOrder();
    void surecancelOrder();
    void confirmReceiveButtonPressed();
    void Confirmload();
    void showExpressButtonPressed();
    void reBuyButtonPressed();
    void cancelOrderDataLoad(const PXModelPtr &model);
    void confirmReceiveDateDidLoad(const PXModelPtr &model);
    void addCartDataLoad(const PXModelPtr &model);
    void updateOrderLoadData(const PXModelPtr &model);
    void BtnPress(UIButton *sender);
    void shouldShowProductInfo(const std::shared_ptr<CommonProduct> &product);
    void btnShopPress();
    void btnReceiverPress();
    void btnUpdateSelect();
    void updataInvoiceContent(const QString &content, const QString &title) override;
    void updataAddressContent(const QString &name, const QString &phone) override;
    void getOrderInvoice(const ReceiverOrder &order);

    // ---- rules (also for tests) ----
    // The buttons the status allows, with their slots (0..3).
    static QList<ActionSlot> actionSlots(const OrderDetailInfo &detail);
    // The points note by status code.
    static QString pointsNote(const OrderDetailInfo &detail);
    // "id.qty,id.qty" of the products that can be bought again.
    static QString reBuyText(const OrderDetailInfo &detail);
    // The gifts the gift block shows, in product and list order.
    static QList<PXJson> usableGifts(const OrderDetailInfo &detail);
    // ShipType before its first "<a href=".
    static QString shipTypeText(const QString &shipType);
    // "paycenter://" with "id,payable" when both are there.
    QString payLink() const;
    // The note after a cancellation by the coupon used; empty for none.
    static QString cancelNote(const OrderDetailInfo &detail);
    // Missing, empty or "(null)" -> "0" for ProductTotal and payable.
    static void fillDefaults(OrderDetailInfo &detail);

    // ---- views (also for tests) ----
    UIScrollView *bgscrollview() const { return bgscrollview_; }
    UIView *actionBar() const { return actionBar_; }
    UIButton *closeButton() const { return closeButton_; }
    // The bar's button of `action` (made on first ask); null before the first answer.
    UIButton *actionButton(Action action);
    // The receiver's name, address and phone (drawn by the sheet until asked for: the labels
    // are made then).
    UILabel *labelReceiptname();
    UILabel *labelAddress();
    UILabel *labelPhone();
    // The invoice row's value (the row is made here if the content has not come near it yet).
    UILabel *labeInvoiceTitle();
    UILabel *statusLabel() const { return statusLabel_; }
    // What the content's sheet draws (captions, amounts, lines).
    PXSheetView *sheet() const { return sheet_; }
    PXOrderRouteView *routeView() const;
    // The product rows shown as views (products with a picture), in product order (the rows
    // near the visible part are filled).
    QList<ShopProductView *> productRows() const;
    // The texts of the product rows filled so far, in product order, whether the row is a view
    // or drawn by the sheet.
    QList<ShopProductView::Texts> productTexts() const;
    // Fills the product rows, the gift block and the invoice row that are near the visible part
    // of the content (within one product row of it); called as the content scrolls.
    void showContentNear();
    // The y at which each section started in the last layout, by name.
    const QList<QPair<QString, double>> &sectionStarts() const { return sectionStarts_; }
    PXOrderService *orderService() const { return orderService_.get(); }
    PXOrderService *updateOrderService() const { return updateOrderService_.get(); }

    // ---- sections: each takes the y it starts at and returns the y of the next ----
    double updateOrderdetailView(double y);
    double setorderstatusView(double y);
    double updateRouteView(double y);
    double updateReceiverView(double y);
    double updateShopView(double y);
    double updateCommodity(double y);
    double updateGiftView(double y);
    double updateTotalPrice(double y);
    double addbgTitleView(double y, double height);
    double updateOrderdetailView2(double y);
    double updateShipTypeView(double y);
    double updatePayTypeNameView(double y);
    double updateTotalPointsView(double y);
    double updateInvoiceTitleView(double y);
    double setLineView(double y, double margin);
    void setUpCashInfoViews(PXSheetView *box, const QString &title, const QString &cashInfo, double positionX, double positionY);

private:
    void clearContent();
    // The bar's button of `action`, made at `frame` and added to the bar.
    UIButton *makeActionButton(Action action, const QRectF &frame, bool hidden);
    // The kept content view in `slot`, made by `make` and added to the content on first need,
    // shown again.
    template <typename T, typename Make>
    T *contentView(QPointer<T> &slot, Make make);
    void layoutDetail();
    // Hides the kept content views that the last layout did not show.
    void hideUnshownContent();
    void fillProductRow(int index);
    // A tap on the receiver's box, the shop row or the product rows: what lies under the finger.
    void productsTapped(UIButton *tap, UIEvent *event);
    void fillGiftBlock();
    void fillInvoiceRow();
    // The frames of the receiver's name, address and phone in the receiver box.
    static std::array<QRectF, 3> receiverTextFrames(double width);
    void makeReceiverLabels();
    // Puts the receiver's labels in the box of this answer and shows them.
    void placeReceiverLabels();
    void showReceiverTexts();
    // A caption and its value of the delivery, payment and points rows.
    double infoRow(double y, const QString &caption, const QRectF &valueFrame, const QString &value, int lines = 1);
    void showWarning(const QString &text, double seconds);
    void logTap(const QString &label) const;
    void openLink(const QString &link) const;
    void pushScreen(UIViewController *screen, const QRectF &frame);
    void markSection(const QString &name, double y) { sectionStarts_.append({name, y}); }

    QString strOrderId_;
    bool backIsBack_ = false;
    bool isupdata_ = false;
    std::shared_ptr<OrderDetailInfo> orderDetail_;
    ReceiverOrder receiverOrder_;
    QPointer<UIScrollView> bgscrollview_;
    QPointer<PXSheetView> actionBar_;
    QPointer<UIButton> closeButton_;
    QPointer<UILabel> titleLabel_;
    QPointer<UILabel> labelReceiptname_;
    QPointer<UILabel> labelAddress_;
    QPointer<UILabel> labelPhone_;
    QPointer<UILabel> labeInvoiceTitle_;
    QPointer<UILabel> statusLabel_;
    QPointer<PXSheetView> sheet_;
    QPointer<PXOrderRouteView> route_;
    // The receiver's box of this answer; its taps come through productsTap_.
    QRectF receiverBox_;
    std::array<QString, 3> receiverTexts_;
    // Where the receiver's texts start on the sheet while it draws them.
    qsizetype receiverSheetText_ = -1;
    // The shop row of this answer (none: null); its taps come through productsTap_.
    QRectF shopRow_;
    // The views shown by the layout running now (the others are hidden when it ends).
    QList<UIView *> shownContent_;
    QList<QPointer<ShopProductView>> productRows_;
    // Where each product row of this answer goes, and whether it has been filled.
    QList<QRectF> rowFrames_;
    QList<bool> rowFilled_;
    QList<ShopProductView::Texts> rowTexts_;
    QRectF giftFrame_;
    QList<PXJson> gifts_;
    bool giftFilled_ = true;
    QRectF invoiceFrame_;
    bool invoiceFilled_ = true;
    // One tap target over the receiver's box, the shop row and all product rows.
    QPointer<UIButton> productsTap_;
    QPointer<GiftListView> giftBlock_;
    QPointer<UIControl> invoiceRow_;
    std::array<QPointer<UIButton>, 5> actionButtons_;
    QList<QPair<QString, double>> sectionStarts_;
    std::shared_ptr<PXOrderService> orderService_;
    std::shared_ptr<PXOrderService> cancelService_;
    std::shared_ptr<PXOrderService> confReceiveService_;
    std::shared_ptr<PXOrderService> updateOrderService_;
    std::shared_ptr<PXCartService> addCartService_;
};
