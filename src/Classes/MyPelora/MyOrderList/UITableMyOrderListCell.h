#pragma once

#include "PXDevLib/PXUILib/PXTableView/BaseCell.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXEngine/OldService/PXOrderService/PXNormalOrderItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"

#include <QPointer>

#include <memory>

// The screen that owns package rows: every tap of a row goes to it, with the row's package.
// An owner overrides what its rows let show (the order panel all four, the merged payment list
// the row tap and the thumbnails, the receipt confirmation list the confirm button and the row).
class UITableMyOrderListCellOwner
{
public:
    virtual ~UITableMyOrderListCellOwner() = default;
    virtual void actionPress(const std::shared_ptr<PXNormalOrderItem> &item) { Q_UNUSED(item); }
    virtual void checkPress(const std::shared_ptr<PXNormalOrderItem> &item) { Q_UNUSED(item); }
    virtual void postSuperViewSelect(const std::shared_ptr<PXNormalOrderItem> &item) { Q_UNUSED(item); }
    virtual void shouldOrderShowProductInfo(const std::shared_ptr<PXOrderProductItem> &product,
                                            const std::shared_ptr<PXNormalOrderItem> &item)
    {
        Q_UNUSED(product);
        Q_UNUSED(item);
    }
};

// One package (sub-order) of an order in the personal centre's order panels: the package title
// of a split order, a strip of product thumbnails, the status and, by screen and status, the
// confirm-receipt ("确定收货") and logistics ("查看物流") buttons. One configuration per screen
// (updateView: the order panel, updateItemView: the merged payment list, updateconfirmView: the
// receipt confirmation list); each sets the row's height (125, or 150 for a package of a split
// order), so a caller measures a row by configuring one. The row acts on nothing itself: taps go
// to its owner. Main thread only.
class UITableMyOrderListCell : public BaseCell, public PXURLImageViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kHeight = 125;
    static constexpr double kSplitHeight = 150;
    static inline const QString kShippedStatus = QStringLiteral("已发货");
    static inline const QString kPickUpStatus = QStringLiteral("等待自提");
    static inline const QString kToPayStatus = QStringLiteral("等待到款");
    // Tags of the thumbnails in the receipt confirmation list start here.
    static constexpr int kConfirmThumbnailTag = 100;

    explicit UITableMyOrderListCell(const QString &reuseIdentifier);
    ~UITableMyOrderListCell() override;

    // The row of the table's reuse queue under `identifier`, or a new one (white, no selection
    // style, owned by `owner`), as wide as the table.
    static UITableMyOrderListCell *dequeue(UITableView *tableView, const QString &identifier,
                                           UITableMyOrderListCellOwner *owner, QObject *lifetime);

    // Not owned; a destroyed owner is never called.
    void setOwner(UITableMyOrderListCellOwner *owner, QObject *lifetime);
    UITableMyOrderListCellOwner *owner() const { return lifetime_ ? owner_ : nullptr; }

    void updateView(const std::shared_ptr<PXNormalOrderItem> &item);
    void updateItemView(const std::shared_ptr<PXNormalOrderItem> &item);
    void updateconfirmView(const std::shared_ptr<PXNormalOrderItem> &item);

    void actionbtnPress();
    void checkbtnPress();
    void tapActionAtPoint(const QPointF &point);

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void touchesCancelled(const UITouchSet &touches, UIEvent *event) override;

    void pxURLImageViewDidTap(PXURLImageView *view, const QPointF &point, const UIImage &image) override;

    // Whether a package belongs to a split order: its `parent_id` differs from its `order_ids`
    // (the order panel's test) or from its `order_id` (the two lists' test).
    static bool isSplit(const PXNormalOrderItem &item, bool byOrderIds);
    // The height a configuration gives the row of a package.
    static double rowHeight(const PXNormalOrderItem &item, bool byOrderIds);
    // The row's 1-point edge lines in the owning screen's grey: one line per frame, kept across
    // uses (the frames of a reused row change with its package).
    void setEdgeLines(const QList<QRectF> &frames);
    QList<UIView *> edgeLines() const;

    // The badge text of a product quantity: "x2", empty for an absent, empty or "null" one.
    static QString quantityText(const QString &quantity);

    const std::shared_ptr<PXNormalOrderItem> &orderDetailinfo() const { return orderDetailinfo_; }
    UILabel *labelOrderid() const { return labelOrderid_; }
    UIScrollView *prdscrollview() const { return prdscrollview_; }
    UILabel *labedrstatus() const { return labedrstatus_; }
    UIView *unreadMark() const { return unreadMark_; }
    UIButton *confirmButton() const { return confirmButton_; }
    UIButton *logisticsButton() const { return logisticsButton_; }

private:
    struct Form;
    void configure(const std::shared_ptr<PXNormalOrderItem> &item, const Form &form);

    std::shared_ptr<PXNormalOrderItem> orderDetailinfo_;
    UITableMyOrderListCellOwner *owner_ = nullptr;
    QPointer<QObject> lifetime_;
    QPointer<UILabel> labelOrderid_;
    QPointer<UIScrollView> prdscrollview_;
    QPointer<UILabel> labedrstatus_;
    QPointer<UIView> unreadMark_;
    QPointer<UIButton> confirmButton_;
    QPointer<UIButton> logisticsButton_;
    QList<QPointer<UIView>> edgeLines_;
};
