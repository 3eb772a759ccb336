#include "Classes/MyPelora/PXPadAboutView.h"

#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/HYHelper/HYHelper.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXSettings.h"
#include "Classes/MyPelora/PXAppStorePage.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

#include <algorithm>
#include <optional>

namespace {

const QRectF kAboutHeaderFrame{0, 0, PXPadAboutView::kSheetWidth, 323};
const QRectF kAboutVersionFrame{PXPadAboutView::kLeft, 360, 300, 25};
constexpr double kAboutTextWidth = 500;
constexpr double kAboutTextMaxHeight = 1000;
const QColor kAboutDark{50, 50, 50};
const QColor kAboutMid{100, 100, 100};
const QColor kAboutLight{150, 150, 150};

QString aboutPreference(const char *key)
{
    return NSUserDefaults::standardUserDefaults()->stringForKey(QString::fromLatin1(key));
}

// A dotted version as one number; nullopt with fewer than three parts.
std::optional<qint64> aboutVersionNumber(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (version.isNull() || parts.size() < 3)
        return std::nullopt;
    return qint64(pxIntValue(parts[0])) * 10000 + qint64(pxIntValue(parts[1])) * 100 + pxIntValue(parts[2]);
}

double aboutTextHeight(const QString &text, double fontSize)
{
    return std::min(kAboutTextMaxHeight, HYHelper::textHeight(text, kAboutTextWidth, UIFont::systemFontOfSize(fontSize)));
}

} // namespace

PXPadAboutView::PXPadAboutView(const QRectF &frame) : UIView(frame)
{
    backView_ = new UIView(QRectF(0, 0, 1024, 1024));
    backView_->setBackgroundColor(Qt::black);
    backView_->setAlpha(0);
    backView_->addGestureRecognizer(new UITapGestureRecognizer(this, [this](UIGestureRecognizer *) { closeAboutView(); }));
    addSubview(backView_);

    scrollview_ = new UIScrollView(QRectF(0, 0, 0, frame.height()));
    scrollview_->setBackgroundColor(Qt::white);
    scrollview_->setClipsToBounds(true);
    addSubview(scrollview_);

    auto *header = new UIImageView(UIImage::imageNamed(QStringLiteral("about_header")));
    header->setFrame(kAboutHeaderFrame);
    header->setBackgroundColor(Qt::transparent);
    scrollview_->addSubview(header);
    versionLabel_ = addLabel(kAboutVersionFrame, QStringLiteral("朗阅网IPAD版 V%1").arg(aboutPreference("client_version")), 22, kAboutDark);

    updateContentView(updateview(kAboutVersionFrame.bottom()));
    auto *swipe = new UISwipeGestureRecognizer(this, [this](UIGestureRecognizer *) { closeAboutView(); });
    swipe->setDirection(UISwipeGestureRecognizerDirectionLeft);
    scrollview_->addGestureRecognizer(swipe);
}

UILabel *PXPadAboutView::addLabel(const QRectF &frame, const QString &text, double fontSize, const QColor &color)
{
    auto *label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setText(text);
    scrollview_->addSubview(label);
    return label;
}

bool PXPadAboutView::checkNewClientVersion(const QString &clientVersion, const QString &newClientVersion)
{
    const auto running = aboutVersionNumber(clientVersion);
    const auto newest = aboutVersionNumber(newClientVersion);
    return running && newest && *newest > *running;
}

bool PXPadAboutView::checkNewClientVersion() const
{
    return checkNewClientVersion(aboutPreference("client_version"), aboutPreference("new_client_version"));
}

double PXPadAboutView::updateview(double y)
{
    const bool newer = checkNewClientVersion();
    PXUIUtils::setNeedUpdate(newer);
    if (!newer) {
        upToDateLabel_ = addLabel(QRectF(kLeft, y + 20, 300, 25), kUpToDateText, 16, kAboutMid);
        return y + 70;
    }
    const QString message = aboutPreference("update_message");
    messageLabel_ = addLabel(QRectF(kLeft, y + 10, kAboutTextWidth, aboutTextHeight(message, 14)), message, 14, kAboutMid);
    messageLabel_->setNumberOfLines(0);

    upgradeButton_ = buttonWithColor(QColor(255, 70, 60), QColor(217, 217, 217));
    upgradeButton_->setFrame(QRectF(kLeft, messageLabel_->frame().bottom() + 30, kAboutTextWidth, 40));
    upgradeButton_->layer()->setCornerRadius(3);
    upgradeButton_->layer()->setMasksToBounds(true);
    upgradeButton_->setTitle(QStringLiteral("我要升级到V%1").arg(aboutPreference("new_client_version")));
    upgradeButton_->setTitleColor(Qt::white);
    upgradeButton_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    upgradeButton_->addTarget(this, [this](UIControl *, UIEvent *) { upgrade(); }, UIControlEventTouchUpInside);
    scrollview_->addSubview(upgradeButton_);
    return upgradeButton_->frame().bottom();
}

void PXPadAboutView::updateContentView(double y)
{
    UILabel *caption = addLabel(QRectF(kLeft, y + 25, kAboutTextWidth, 20), QStringLiteral("咨询热线电话："), 14, kAboutMid);
    hotlineLabel_ = addLabel(QRectF(kLeft, caption->frame().bottom() + 10, kAboutTextWidth, 20),
                             PXSettings::text(QStringLiteral("cs_hotline")), 16, kAboutDark);
    const QString service = QStringList{
        QStringLiteral("周一至周日，朗阅客服24小时为您服务！"),
        QStringLiteral("收信地址：") + PXSettings::text(QStringLiteral("cs_postal_address")),
        QStringLiteral("邮编：") + PXSettings::text(QStringLiteral("cs_postal_code")) + QStringLiteral("（此地址不接收汇款）"),
        QStringLiteral("收信人：朗阅网发票组（收）")}.join(QStringLiteral("\r\n\r\n"));
    serviceLabel_ = addLabel(QRectF(kLeft, hotlineLabel_->frame().bottom() + 20, kAboutTextWidth, aboutTextHeight(service, 12)),
                             service, 12, kAboutLight);
    serviceLabel_->setNumberOfLines(0);
    scrollview_->setContentSize(QSizeF(kSheetWidth, serviceLabel_->frame().bottom() + 40));
}

void PXPadAboutView::upgrade()
{
    UserOperateLog::AddUserOperate(kUpgradeLogCode, kUpgradeLogEvent);
    pxOpenAppStorePage();
}

void PXPadAboutView::showAboutView()
{
    open_ = true;
    QPointer<PXPadAboutView> self(this);
    const double height = bounds().height();
    UIView::animate(kShowSeconds, [self, height] {
        if (!self)
            return;
        self->backView_->setAlpha(kDimAlpha);
        self->scrollview_->setFrame(QRectF(0, 0, kSheetWidth, height));
    });
}

void PXPadAboutView::closeAboutView()
{
    if (!open_)
        return;
    open_ = false;
    QPointer<PXPadAboutView> self(this);
    const double height = bounds().height();
    UIView::animate(kCloseSeconds, [self, height] {
        if (!self)
            return;
        self->backView_->setAlpha(0);
        self->scrollview_->setFrame(QRectF(0, 0, 0, height));
    }, [self](bool) {
        // A panel opened again meanwhile stays.
        if (self && !self->open_ && self->superview())
            self->superview()->removeFromSuperview();
    });
}
