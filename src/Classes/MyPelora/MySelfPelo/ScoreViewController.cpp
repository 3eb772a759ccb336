/*
 * Builds the points panel when its view loads: the panel frame, a top bar whose button closes the
 * slide layer, a caption, and a large red centred label showing score_. The label reads score_
 * only once, at load, so setScore must be called before the view loads for the figure to appear.
 */
#include "Classes/MyPelora/MySelfPelo/ScoreViewController.h"

#include "Classes/Main/PXSlideLayer.h"
#include "platform/uikit/UINavigationController.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraPanelStyle.h"

ScoreViewController::ScoreViewController(QObject *parent) : UIViewController(parent) {}

void ScoreViewController::viewDidLoad()
{
    view()->setFrame(MyPeloraPanelStyle::kPanelFrame);
    MyPeloraPanelStyle::addTopBar(view(), QStringLiteral("积分"))
        ->addTarget(this, [this](UIControl *, UIEvent *) { clickClose(); }, UIControlEventTouchUpInside);
    MyPeloraPanelStyle::addCaption(view(), QStringLiteral("可用积分"));
    scoreLabel_ = new UILabel(kScoreLabelFrame);
    scoreLabel_->setFont(UIFont::systemFontOfSize(44));
    scoreLabel_->setTextColor(MyPeloraPanelStyle::kRed);
    scoreLabel_->setTextAlignment(NSTextAlignment::Center);
    scoreLabel_->setText(score_);
    view()->addSubview(scoreLabel_);
}

void ScoreViewController::clickClose()
{
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}
