#pragma once

#include "Classes/MyPelora/GiftCard/PXGiftCardDelegate.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

// Row 3 of the personal centre ("我的礼品卡"): the amount still available on the shopper's gift
// cards and the cards with end date, face value, balance and state. A row opens the card's
// detail panel; "激活礼品卡" opens the activation panel, after whose success the list and the
// amount load again (PXGiftCardDelegate). errorCode 100 (no card) shows the empty view with
// "去逛逛" (home); another error a toast, the rows kept.
//
// The screen reads the answer dictionary itself ("sum_remain_value", "pxmoney_list") and
// turns a card object into a PXYBCardGift each time its row is shown or tapped; a card's
// password is never shown. Loads when its view is built and after each activation, through
// one rewards service. Main thread only.
class MyPrCardViewController : public UIViewController,
                               public UITableViewDataSource,
                               public UITableViewDelegate,
                               public PXGiftCardDelegate
{
    Q_OBJECT
public:
    static constexpr int kAmountTag = 1601520020;
    static constexpr double kTopHeight = 45;
    static constexpr double kFailToastSeconds = 2.5;
    static constexpr qint64 kNoCardCode = 100;
    static constexpr int kActivateLogCode = 9014;
    static constexpr int kActivateLogEvent = 4060;
    static constexpr double kLineInset = 40;
    static constexpr double kLastLineInset = 20;
    static inline const QString kRowIdentifier = QStringLiteral("cellcard");

    explicit MyPrCardViewController(QObject *parent = nullptr);
    ~MyPrCardViewController() override;

    void loadView() override;
    void viewDidLoad() override;

    void getGiftCertificateInfo();
    void loadGiftcateInfo() override;
    void getGiftCardInfoReturn(const PXModelPtr &model);
    void ActionPress();
    void gotofirstPage();

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView *tableView, int section) override;
    UIView *tableViewViewForHeaderInSection(UITableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

    // The top line's amount for the answer's "sum_remain_value": "¥ %@" with the mall's text,
    // "¥ 0" for the bare yuan sign, the unavailable wording for a negative or unreadable amount,
    // and nothing when the answer gives no amount (missing, null or empty), never a 0 it did not
    // send.
    static QString amountText(const PXJson &sumRemainValue);
    // A card model filled from one card object of the answer.
    static std::shared_ptr<PXYBCardGift> cardFrom(const PXJson &card);

    bool isLoading() const { return loading_; }
    const QList<PXJson> &arraycard() const { return arraycard_; }
    UITableView *tableview() const { return tableview_; }
    UIView *topview() const { return topview_; }
    UILabel *amountLabel() const;
    UIButton *activateButton() const { return activateButton_; }

private:
    std::shared_ptr<PXRuzuzurService> pxruzuzurService_;
    QPointer<UITableView> tableview_;
    QPointer<UIView> topview_;
    QPointer<UIButton> activateButton_;
    QList<PXJson> arraycard_;
    bool loading_ = false;
};
