/*
 * Builds the balance panel when its view loads. It sets the panel frame, a top bar whose button
 * closes the slide layer, a caption, a large red figure and the currency sign. The figure's text
 * must be handed over through setMoney before the view loads, because it is only read here.
 */
#include "Classes/MyPelora/MySelfPelo/MoneyViewController.h"

#include "Classes/Main/PXSlideLayer.h"
#include "platform/uikit/UINavigationController.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraPanelStyle.h"

namespace {

// Only the sign's x is moved later; y 214 and its size stay.
const QRectF kMoneySignFrame{0, 214, 30, 30};

} // namespace

MoneyViewController::MoneyViewController(QObject *parent) : UIViewController(parent) {}

void MoneyViewController::viewDidLoad()
{
    view()->setFrame(MyPeloraPanelStyle::kPanelFrame);
    MyPeloraPanelStyle::addTopBar(view(), QStringLiteral("余额"))
        ->addTarget(this, [this](UIControl *, UIEvent *) { clickClose(); }, UIControlEventTouchUpInside);
    MyPeloraPanelStyle::addCaption(view(), QStringLiteral("账户余额"));
    moneyLabel_ = new UILabel(kMoneyLabelFrame);
    moneyLabel_->setFont(UIFont::systemFontOfSize(44));
    moneyLabel_->setTextColor(MyPeloraPanelStyle::kRed);
    view()->addSubview(moneyLabel_);
    RMBSymbol_ = new UILabel(kMoneySignFrame);
    RMBSymbol_->setText(QStringLiteral("元"));
    RMBSymbol_->setFont(UIFont::systemFontOfSize(18));
    RMBSymbol_->setTextColor(MyPeloraPanelStyle::kText);
    view()->addSubview(RMBSymbol_);

    // The figure grows with its text and stays centred; the sign follows it.
    moneyLabel_->setText(money_);
    moneyLabel_->sizeToFit();
    // After sizeToFit only x is re-centred and y is kept. In a 600-wide view a 120-wide figure
    // spans x 240 to 360, so the sign starts at 370.
    moneyLabel_->setCenter(QPointF(view()->bounds().width() / 2, moneyLabel_->center().y()));
    QRectF sign = RMBSymbol_->frame();
    sign.moveLeft(moneyLabel_->frame().right() + kSignGap);
    RMBSymbol_->setFrame(sign);
}

void MoneyViewController::clickClose()
{
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}
