/*
 * Builds the personal header screen on one scroll view and fills it from three services.
 * viewDidLoad starts two chains side by side: requestData asks the CMS service for the promotion
 * word, and its answer (good or bad) leads to getMypeloInfo, whose answer builds the header in
 * setBasicinformation. getOrderCount asks for the order counts, and its answer adds order rows
 * under the header and then places the guess-you-like child under them. upperLimit_ is the shared
 * y cursor: it starts at the header height and each order row moves it down by kRowHeight. Taps on
 * header buttons and tiles go to the host by tag; taps on order rows open a half-width slide-in
 * list.
 */
#include "Classes/MyPelora/MySelfPelo/PersonalmationViewController.h"

#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/MyPelora/MySelfPelo/MyselfPeloViewController.h"
#include "Classes/MyPelora/MySelfPelo/SecondCentreStyle.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXLog.h"
#include "platform/uikit/UIImage.h"

#include <QDateTime>

namespace {

const QColor kPersonalDivider{150, 150, 150};
constexpr double kPersonalTileWidth = 75;
constexpr double kPersonalButtonSide = 65;
constexpr double kPersonalTop = 25;

UILabel *personalLabel(const QRectF &frame, double fontSize, const QColor &color,
                       NSTextAlignment alignment = NSTextAlignment::Left)
{
    auto *label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

// The greeting of each hour of the day, from midnight.
struct PersonalGreeting {
    long fromHour;
    const char *text;
};
// greetingForHour keeps the last entry whose fromHour the hour has reached, so this table must
// stay in rising hour order.
const PersonalGreeting kPersonalGreetings[] = {{0, "请注意休息！"}, {6, "早上好！"},  {10, "上午好！"},
                                              {12, "中午好！"},    {14, "下午好！"}, {18, "晚上好！"}};

} // namespace

PersonalmationViewController::PersonalmationViewController(QObject *parent) : UIViewController(parent) {}

PersonalmationViewController::~PersonalmationViewController()
{
    // Services that were never made are skipped. The static cast to PXOldService lets one loop
    // release all three kinds.
    for (const auto &service : {std::static_pointer_cast<PXOldService>(getOrderService_),
                                std::static_pointer_cast<PXOldService>(userservice_),
                                std::static_pointer_cast<PXOldService>(cmsService_)})
        if (service)
            service->releaseService();
}

// ---- texts ----------------------------------------------------------------------------------

long PersonalmationViewController::currentHour()
{
    const QDateTime now = PXClock::now();
    // Adding the local offset from UTC to the epoch seconds gives local wall-clock seconds.
    // Dividing by 3600 and taking the remainder by 24 then gives the local hour.
    const qint64 seconds = now.toSecsSinceEpoch() + now.toLocalTime().offsetFromUtc();
    // The extra +24 and second % 24 keep a negative sum in 0–23: -3600 seconds gives (-1 % 24 +
    // 24) % 24 = 23.
    return long(((seconds / 3600) % 24 + 24) % 24);
}

QString PersonalmationViewController::greetingForHour(long hour)
{
    QString text;
    // Hour 13 passes the entries for 0, 6, 10 and 12 but not 14, so it ends with the noon text. A
    // negative hour matches no entry and yields an empty string.
    for (const PersonalGreeting &g : kPersonalGreetings)
        if (hour >= g.fromHour)
            text = QString::fromUtf8(g.text);
    return text;
}

QString PersonalmationViewController::greetingWordWithCurrentDate() const
{
    return greetingForHour(currentHour());
}

QString PersonalmationViewController::levelText(const QString &viptype)
{
    // Values 1 to 3 choose gold, diamond and silver. Any other value gets the ordinary member
    // text.
    switch (pxIntValue(viptype)) {
    case 1: return QStringLiteral(" 金卡会员 ");
    case 2: return QStringLiteral(" 钻石会员 ");
    case 3: return QStringLiteral(" 银卡会员 ");
    default: return QStringLiteral(" 普通会员 ");
    }
}

QString PersonalmationViewController::figureText(const QString &figure, const QString &format, const QString &fallback)
{
    if (figure.isEmpty() || figure == QLatin1String("(null)"))
        return fallback;
    // The figure fills the one place of the fixed format; it is never read as a format itself.
    QString out = format;
    // Every %1 in the format is replaced: figure "12" with format "¥%1" gives "¥12", and with
    // "%1张" gives "12张".
    return out.replace(QStringLiteral("%1"), figure);
}

// ---- set-up and requests ----------------------------------------------------------------------

void PersonalmationViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The scroll view covers the whole view and does not bounce, so the header and rows stay put
    // unless the content is taller than the screen.
    scrollView_ = new UIScrollView(view()->bounds());
    scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    scrollView_->setAlwaysBounceVertical(false);
    scrollView_->setBounces(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    view()->addSubview(scrollView_);
    // The order rows start right under the 150-point header.
    upperLimit_ = kHeaderHeight;
    // The two chains run independently, so either answer may arrive first. The header and the
    // order rows never depend on each other.
    requestData();
    getOrderCount();
}

void PersonalmationViewController::requestData()
{
    // While one CMS request is out, another call does nothing; dataDidLoad clears the flag.
    if (requesting_)
        return;
    PXLoadingView::showFromView(scrollView_);
    if (!cmsService_)
        cmsService_ = std::make_shared<PXCmsService>(this, &PersonalmationViewController::dataDidLoad);
    cmsService_->listCmsInfo(kPromoPageId);
    requesting_ = true;
}

void PersonalmationViewController::dataDidLoad(const PXModelPtr &model)
{
    requesting_ = false;
    PXLoadingView::closeFromView(scrollView_);
    // On failure promo_word_ keeps its earlier value (empty the first time). The header request
    // still follows, so the header is built without a promotion word.
    if (model && !model->hasError())
        promo_word_ = Utilities::stringFromJsonValue(PXFunction::valueOfData(model->dictOriginalData(), kPromoPath));
    getMypeloInfo();
}

void PersonalmationViewController::getMypeloInfo()
{
    if (!userservice_)
        userservice_ = std::make_shared<PXUserService>(this, &PersonalmationViewController::MyPeloInfoDidLoad);
    userservice_->getMypeloraInfo();
}

void PersonalmationViewController::MyPeloInfoDidLoad(const PXModelPtr &model)
{
    auto info = std::dynamic_pointer_cast<PXMypeloraInfo>(model);
    // On failure MyInfo_ is cleared and no header is built. setBasicinformation is reached only
    // from the success path below, where MyInfo_ is set, and it relies on that.
    if (!model || model->hasError() || !info) {
        MyInfo_.reset();
        return;
    }
    // Answers are shared read-only: the shown nickname goes into a copy.
    auto shown = std::make_shared<PXMypeloraInfo>(*info);
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    // For any non-zero login type, the nickname of the shared user info replaces the one in the
    // answer.
    if (pxIntValue(user->loginType()) != 0)
        shown->setNickname(user->nickName());
    MyInfo_ = shown;
    setBasicinformation();
}

// ---- header ---------------------------------------------------------------------------------

UIButton *PersonalmationViewController::addTile(UIView *header, const QRectF &frame, int tag, const QString &figure,
                                               const QString &caption)
{
    using namespace SecondCentreStyle;
    // A tile is a button holding the figure at y 8 and the caption at y 38. The figure label
    // carries kFigureTag so it can be found by tag.
    auto *tile = new UIButton(frame);
    tile->setBackgroundColor(Qt::transparent);
    tile->setTag(tag);
    UILabel *number = personalLabel(QRectF(0, 8, kPersonalTileWidth, 20), 14, kRed, NSTextAlignment::Center);
    number->setText(figure);
    number->setTag(kFigureTag);
    tile->addSubview(number);
    UILabel *name = personalLabel(QRectF(0, 38, kPersonalTileWidth, 20), 14, kMid, NSTextAlignment::Center);
    name->setText(caption);
    tile->addSubview(name);
    // The tap passes the tile itself, whose tag picks the host's menu row.
    tile->addTarget(this, [this, tile](UIControl *, UIEvent *) { pushSuperViewcontroller(tile); }, UIControlEventTouchUpInside);
    header->addSubview(tile);
    return tile;
}

void PersonalmationViewController::setBasicinformation()
{
    using namespace SecondCentreStyle;
    // A header from an earlier answer is removed first, so a repeated answer does not stack two
    // headers.
    if (headerView_)
        headerView_->removeFromSuperview();
    const double width = view()->bounds().width();
    auto *header = new UIView(QRectF(0, 0, width, kHeaderHeight));
    header->setBackgroundColor(Qt::transparent);
    headerView_ = header;

    auto *avatar = new PXURLImageView(QRectF(35, 20, 85, 85));
    avatar->setBUseUrlCache(true);
    // Without a picture address there is nothing to wait for: no spinner.
    avatar->setBShowSpinner(!MyInfo_->face_url().isEmpty());
    // Half of the 85-point side (42.5) turns the square avatar into a circle.
    avatar->layer()->setCornerRadius(avatar->frame().width() / 2);
    avatar->layer()->setMasksToBounds(true);
    avatar->setClipsToBounds(true);
    header->addSubview(avatar);
    if (!MyInfo_->face_url().isEmpty())
        avatar->startLoading(MyInfo_->face_url());
    // The labels below are placed from the avatar frame. Its right edge is 120 and its bottom is
    // 105, so the level badge starts at y 115 and the text column at x 130.
    const QRectF a = avatar->frame();

    UILabel *level = personalLabel(QRectF(50, a.bottom() + 10, 60, 20), 12, Qt::white, NSTextAlignment::Center);
    level->setBackgroundColor(kRed);
    level->setText(levelText(MyInfo_->viptype()));
    header->addSubview(level);
    UILabel *greeting = personalLabel(QRectF(a.right() + 10, 25, 130, 35), 27, kMid);
    greeting->setText(greetingWordWithCurrentDate());
    header->addSubview(greeting);
    UILabel *nickname = personalLabel(QRectF(a.right() + 10, greeting->frame().bottom() + 15, 120, 20), 16, kRed);
    nickname->setText(MyInfo_->nickname());
    header->addSubview(nickname);
    // The promotion label's height is measured wrapped at width 120; an empty word measures 0
    // high.
    const double promoHeight = textSize(promo_word_, 12, QSizeF(120, 1000)).height();
    UILabel *promo = personalLabel(QRectF(a.right() + 10, nickname->frame().bottom() + 10, 120, promoHeight), 12, kLight);
    promo->setNumberOfLines(0);
    promo->setText(promo_word_);
    header->addSubview(promo);

    // Dividers are 60 points tall at kPersonalTop. Each picture button starts 18 points after its
    // divider (269 + 18 = 287). Each tile starts one point after its divider and the next divider
    // falls at the tile's start + 74 (470 → 544).
    const auto divider = [header](double x) { header->addSubview(lineView(QRectF(x, kPersonalTop, 1, 60), kPersonalDivider)); };
    const auto pictureButton = [this, header](double x, const char *image, int tag) {
        auto *button = new UIButton(QRectF(x, kPersonalTop, kPersonalButtonSide, kPersonalButtonSide));
        button->setImage(UIImage::imageNamed(QString::fromLatin1(image)));
        button->setBackgroundColor(Qt::transparent);
        button->setTag(tag);
        button->addTarget(this, [this, button](UIControl *, UIEvent *) { pushSuperViewcontroller(button); },
                          UIControlEventTouchUpInside);
        header->addSubview(button);
    };
    divider(269);
    pictureButton(287, "my_order.png", kOrdersTag);
    divider(369);
    pictureButton(387, "my_collect.png", kWishTag);
    divider(469);
    const QSizeF tile(kPersonalTileWidth, 65);
    addTile(header, QRectF(QPointF(470, kPersonalTop), tile), kPointsTag,
            figureText(MyInfo_->changed_points(), QStringLiteral("%1"), QStringLiteral("0")), QStringLiteral("积分"));
    divider(544);
    addTile(header, QRectF(QPointF(545, kPersonalTop), tile), kGiftCardTag,
            figureText(MyInfo_->user_pxmoney(), QStringLiteral("¥%1"), QStringLiteral("¥0")), QStringLiteral("礼品卡"));
    divider(619);
    addTile(header, QRectF(QPointF(620, kPersonalTop), tile), kCouponTag,
            figureText(MyInfo_->valid_coupon_count(), QStringLiteral("%1张"), QStringLiteral("0张")), QStringLiteral("礼券"));
    divider(694);
    addTile(header, QRectF(QPointF(695, kPersonalTop), tile), kBalanceTag,
            figureText(MyInfo_->cust_cash(), QStringLiteral("¥%1"), QStringLiteral("¥0")), QStringLiteral("余额"));
    // The bottom rule at y 149 is the last point row of the 150-point header.
    header->addSubview(lineView(QRectF(60, 149, 655, 1)));
    scrollView_->addSubview(header);
}

// ---- order rows and the list ------------------------------------------------------------------

void PersonalmationViewController::getOrderCount()
{
    if (!getOrderService_)
        getOrderService_ = std::make_shared<PXOrderService>(this, &PersonalmationViewController::orderTypeCountDidLoad);
    getOrderService_->Getorderstypecount();
}

void PersonalmationViewController::orderTypeCountDidLoad(const PXModelPtr &model)
{
    // The counts are read only when the answer carries raw data. strcomment_ is stored but gets no
    // row here.
    if (model && !model->dictOriginalData().isAbsent()) {
        const PXJson counts = model->dictOriginalData()["counts"];
        stronlinepay_ = counts["onlinepay_orders_count"].integerValue();
        strconfirm_ = counts["confirm_orders_count"].integerValue();
        strcomment_ = counts["comment_orders_count"].integerValue();
        // The rows start at upperLimit_, which ends at the bottom of the last row: with both
        // counts non-zero, the rows sit at 150 and 190 and upperLimit_ becomes 230.
        upperLimit_ = updateViewcontext(upperLimit_);
    }
    // The list is placed even when the answer carried nothing, at the current upperLimit_.
    updateguessView();
}

void PersonalmationViewController::addOrderRow(double y, int tag, const QString &title, const QString &count,
                                              const QString &sure)
{
    using namespace SecondCentreStyle;
    // Rows start at x 60 and take the rest of the width. The delegate is this controller, so a
    // row's button reaches moreBtnPressed.
    auto *row = new OrderstypeCountView(QRectF(60, y, view()->bounds().width() - 60, kRowHeight));
    row->setBackgroundColor(Qt::white);
    row->setDelegate(this, this);
    // Each label keeps its origin and takes the width its text needs, at a fixed height.
    const auto widthOf = [](UILabel *label, const QString &text, double fontSize, double height) {
        label->setText(text);
        QRectF f = label->frame();
        f.setWidth(textSize(text, fontSize, QSizeF(1000, height)).width());
        label->setFrame(f);
    };
    widthOf(row->labelstr(), title, 14, 30);
    widthOf(row->labelcount(), count, 12, 20);
    row->labelsure()->setText(sure);
    const double w = textSize(sure, 12, QSizeF(1000, 20)).width();
    // The action text is right-aligned so that it ends at x 620 (630 − 10): a text 48 wide starts
    // at 572.
    row->labelsure()->setFrame(QRectF(630 - w - 10, 10, w, 20));
    // The tag tells moreBtnPressed which list to open.
    row->button()->setTag(tag);
    scrollView_->addSubview(row);
    // Rows are kept as QPointer, and orderRows() leaves out rows that were already destroyed.
    orderRows_.append(row);
}

double PersonalmationViewController::updateViewcontext(double y)
{
    // A row is added only for a non-zero count, and each added row moves y down by kRowHeight.
    if (stronlinepay_ != 0) {
        addOrderRow(y, kToPayTag, QStringLiteral("待付款订单"), QStringLiteral("请您在24小时内支付，否则订单将被自动取消"),
                    QStringLiteral("立即支付"));
        y += kRowHeight;
    }
    if (strconfirm_ != 0) {
        addOrderRow(y, kToConfirmTag, QStringLiteral("待确认收货订单"), QStringLiteral("收货后请确认，这样朗阅才可以放心哦~"),
                    QStringLiteral("确认收货"));
        y += kRowHeight;
    }
    return y;
}

QList<OrderstypeCountView *> PersonalmationViewController::orderRows() const
{
    QList<OrderstypeCountView *> rows;
    for (const auto &row : orderRows_)
        if (row)
            rows.append(row);
    return rows;
}

void PersonalmationViewController::updateguessView()
{
    // The child controller is made once; later calls only move and re-add its view.
    if (!guessylikeContrler_) {
        guessylikeContrler_ = new GuessYouLikeViewController();
        addChildViewController(guessylikeContrler_);
    }
    guessylikeContrler_->setType_likeview(0);
    const QRectF b = view()->bounds();
    // The list starts at upperLimit_, fills the rest of the height and is 180 points narrower than
    // the view.
    guessylikeContrler_->view()->setFrame(QRectF(0, upperLimit_, b.width() - 180, b.height() - upperLimit_));
    scrollView_->addSubview(guessylikeContrler_->view());
}

// ---- taps -----------------------------------------------------------------------------------

void PersonalmationViewController::pushSuperViewcontroller(UIButton *button)
{
    // Nothing happens without a host or a button; otherwise the button's tag selects the host's
    // list.
    if (superViewcontrller_ && button)
        superViewcontrller_->reLoadListView(button->tag());
}

void PersonalmationViewController::moreBtnPressed(UIButton *sender)
{
    if (!sender)
        return;
    const int tag = sender->tag();
    // Only the two order-row tags open a list; any other sender is ignored.
    if (tag != kToPayTag && tag != kToConfirmTag)
        return;
    const bool toPay = tag == kToPayTag;
    UserOperateLog::AddUserOperate(kLogCode, toPay ? kToPayEvent : kToConfirmEvent);
    const QString name = toPay ? kToPayScreen : kToConfirmScreen;
    // The screen is made by name. If no screen has that name, the name is logged and nothing
    // opens.
    UIViewController *list = PXScreenFactory::make(name);
    if (!list) {
        PXLOG(QStringLiteral("no screen %1").arg(name));
        return;
    }
    const QSizeF root = SecondCentreStyle::rootScreenSize();
    // The panel is half the root screen's width and its full height.
    list->view()->setFrame(QRectF(0, 0, root.width() / 2, root.height()));
    list->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Paying is not left by a tap beside the panel; the receipt list may be.
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(list, 3, toPay);
}
