#pragma once

#include "Classes/ProductPage/ProductBuying.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "PXDevLib/PXUILib/PXTableViewV2/PXTableCellRegistry.h"
#include "PXDevLib/PXUILib/PXTableViewV2/PXTableViewV2.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class GiftViewController;
class PXCartService;

// Told of the offer the shopper picked.
class GiftViewControllerDelegate
{
public:
    virtual ~GiftViewControllerDelegate() = default;
    virtual void GiftViewControllerDidSelect(GiftViewController *chooser, const PXJson &giftData, int type)
    {
        Q_UNUSED(chooser);
        Q_UNUSED(giftData);
        Q_UNUSED(type);
    }
};

// The offers of one promotion of a product: the free gifts of a gift promotion ("3", rows of
// GiftCell, "选择赠品") or the exchange products of an exchange promotion ("28", rows of
// ExchangeCell, "选择换购品"). In choice mode a tap on an available offer reports it and goes
// back; in buy mode ("from" "buy") it selects the offer and shows "确定" (and "不换购" for an
// exchange), which buy the main product at once with that offer (or none) and open the web
// checkout. Pushed by the product page and the colour and size chooser. Main thread only.
class GiftViewController : public UIViewController, public PXTableViewV2Delegate
{
    Q_OBJECT
public:
    static constexpr double kHeaderHeight = 50;
    static constexpr double kToastSeconds = 2;

    explicit GiftViewController(QObject *parent = nullptr);
    ~GiftViewController() override;

    // ---- entries ----
    void setDelegate(GiftViewControllerDelegate *d) { delegate_.set(d); }
    GiftViewControllerDelegate *delegate() const { return delegate_.get(); }
    void setData(const PXJson &promotion) { data_ = promotion; }
    const PXJson &data() const { return data_; }
    void setPromoType(int type) { promoType_ = type; }
    int promoType() const { return promoType_; }
    void setSelectedGiftData(const PXJson &gift) { selectedGiftData_ = gift; }
    const PXJson &selectedGiftData() const { return selectedGiftData_; }
    void setMainProductID(const QString &id) { mainProductID_ = id; }
    const QString &mainProductID() const { return mainProductID_; }
    void setFrom(const QString &from) { from_ = from; }
    const QString &from() const { return from_; }
    void setSelecetedNum(qint64 n) { selecetedNum_ = n; }
    qint64 selecetedNum() const { return selecetedNum_; }
    void setShopId(const QString &shop) { shopId_ = shop; }
    const QString &shopId() const { return shopId_; }

    PXTableViewV2 *listTable() const { return listTable_; }
    UIButton *confirmBtn() const { return confirmBtn_; }
    UIButton *confirmWithoutGiftBtn() const { return confirmWithoutGiftBtn_; }
    const std::shared_ptr<PXCartService> &buyService() const { return buy_.service; }
    const std::shared_ptr<PXCartService> &addcartservice() const { return addcartservice_; }

    void refreshListTable();
    void gotoBuyPageAction(UIButton *sender);
    void buyDataDidLoad(const PXModelPtr &answer);
    void addToCartWithGiftID(const QString &giftId);
    void overAddToCart(const PXModelPtr &answer);
    void backAction();

    void PXTableViewV2DidSelectIndexPath(const NSIndexPath &path, const QVariant &data, PXTableViewV2 *table) override;

protected:
    void viewDidLoad() override;

private:
    bool isBuyMode() const { return from_ == QLatin1String("buy"); }
    void showConfirmButtons();

    UIDelegateRef<GiftViewControllerDelegate> delegate_;
    PXJson data_;
    int promoType_ = 0;
    PXJson selectedGiftData_;
    QString mainProductID_;
    QString from_;
    qint64 selecetedNum_ = 0;
    QString shopId_;
    QPointer<PXTableViewV2> listTable_;
    QPointer<UIButton> confirmBtn_;
    QPointer<UIButton> confirmWithoutGiftBtn_;
    ProductInstantBuy buy_;
    std::shared_ptr<PXCartService> addcartservice_;
};

// The shared frame of an offer row: 130 high, a check mark, the picture, the name and a note
// (out of stock, or the most pieces given).
class GiftOfferCell : public UITableViewCell, public PXCellDataReceiver
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 130;
    GiftOfferCell(UITableViewCellStyle style, const QString &reuseIdentifier);
    void setSelected(bool selected, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;
    PXURLImageView *picture() const { return picture_; }
    UILabel *nameLabel() const { return nameLabel_; }
    PXStyleLabel *noteLabel() const { return noteLabel_; }

protected:
    // The name and the note; the subclass adds its picture and price.
    void setOfferBasics(const PXJson &offer);

private:
    void updateCheckMark();
    QPointer<UIImageView> checkMark_;
    QPointer<PXURLImageView> picture_;
    QPointer<UILabel> nameLabel_;
    QPointer<PXStyleLabel> noteLabel_;
};

// A free gift: its picture and "朗阅价 ￥<price>" in red ("朗阅价" and the unavailable wording
// when the price is no price).
class GiftCell : public GiftOfferCell
{
    Q_OBJECT
public:
    using GiftOfferCell::GiftOfferCell;
    void setCellData(const QVariant &data) override;
    UILabel *priceLabel() const { return priceLabel_; }

private:
    QPointer<UILabel> priceLabel_;
};

// An exchange product: its picture, "朗阅价" and its own price struck through in grey (a price
// that is no price shows the unavailable wording, not struck through).
class ExchangeCell : public GiftOfferCell
{
    Q_OBJECT
public:
    ExchangeCell(UITableViewCellStyle style, const QString &reuseIdentifier);
    void setCellData(const QVariant &data) override;
    UILabel *priceLabel() const { return priceLabel_; }
    UIView *strikeLine() const { return strikeLine_; }

private:
    QPointer<UILabel> fixedLabel_;
    QPointer<UILabel> priceLabel_;
    QPointer<UIView> strikeLine_;
    QPointer<UILabel> redLine_;
};
