#include "Classes/MyPelora/MySelfPelo/MyScoreViewController.h"

#include "Classes/MyPelora/MySelfPelo/SecondCentreStyle.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/PXMoney.h"

namespace {

constexpr double kScoreRuleWidth = 744;
// A figure above this (100000, in cents) is shown in ten thousands.
constexpr qint64 kScoreWanCents = 10000000;
// The title, the figures and the captions keep their size in the bar: the page is built before
// it takes the content area's width, and a narrower area must not squeeze them away. The bar,
// its line and the rules follow the width.

} // namespace

MyScoreViewController::MyScoreViewController(QObject *parent) : UIViewController(parent) {}

MyScoreViewController::~MyScoreViewController()
{
    if (infoService_)
        infoService_->releaseService();
}

std::optional<QString> MyScoreViewController::wanText(const QString &figure)
{
    // The amount the figure starts with, read as money is read everywhere (decimal, exact).
    qint64 cents = 0;
    if (pxMoneyLeadingCents(figure, &cents, PXMoneyRounding::Truncate) != PXMoneyRead::Amount || cents <= kScoreWanCents)
        return std::nullopt;
    // Hundredths of ten thousands, rounded half up: the fraction below one never reaches the
    // next hundred on its own, so the whole digits decide.
    const qint64 whole = cents / 100;
    const qint64 hundredths = whole / 100 + (whole % 100 >= 50 ? 1 : 0);
    return QStringLiteral("%1.%2万").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

void MyScoreViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    using namespace SecondCentreStyle;
    view()->setBackgroundColor(Qt::white);
    view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    const double width = view()->bounds().width();
    auto *bar = new UIView(QRectF(0, 0, width, 45));
    bar->setBackgroundColor(Qt::white);
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    const QString title = QStringLiteral("我的积分");
    auto *titleLabel = plainLabel(QRectF(20, 10, textSize(title, 16, QSizeF(300, 25)).width(), 25), title, 16, kText);
    bar->addSubview(titleLabel);
    labelnumber_ = plainLabel(QRectF(titleLabel->frame().right() + 10, 10, 150, 25), QString(), 14, kRed);
    bar->addSubview(labelnumber_);
    // Pending points are not shown: the caption and its figure stay hidden and empty.
    const QString pending = QStringLiteral("未到账积分");
    pendingCaption_ = plainLabel(QRectF(280, 10, textSize(pending, 14, QSizeF(300, 25)).width(), 20), pending, 16, kText);
    pendingCaption_->setHidden(true);
    bar->addSubview(pendingCaption_);
    labelon_ = plainLabel(QRectF(pendingCaption_->frame().right() + 10, 10, 200, 25), QString(), 16, kRed);
    labelon_->setHidden(true);
    bar->addSubview(labelon_);
    bar->addSubview(lineView(QRectF(20, 44, width - 40, 1)));
    bar->subviews().last()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    view()->addSubview(bar);
    const QString rules[] = {QStringLiteral("积分有效规则：获得之日起至次年年底"),
                             QStringLiteral("积分发放规则：积分在订单状态变为[交易成功]后第二天发放至账户。")};
    for (int i = 0; i < 2; ++i) {
        auto *rule = plainLabel(QRectF(20, 65 + 30 * i, kScoreRuleWidth, 20), rules[i], 14, kLight);
        rule->setNumberOfLines(0);
        rule->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
        rule->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        view()->addSubview(rule);
    }
}

void MyScoreViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    getData();
}

void MyScoreViewController::getData()
{
    // The newest request wins: an older one still on its way is dropped.
    if (infoService_)
        infoService_->releaseService();
    infoService_ = std::make_shared<PXUserService>(this, &MyScoreViewController::custInfoDidLoad);
    infoService_->getCustInfo();
}

void MyScoreViewController::custInfoDidLoad(const PXModelPtr &model)
{
    auto info = std::dynamic_pointer_cast<PXCustInfo>(model);
    if (!model || model->hasError() || !info) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, kFailText, kToastSeconds);
        return;
    }
    custInfo_ = info;
    const QString points = info->changed_points();
    if (points.isEmpty())
        return;
    labelnumber_->setText(wanText(points).value_or(points));
}
