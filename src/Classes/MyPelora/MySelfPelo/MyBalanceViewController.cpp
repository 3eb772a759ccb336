/*
 * Builds the balance page: a white 45-point top bar with the title, a red amount label and an
 * underline, a wrapped note below it, and the guess-you-like child filling the view from kGuessTop
 * down. viewDidLoad lays these out and then calls getData. getData asks a new PXUserService for
 * the customer info. custInfoDidLoad receives that answer and writes the balance into the amount
 * label, or shows a failure toast. The service is held in infoService_ and released when it is
 * replaced and in the destructor.
 */
#include "Classes/MyPelora/MySelfPelo/MyBalanceViewController.h"

#include "Classes/MyPelora/MySelfPelo/MyScoreViewController.h"
#include "Classes/MyPelora/MySelfPelo/SecondCentreStyle.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/PXMoney.h"

namespace {

const QString kBalanceNote = QStringLiteral("当您使用POS机刷卡、邮局汇款等方式产生的退款将返还到您的朗阅帐户中。\n"
                                            "在订单结算时，您可选择使用账户余额。使用余额需设置支付密码。如果您未设置支付密码，\n"
                                            "可到电脑端-我的朗阅-安全中心中去设置。");

} // namespace

MyBalanceViewController::MyBalanceViewController(QObject *parent) : UIViewController(parent) {}

MyBalanceViewController::~MyBalanceViewController()
{
    if (infoService_)
        infoService_->releaseService();
}

void MyBalanceViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    using namespace SecondCentreStyle;
    view()->setBackgroundColor(Qt::white);
    view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    const double width = view()->bounds().width();
    auto *bar = new UIView(QRectF(0, 0, width, 45));
    bar->setBackgroundColor(Qt::white);
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    const QString title = QStringLiteral("账户总余额");
    auto *titleLabel = plainLabel(QRectF(20, 13, textSize(title, 16, QSizeF(300, 25)).width(), 25), title, 16, kText);
    bar->addSubview(titleLabel);
    // Sits 10 points right of the title, whose width is measured from its own text at size 16; it
    // stays empty until the answer arrives.
    labelnumber_ = plainLabel(QRectF(titleLabel->frame().right() + 10, 13, 100, 25), QString(), 16, kRed);
    bar->addSubview(labelnumber_);
    UIView *line = lineView(QRectF(20, 44, width - 40, 1));
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar->addSubview(line);
    view()->addSubview(bar);
    // Starts at y 50, just under the 45-point bar, and is 80 tall, so it ends at 130, where
    // kGuessTop puts the guess-you-like list.
    note_ = plainLabel(QRectF(20, 50, width - 40, 80), kBalanceNote, 14, kLight);
    note_->setNumberOfLines(0);
    note_->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    note_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    view()->addSubview(note_);
    updateguessView();
    getData();
}

void MyBalanceViewController::updateguessView()
{
    // The child is made and added only once; later calls only set its type and frame and add its
    // view again.
    if (!guessylikeContrler_) {
        guessylikeContrler_ = new GuessYouLikeViewController();
        addChildViewController(guessylikeContrler_);
    }
    guessylikeContrler_->setType_likeview(1);
    const QRectF b = view()->bounds();
    // For a 512 x 748 view this gives (1, 130, 511, 618): one point in from the left, down to the
    // bottom.
    guessylikeContrler_->view()->setFrame(QRectF(1, kGuessTop, b.width() - 1, b.height() - kGuessTop));
    guessylikeContrler_->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(guessylikeContrler_->view());
}

void MyBalanceViewController::getData()
{
    // A held service is released before the new one replaces it, so repeated calls keep only one.
    if (infoService_)
        infoService_->releaseService();
    infoService_ = std::make_shared<PXUserService>(this, &MyBalanceViewController::custInfoDidLoad);
    infoService_->getCustInfo();
}

void MyBalanceViewController::custInfoDidLoad(const PXModelPtr &model)
{
    auto info = std::dynamic_pointer_cast<PXCustInfo>(model);
    // A null model, an error, or a model that is not PXCustInfo all end here, leaving the label
    // and custInfo_ as they were.
    if (!model || model->hasError() || !info) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, kFailText, kToastSeconds);
        return;
    }
    custInfo_ = info;
    const QString cash = info->cust_cash();
    // Large balances in ten thousands; any other is the mall's text, read as a price: a balance
    // that is no amount shows the unavailable wording instead of "¥ abc".
    const auto wan = MyScoreViewController::wanText(cash);
    labelnumber_->setText(wan ? QStringLiteral("¥ ") + *wan : pxPriceAsSent(cash, u"¥ "));
}
