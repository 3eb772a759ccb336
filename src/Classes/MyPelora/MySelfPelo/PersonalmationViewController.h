#pragma once

#include "Classes/Home/PXCmsService.h"
#include "Classes/MyPelora/MySelfPelo/GuessYouLikeViewController.h"
#include "Classes/MyPelora/MySelfPelo/OrderstypeCountView.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "PXEngine/OldService/PXUserService/PXMypeloraInfo.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class MyselfPeloViewController;

// The personal header panel of the second personal centre (its row 0), on one scroll view: a
// 150-point header (avatar, membership level, greeting by the hour, nickname, the promotion word
// of CMS page "-1000", orders and wish-list buttons, points, gift-card, coupon and balance
// tiles), one row per kind of order waiting for the shopper (to pay, to confirm receipt), and the
// guess-you-like list below. Buttons and tiles switch the host's menu row; the order rows open
// the merged order lists as slide-in panels (made through PXScreenFactory by name).
//
// Requests run once, when the view loads: the promotion word, then the header; beside them the
// order counts, then the list. PXScreenFactory "PersonalmationViewController". Main thread only.
class PersonalmationViewController : public UIViewController, public OrderCountViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kHeaderHeight = 150;
    static constexpr double kRowHeight = 40;
    static constexpr int kOrdersTag = 1;
    static constexpr int kWishTag = 2;
    static constexpr int kCouponTag = 5;
    static constexpr int kGiftCardTag = 6;
    static constexpr int kPointsTag = 7;
    static constexpr int kBalanceTag = 8;
    // The figure label inside a tile.
    static constexpr int kFigureTag = 7001;
    static constexpr int kToPayTag = 1040;
    static constexpr int kToConfirmTag = 1041;
    static constexpr int kLogCode = 9009;
    static constexpr int kToPayEvent = 4418;
    static constexpr int kToConfirmEvent = 4419;
    static inline const QString kPromoPageId = QStringLiteral("-1000");
    static inline const QString kPromoPath = QStringLiteral("ret.0.content.value.promo_word");
    static inline const QString kToPayScreen = QStringLiteral("WaritPayViewController");
    static inline const QString kToConfirmScreen = QStringLiteral("WaitConfirmViewController");

    explicit PersonalmationViewController(QObject *parent = nullptr);
    ~PersonalmationViewController() override;

    void setSuperViewcontrller(MyselfPeloViewController *host) { superViewcontrller_ = host; }
    MyselfPeloViewController *superViewcontrller() const { return superViewcontrller_; }

    void viewDidLoad() override;
    void requestData();
    void dataDidLoad(const PXModelPtr &model);
    void getMypeloInfo();
    void MyPeloInfoDidLoad(const PXModelPtr &model);
    void setBasicinformation();
    void getOrderCount();
    void orderTypeCountDidLoad(const PXModelPtr &model);
    double updateViewcontext(double y);
    void updateguessView();
    void pushSuperViewcontroller(UIButton *button);
    void moreBtnPressed(UIButton *sender) override;

    QString greetingWordWithCurrentDate() const;
    static long currentHour();
    static QString greetingForHour(long hour);
    static QString levelText(const QString &viptype);
    // The figure, or `fallback` when it is null, empty or "(null)"; `format` holds one %1.
    static QString figureText(const QString &figure, const QString &format, const QString &fallback);

    bool isRequesting() const { return requesting_; }
    double upperLimit() const { return upperLimit_; }
    UIScrollView *scrollView() const { return scrollView_; }
    QString promoWord() const { return promo_word_; }
    std::shared_ptr<PXMypeloraInfo> myInfo() const { return MyInfo_; }
    UIView *headerView() const { return headerView_; }
    QList<OrderstypeCountView *> orderRows() const;
    GuessYouLikeViewController *guessylikeContrler() const { return guessylikeContrler_; }
    qint64 stronlinepay() const { return stronlinepay_; }
    qint64 strconfirm() const { return strconfirm_; }
    qint64 strcomment() const { return strcomment_; }

private:
    void addOrderRow(double y, int tag, const QString &title, const QString &count, const QString &sure);
    UIButton *addTile(UIView *header, const QRectF &frame, int tag, const QString &figure, const QString &caption);

    bool requesting_ = false;
    double upperLimit_ = kHeaderHeight;
    QPointer<UIScrollView> scrollView_;
    std::shared_ptr<PXOrderService> getOrderService_;
    qint64 stronlinepay_ = 0;
    qint64 strconfirm_ = 0;
    qint64 strcomment_ = 0;
    QPointer<GuessYouLikeViewController> guessylikeContrler_;
    QPointer<MyselfPeloViewController> superViewcontrller_;
    std::shared_ptr<PXUserService> userservice_;
    std::shared_ptr<PXCmsService> cmsService_;
    QString promo_word_;
    std::shared_ptr<PXMypeloraInfo> MyInfo_;
    QPointer<UIView> headerView_;
    QList<QPointer<OrderstypeCountView>> orderRows_;
};
