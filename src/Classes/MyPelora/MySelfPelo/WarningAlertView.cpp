#include "Classes/MyPelora/MySelfPelo/WarningAlertView.h"

#include "PXDevLib/PXUILib/UIFactory/UIFactory.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"

#include <array>

namespace {

constexpr double kWarningTitleShare = 4.5;     // the band is 1/4.5 of the card's height
constexpr double kWarningPictureRatio = 2.91;  // picture height = card width / 2.91
const QColor kWarningBand(255, 80, 60, int(0.8 * 255));
const QColor kWarningButtonText(255, 70, 60);
const QColor kWarningLine(224, 224, 224);

QTransform warningScale(double s)
{
    return QTransform::fromScale(s, s);
}

// Key frames of the pop-up at equal steps, each eased in and out.
constexpr std::array<double, 3> kWarningPopupScales{1.2, 0.9, 1.0};

// One key frame; its completion starts the next (each step owns only what it needs, so nothing
// outlives the last frame).
void warningPopupStep(QPointer<UIView> view, double step, size_t i)
{
    if (!view || i >= kWarningPopupScales.size())
        return;
    UIView::animate(step, [view, i] { if (view) view->setTransform(warningScale(kWarningPopupScales[i])); },
                    [view, step, i](bool) { warningPopupStep(view, step, i + 1); });
}

} // namespace

WarningAlertView::WarningAlertView(WarningAlertViewProtocol *delegate)
    : UIView(UIScreen::mainScreen()->bounds()), delegate_(delegate)
{
    createUI();
}

void WarningAlertView::createUI()
{
    const QRectF screen = UIScreen::mainScreen()->bounds();
    auto *mask = new UIView(screen);
    mask->setBackgroundColor(QColor(0, 0, 0, 128));
    addSubview(mask);

    alertView_ = new UIView(QRectF(QPointF(0, 0), kCardSize));
    alertView_->setCenter(screen.center());
    alertView_->setBackgroundColor(Qt::white);
    alertView_->layer()->setCornerRadius(kCardCornerRadius);
    alertView_->setClipsToBounds(true);
    addSubview(alertView_);
    popupAnimation(alertView_, kPopupSeconds);

    const double width = kCardSize.width();
    const double titleHeight = kCardSize.height() / kWarningTitleShare;
    titleView_ = new UIButton(QRectF(0, 0, width, titleHeight));
    titleView_->setBackgroundColor(kWarningBand);
    titleView_->setTitle(QStringLiteral("官方提示"));
    titleView_->setTitleColor(Qt::white);
    titleView_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    titleView_->setImage(UIImage::imageNamed(QStringLiteral("icon_warning.png")));
    titleView_->setUserInteractionEnabled(false);
    alertView_->addSubview(titleView_);

    contentImage_ = new UIImageView(QRectF(0, titleHeight, width, width / kWarningPictureRatio));
    contentImage_->setImage(UIImage::imageNamed(QStringLiteral("image_warning.png")));
    alertView_->addSubview(contentImage_);

    breakline_ = new UIView(QRectF(0, contentImage_->frame().bottom(), width, 0.5));
    breakline_->setBackgroundColor(kWarningLine);
    alertView_->addSubview(breakline_);

    const double top = breakline_->frame().bottom();
    cancelButton_ = new UIButton(QRectF(0, top, width, kCardSize.height() - top));
    cancelButton_->setTitle(QStringLiteral("知道了"));
    cancelButton_->setTitleColor(kWarningButtonText);
    cancelButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    cancelButton_->setBackgroundImage(UIFactory::imageWithColor(PXFunction::colorFromHexString(QStringLiteral("#F0F0F0")),
                                                                QSizeF(1, 1)),
                                      UIControlStateHighlighted);
    cancelButton_->addTarget(this, [this](UIControl *, UIEvent *) { onClicked(); }, UIControlEventTouchUpInside);
    alertView_->addSubview(cancelButton_);
}

void WarningAlertView::popupAnimation(UIView *view, double duration)
{
    view->setTransform(warningScale(0.1));
    warningPopupStep(view, duration / double(kWarningPopupScales.size()), 0);
}

void WarningAlertView::onClicked()
{
    QPointer<WarningAlertView> self(this);
    UIView::animate(kFadeSeconds, [self] { if (self && self->alertView_) self->alertView_->setAlpha(0); },
                    [self](bool) {
                        if (!self)
                            return;
                        if (self->alertView_)
                            self->alertView_->removeFromSuperview();
                        if (self->delegate_)
                            self->delegate_->warningAlertViewAlertBtnClick(self);
                    });
}
