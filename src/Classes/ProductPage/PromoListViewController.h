#pragma once

#include "Classes/ProductPage/PXProductService.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXJson.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class PXCartService;
class PromoProduct;
class PromoProductList;

// One product row of a promotion's list: picture, name, market price struck through and the
// mall's price.
class PromoListCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 130;

    PromoListCell(const QString &reuseIdentifier, double width);
    void updateView(const PromoProduct &product);

    UILabel *nameLabel() const { return nameLabel_; }
    UILabel *marketPriceLabel() const { return marketPriceLabel_; }
    UILabel *priceLabel() const { return priceLabel_; }
    UIView *strikeLine() const { return strikeLine_; }

private:
    QPointer<PXImageView> imageView_;
    QPointer<UILabel> nameLabel_;
    QPointer<UILabel> marketPriceLabel_;
    QPointer<UILabel> priceLabel_;
    QPointer<UIView> strikeLine_;
};

// One product of the also-bought list: picture, name and the mall's price ("￥ %@").
class ProductMoreAlsoBuyCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 120;

    explicit ProductMoreAlsoBuyCell(const QString &reuseIdentifier);
    // An also-bought product dictionary ("image_url", "name", "price").
    void updateView(const PXJson &product);

    UILabel *nameLabel() const { return nameLabel_; }
    UILabel *priceLabel() const { return priceLabel_; }

private:
    QPointer<PXImageView> imageView_;
    QPointer<UILabel> nameLabel_;
    QPointer<UILabel> priceLabel_;
};

// The products of one promotion, page by page ("get_promo_by_id", 10 a page), under an
// 80-point header with the promotion's name and period; a flick past the end asks for the next
// page. A row opens the product's page. Opened by the link router ("local_productlist://"
// with promo_id) and the cart's promotion headers, in the slide-in panel (close cross) or
// pushed onto the panel's stack (back arrow).
//
// Owns its cart service and releases it when it goes, so no answer reaches a screen that is
// gone. Main thread only.
//
// Also-bought mode (initWithAlsoBuy, the product page's "more" of its also-bought strip) lists
// the page's own also-bought products at once under "更多相关推荐" and adds those of the
// "list_buytogether" answer that are not listed yet (by "product_id").
class PromoListViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString promo_id READ promo_id WRITE setPromo_id)
    Q_PROPERTY(bool backIsBack READ backIsBack WRITE setBackIsBack)
public:
    static constexpr double kScreenWidth = 708;
    static constexpr double kScreenHeight = 748;
    static const QString kPageSize;

    explicit PromoListViewController(QObject *parent = nullptr);   // init
    // initWithAlsoBuy: the product dictionaries the product page already has.
    explicit PromoListViewController(const PXJson &alsoBuys, QObject *parent = nullptr);
    ~PromoListViewController() override;

    const QString &promo_id() const { return promo_id_; }
    void setPromo_id(const QString &id) { promo_id_ = id; }
    bool backIsBack() const { return backIsBack_; }
    void setBackIsBack(bool b) { backIsBack_ = b; }

    void btnClose();
    void showPromoProductList();
    void getListDidLoad(const PXModelPtr &answer);
    void drawtitleView(const PromoProductList &list);
    void loadMardView();
    void getPaidangListDidLoad(const PXModelPtr &answer);
    // The list with the answer's products appended, each unless its "product_id" is listed.
    static QList<PXJson> mergedAlsoBuys(const QList<PXJson> &list, const PXJson &products);
    bool isFromAlsoBuy() const { return isFromAlsoBuy_; }
    const QList<PXJson> &paidangList() const { return paidangList_; }
    UITableView *alsoBuyTableView() const { return alsoBuyTableView_; }
    const PXProductServicePtr &productService() const { return productService_; }

    // "2016-05-01 10:00:00" as "2016年05月01日10:00:00"; "" for a date not of that form.
    static QString promoPeriodDate(const QString &date);

    // ---- reading (tests) ----
    const QList<std::shared_ptr<PromoProduct>> &arrayProductList() const { return arrayProductList_; }
    const QString &currentPage() const { return currentPage_; }
    UITableView *tableviewlist() const { return tableviewlist_; }
    UILabel *titleLabel() const { return titleLabel_; }
    PXStyleLabel *periodLabel() const { return periodLabel_; }
    UIButton *closeButton() const { return closeButton_; }
    const std::shared_ptr<PXCartService> &cartService() const { return cartService_; }

    // ---- table ----
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void scrollViewWillBeginDecelerating(UIScrollView *scrollView) override;

protected:
    void viewDidLoad() override;

private:
    void buildHeader();

    void buildAlsoBuyList();
    UITableView *makeTable();

    QString promo_id_;
    bool backIsBack_ = false;
    bool isFromAlsoBuy_ = false;
    bool pageInFlight_ = false;
    PXProductServicePtr productService_;
    QList<PXJson> paidangList_;
    QPointer<UITableView> alsoBuyTableView_;
    std::shared_ptr<PXCartService> cartService_;
    QList<std::shared_ptr<PromoProduct>> arrayProductList_;
    QString currentPage_ = QStringLiteral("1");
    std::shared_ptr<PromoProductList> promolist_;
    QPointer<UITableView> tableviewlist_;
    QPointer<UIView> navblackview_;
    QPointer<UILabel> titleLabel_;
    QPointer<PXStyleLabel> periodLabel_;
    QPointer<UIButton> closeButton_;
};
