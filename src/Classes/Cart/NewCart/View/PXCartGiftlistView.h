#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QString>

#include <memory>

class CommonProduct;
class PXCartService;
class UIButton;
class UILabel;

// The older chooser of one cart line's gift or exchange item, over the lines of the
// "list_cart" answer: one row per offer, one chosen at a time (a second tap on the chosen row
// means none); "保存" tells the server with add_gift_cart, then tells the target to update.
// Sold-out offers cannot be chosen. No screen opens it; main thread only.
class PXCartGiftlistView : public UIView, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kBarHeight = 49;
    static constexpr double kRowHeight = 180;
    static constexpr double kToastSeconds = 2;

    explicit PXCartGiftlistView(const QRectF &frame = QRectF());
    ~PXCartGiftlistView() override;

    void setMainProduct(const std::shared_ptr<CommonProduct> &line);
    const std::shared_ptr<CommonProduct> &mainProduct() const { return mainProduct_; }
    // Told update() after a successful change (a cart screen); not owned.
    void setTarget(QObject *target) { target_ = target; }
    const QString &selectGiftId() const { return selectGiftId_; }
    const QString &originalSelectGiftId() const { return originalSelectGiftId_; }
    UITableView *tableView() const { return tableView_.data(); }
    UILabel *titleLbl() const { return titleLbl_.data(); }

    void selectGift(UIButton *button);
    void done();
    void cancel();
    void addGiftDidLoad(const PXModelPtr &answer);

    // The offers of the line (GiftProduct for a gift promotion, ExchangeProduct otherwise).
    QList<PXModelPtr> offers() const;
    // An offer's id: g_p_id of a gift, gift_id of an exchange item.
    static QString offerId(const PXModelPtr &offer);

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &) override { return kRowHeight; }
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

private:
    void centreTitle(const QString &title);

    QPointer<UIView> toolsView_;
    QPointer<UITableView> tableView_;
    QPointer<UILabel> titleLbl_;
    std::shared_ptr<PXCartService> addGiftService_;
    std::shared_ptr<CommonProduct> mainProduct_;
    QPointer<QObject> target_;
    QString selectGiftId_;
    QString originalSelectGiftId_;
    bool selectGiftIdSet_ = false;
};
