#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"

#include "Classes/Favourable/FavWebViewController.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "platform/uikit/UINavigationController.h"
#include "Classes/MyPelora/MyOrderList/OrderListViewController.h"
#include "Classes/MyPelora/MySelfPelo/MoneyViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloLeftCell.h"
#include "Classes/MyPelora/MySelfPelo/ScoreViewController.h"
#include "Classes/MyPelora/MyWishlist/MyWishViewController.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXWebImage/UIButton+PXWebImageEngine.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/OldService/PXUserService/PXMypeloraInfo.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"

namespace {

struct MyPeloraRowInfo {
    const char *title;
    const char *childClass;
    const char *logText;
};

// Row -> title, child screen, usage-log text (row 6 logs "收获地址", not its title).
const MyPeloraRowInfo kMyPeloraRows[] = {
    {"我的订单", "OrderListViewController", "tab=我的订单"},
    {"我的收藏", "MyWishViewController", "tab=我的收藏"},
    {"我的礼券", "GiftCardViewController", "tab=我的礼券"},
    {"我的礼品卡", "MyPrCardViewController", "tab=我的礼品卡"},
    {"我的优惠", "FavWebViewController", "tab=我的优惠"},
    {"安全中心", "SecurityViewController", "tab=安全中心"},
    {"收货地址", "PXAddressListVC", "tab=收获地址"},
};

// Header layout of the left column (one rectangle table).
const QRectF kMyPeloraColumnFrame{0, 0, 182, 748};
const QRectF kMyPeloraAvatarFrame{56, 26, 70, 70};
const QRectF kMyPeloraNameFrame{8, 104, 166, 22};
const QRectF kMyPeloraLevelFrame{8, 128, 166, 18};
const QRectF kMyPeloraMoneyFrame{0, 160, 91, 26};
const QRectF kMyPeloraMoneyCaptionFrame{0, 186, 91, 18};
const QRectF kMyPeloraScoreFrame{91, 160, 91, 26};
const QRectF kMyPeloraScoreCaptionFrame{91, 186, 91, 18};
const QRectF kMyPeloraFigureDividerFrame{90.5, 164, 1, 36};
const QRectF kMyPeloraSettingsFrame{52, 220, 78, 28};
// Over the name, level and figures while they could not be loaded.
const QRectF kMyPeloraFiguresRetryFrame{0, 102, 182, 104};
const QString kMyPeloraFiguresFailedText = QStringLiteral("信息加载失败\n点击重试");
const QRectF kMyPeloraHeaderLineFrame{0, 271.5, 182, 0.5};

const QColor kMyPeloraColumnColor(250, 250, 250);
const QColor kMyPeloraNameColor(50, 50, 50);
const QColor kMyPeloraGrey(150, 150, 150);
const QColor kMyPeloraRed(255, 70, 60);
const QColor kMyPeloraSettingsBorder(100, 100, 100);
const QColor kMyPeloraLine(230, 230, 230);

const QString kMyPeloraDeepWish = QStringLiteral("1");
const QString kMyPeloraDeepCoupon = QStringLiteral("coupon");
const QString kMyPeloraDeepPoints = QStringLiteral("cpoints://");
const QString kMyPeloraDeepBenefits = QStringLiteral("cms://page_id=-2000");

UILabel *myPeloraLabel(UIView *parent, const QRectF &frame, double fontSize, const QColor &color)
{
    auto *label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(NSTextAlignment::Center);
    parent->addSubview(label);
    return label;
}

// A tappable figure: its label and caption with a clear button over both.
UILabel *myPeloraFigure(UIView *parent, const QRectF &figure, const QRectF &caption, const QString &name,
                        QObject *target, std::function<void()> action)
{
    // Empty until the header answer gives the figure: a "0.0" would read as the shopper's own.
    UILabel *label = myPeloraLabel(parent, figure, 17, kMyPeloraRed);
    myPeloraLabel(parent, caption, 12, kMyPeloraGrey)->setText(name);
    auto *button = new UIButton(figure.united(caption));
    button->addTarget(target, [action](UIControl *, UIEvent *) { action(); }, UIControlEventTouchUpInside);
    parent->addSubview(button);
    return label;
}

} // namespace

MyPeloraViewController::MyPeloraViewController(QObject *parent) : UIViewController(parent) {}

MyPeloraViewController::~MyPeloraViewController()
{
    if (userService_)
        userService_->releaseService();
}

const QStringList &MyPeloraViewController::menuTitles()
{
    static const QStringList titles = [] {
        QStringList out;
        for (const auto &row : kMyPeloraRows)
            out.append(QString::fromUtf8(row.title));
        return out;
    }();
    return titles;
}

QString MyPeloraViewController::childClassName(int row)
{
    return row >= 0 && row < RowCount ? QString::fromLatin1(kMyPeloraRows[row].childClass) : QString();
}

QString MyPeloraViewController::rowLogText(int row)
{
    return row >= 0 && row < RowCount ? QString::fromUtf8(kMyPeloraRows[row].logText) : QString();
}

std::optional<QString> MyPeloraViewController::levelText(const QString &viptype)
{
    static const QHash<QString, QString> levels{{QStringLiteral("0"), QStringLiteral("普通会员")},
                                                {QStringLiteral("1"), QStringLiteral("金卡会员")},
                                                {QStringLiteral("2"), QStringLiteral("钻石会员")},
                                                {QStringLiteral("3"), QStringLiteral("银卡会员")}};
    const auto it = levels.constFind(viptype);
    return it == levels.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

QString MyPeloraViewController::figureText(const QString &decimal)
{
    // Whole cents first (cut, not rounded): the tenths then round on the hundredths digit alone,
    // half away from zero, so 0.049 stays 0.0 and 0.05 is 0.1.
    qint64 cents = 0;
    if (pxMoneyLeadingCents(decimal, &cents, PXMoneyRounding::Truncate) != PXMoneyRead::Amount)
        return QString();
    const quint64 size = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    const quint64 tenths = size / 10 + (size % 10 >= 5 ? 1 : 0);
    const QString sign = cents < 0 && tenths != 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10);
}

void MyPeloraViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
    // Holds the loading state in the content area until the first child is in place.
    contentLoading_ = new UIView(kChildFrame);
    view()->addSubview(contentLoading_);
    buildHeader();
    leftTableView_ = new UITableView(kMenuFrame);
    leftTableView_->setBackgroundColor(kMyPeloraColumnColor);
    leftTableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    leftTableView_->layer()->setShadowColor(QColor(Qt::lightGray));
    leftTableView_->setDataSource(this);
    leftTableView_->setDelegate(this);
    view()->addSubview(leftTableView_);
    settingsButton_->layer()->setBorderColor(kMyPeloraSettingsBorder);

    dataArray_ = menuTitles();
    leftTableView_->reloadData();
    userService_ = std::make_shared<PXUserService>(this, &MyPeloraViewController::myPeloInfoDidLoad);
    showWarningOncePerVersion();
}

void MyPeloraViewController::buildHeader()
{
    auto *column = new UIView(kMyPeloraColumnFrame);
    column->setBackgroundColor(kMyPeloraColumnColor);
    view()->addSubview(column);

    avatarButton_ = new UIButton(kMyPeloraAvatarFrame);
    avatarButton_->setImage(UIImage::imageNamed(QStringLiteral("default_header")));
    avatarButton_->layer()->setCornerRadius(kMyPeloraAvatarFrame.width() / 2);
    avatarButton_->setClipsToBounds(true);
    // The avatar only shows the picture: it has no action of its own.
    column->addSubview(avatarButton_);
    userName_ = myPeloraLabel(column, kMyPeloraNameFrame, 16, kMyPeloraNameColor);
    userLevel_ = myPeloraLabel(column, kMyPeloraLevelFrame, 12, kMyPeloraRed);

    moneyLabel_ = myPeloraFigure(column, kMyPeloraMoneyFrame, kMyPeloraMoneyCaptionFrame, QStringLiteral("余额"), this,
                                 [this] { clickMoney(); });
    scoreLabel_ = myPeloraFigure(column, kMyPeloraScoreFrame, kMyPeloraScoreCaptionFrame, QStringLiteral("积分"), this,
                                 [this] { clickScore(); });
    auto *divider = new UIView(kMyPeloraFigureDividerFrame);
    divider->setBackgroundColor(kMyPeloraLine);
    column->addSubview(divider);

    settingsButton_ = new UIButton(kMyPeloraSettingsFrame);
    settingsButton_->setTitle(QStringLiteral("设置"));
    settingsButton_->setTitleColor(kMyPeloraSettingsBorder);
    settingsButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    settingsButton_->layer()->setBorderWidth(1);
    settingsButton_->layer()->setCornerRadius(4);
    settingsButton_->addTarget(this, [this](UIControl *, UIEvent *) { clickSetup(); }, UIControlEventTouchUpInside);
    column->addSubview(settingsButton_);
    auto *line = new UIView(kMyPeloraHeaderLineFrame);
    line->setBackgroundColor(kMyPeloraLine);
    column->addSubview(line);

    figuresRetry_ = new UIButton(kMyPeloraFiguresRetryFrame);
    figuresRetry_->setBackgroundColor(kMyPeloraColumnColor);
    figuresRetry_->setTitle(kMyPeloraFiguresFailedText);
    figuresRetry_->setTitleColor(kMyPeloraGrey);
    figuresRetry_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    figuresRetry_->titleLabel()->setNumberOfLines(2);
    figuresRetry_->addTarget(this, [this](UIControl *, UIEvent *) { getMypeloraInfo(); }, UIControlEventTouchUpInside);
    figuresRetry_->setHidden(true);
    column->addSubview(figuresRetry_);
    figuresSpinner_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    figuresSpinner_->setCenter(kMyPeloraFiguresRetryFrame.center());
    figuresSpinner_->setHidesWhenStopped(true);
    column->addSubview(figuresSpinner_);
}

void MyPeloraViewController::showWarningOncePerVersion()
{
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    const QString version = defaults->stringForKey(QStringLiteral("client_version"));
    const QVariant shown = defaults->objectForKey(kWarningShownKey);
    if (shown.isValid() && shown.toString() == version)
        return;
    defaults->setObject(version, kWarningShownKey);
    dispatch_after(kWarningDelayMs, this, [this] {
        auto *notice = new WarningAlertView(this);
        // The notice covers the whole screen wherever the container sits on it.
        if (UIView *screen = view()->window())
            notice->setFrame(view()->convertRectFromView(screen->bounds(), screen));
        view()->addSubview(notice);
    });
    defaults->synchronize();
}

void MyPeloraViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // A return to the personal centre starts on the orders list once the header has answered,
    // unless the shopper picks a row first.
    freshChildOnAnswer_ = true;
    if (!childScreen_)
        PXLoadingView::showFromView(contentLoading_);
    getMypeloraInfo();
}

void MyPeloraViewController::getMypeloraInfo()
{
    if (!userService_)
        return;
    figuresRetry_->setHidden(true);
    figuresSpinner_->startAnimating();
    userService_->getMypeloraInfo();
}

void MyPeloraViewController::myPeloInfoDidLoad(const PXModelPtr &model)
{
    // The mall no longer knows the session: the shopper is signed out and asked to sign in
    // again (once, whichever answer of this screen tells first), not shown a failure.
    figuresSpinner_->stopAnimating();
    if (PXUIUtils::isSignInRequired(model)) {
        PXUIUtils::signInAgain(ToolBarActionMyPelora);
        return;
    }
    const auto info = std::dynamic_pointer_cast<PXMypeloraInfo>(model);
    // Without the figures the menu and the chosen screen still show. A header never filled says
    // why and asks again on a tap (or at the next appearance); a filled one keeps its texts, and
    // its balance and points stay tappable, whatever a later answer brings.
    const bool loaded = model && !model->hasError() && info;
    if (loaded)
        fillHeader(*info);
    figuresRetry_->setHidden(loaded || headerFilled_);
    // Only a good answer to an appearance brings the orders list back (and applies a waiting
    // deep link); a failed one, or the answer to a retry tap (or to the root screen's request),
    // keeps the screen the shopper is on. A first opening shows the orders list either way.
    const bool firstChild = !childScreen_;
    const bool freshOrders = firstChild || (loaded && freshChildOnAnswer_);
    freshChildOnAnswer_ = false;
    if (freshOrders)
        showChild(makeChild(OrdersRow));
    if (loaded)
        applyDeepLink(freshOrders);
    else if (firstChild)
        selectMenuRow(OrdersRow);
}

void MyPeloraViewController::fillHeader(const PXMypeloraInfo &info)
{
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    avatarButton_->setImage(UIImage::imageNamed(QStringLiteral("default_header")));
    if (user->hasUploadHead())
        // The uploaded avatar's file: the picture gives way while it loads (unless cached).
        setImageWithUrl(avatarButton_, user->getHeadImgUrlStr(), UIControlStateNormal, this, false);
    else
        // The account's own picture replaces the default one; an account without one (an empty
        // address) shows none.
        setImageWithUrlString(avatarButton_, user->loginType() == QLatin1String("1") ? user->thirdFaceURLString() : info.face_url(),
                              UIControlStateNormal, this, false);
    userName_->setText(info.nickname());
    if (!user->loginType().isNull())
        userName_->setText(user->nickName());
    if (const auto level = levelText(info.viptype()))
        userLevel_->setText(*level);
    moneyLabel_->setText(figureText(info.cust_cash()));
    scoreLabel_->setText(figureText(info.changed_points()));
    headerFilled_ = true;
}

void MyPeloraViewController::consumeDeepLink()
{
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(QString(QLatin1String("")), kDeepLinkKey);
    defaults->synchronize();
}

void MyPeloraViewController::applyDeepLink(bool freshOrders)
{
    const QString key = NSUserDefaults::standardUserDefaults()->stringForKey(kDeepLinkKey);
    if (key == kMyPeloraDeepWish) {
        selectMenuRow(WishRow);
        consumeDeepLink();
        showChild(makeChild(WishRow));
    } else if (key == kMyPeloraDeepCoupon) {
        selectMenuRow(CouponRow);
        consumeDeepLink();
        UIViewController *child = makeChild(CouponRow);
        UserOperateLog::AddUserOperate(kLogCode, kLogEvent, rowLogText(CouponRow));
        showChild(child);
    } else if (key == kMyPeloraDeepPoints) {
        clickScore();
        consumeDeepLink();
    } else if (key == kMyPeloraDeepBenefits) {
        selectMenuRow(BenefitsRow);
        consumeDeepLink();
        chooseRow(BenefitsRow);
    } else if (freshOrders) {
        selectMenuRow(OrdersRow);
    }
}

void MyPeloraViewController::selectMenuRow(int row)
{
    leftTableView_->selectRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), false, UITableViewScrollPosition::None);
}

UIViewController *MyPeloraViewController::makeChild(int row)
{
    switch (row) {
    case OrdersRow: return new OrderListViewController();
    case WishRow: return new MyWishViewController();
    case BenefitsRow: return new FavWebViewController();
    default: return PXScreenFactory::make(childClassName(row));
    }
}

void MyPeloraViewController::chooseRow(int row)
{
    UIViewController *child = makeChild(row);
    UserOperateLog::AddUserOperate(kLogCode, kLogEvent, rowLogText(row));
    // The shopper's choice stands: a header answer still out does not take it back.
    if (child)
        freshChildOnAnswer_ = false;
    showChild(child);
}

void MyPeloraViewController::showChild(UIViewController *child)
{
    if (!child)
        return;
    PXLoadingView::closeFromView(contentLoading_);
    if (childScreen_) {
        childScreen_->view()->removeFromSuperview();
        childScreen_->removeFromParentViewController();
        childScreen_->deleteLater();
    }
    // The child keeps its place whatever size the container's view has.
    child->view()->setAutoresizingMask(UIViewAutoresizingNone);
    child->view()->setFrame(kChildFrame);
    addChildViewController(child);
    view()->insertSubviewBelow(child->view(), leftTableView_);
    childScreen_ = child;
}

int MyPeloraViewController::tableViewNumberOfRowsInSection(UITableView *, int)
{
    return int(dataArray_.size());
}

double MyPeloraViewController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return MyPeloLeftCell::kRowHeight;
}

UITableViewCell *MyPeloraViewController::tableViewCellForRowAtIndexPath(UITableView *tableView,
                                                                      const NSIndexPath &indexPath)
{
    auto *cell = qobject_cast<MyPeloLeftCell *>(tableView->dequeueReusableCellWithIdentifier(MyPeloLeftCell::kReuseIdentifier));
    if (!cell)
        cell = new MyPeloLeftCell();
    cell->bindString(dataArray_.value(indexPath.row));
    return cell;
}

void MyPeloraViewController::tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    chooseRow(indexPath.row);
}

void MyPeloraViewController::clickMoney()
{
    auto *panel = new MoneyViewController();
    panel->setMoney(moneyLabel_->text());
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(panel, 3);
    UserOperateLog::AddUserOperate(kLogCode, kLogEvent, QStringLiteral("tab=余额"));
}

void MyPeloraViewController::clickScore()
{
    auto *panel = new ScoreViewController();
    panel->setScore(scoreLabel_->text());
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(panel, 3);
    UserOperateLog::AddUserOperate(kLogCode, kLogEvent, QStringLiteral("tab=积分"));
}

void MyPeloraViewController::clickSetup()
{
    // Made by name, so the container does not depend on the panel's class.
    if (UIViewController *setup = PXScreenFactory::make(QStringLiteral("SetupTableViewController"))) {
        setup->view()->setFrame(QRectF(0, 0, 512, 748));
        PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(setup, 3);
    }
    UserOperateLog::AddUserOperate(kLogCode, kLogEvent, QStringLiteral("tab=设置"));
}

void MyPeloraViewController::warningAlertViewAlertBtnClick(WarningAlertView *view)
{
    view->removeFromSuperview();
}
