#include "Classes/MyPelora/PXPadAboutView.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

PXPadAboutView::PXPadAboutView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(QColor(245, 245, 245));
    auto *title = new UILabel(QRectF(40, 60, 500, 40));
    title->setFont(UIFont::boldSystemFontOfSize(24));
    title->setTextColor(QColor(50, 50, 50));
    title->setText(QStringLiteral("关于朗阅"));
    addSubview(title);

    auto *version = new UILabel(QRectF(40, 120, 600, 30));
    version->setFont(UIFont::systemFontOfSize(16));
    version->setTextColor(QColor(90, 90, 90));
    addSubview(version);
    versionLabel_ = version;

    auto *update = new UILabel(QRectF(40, 160, 600, 200));
    update->setFont(UIFont::systemFontOfSize(15));
    update->setTextColor(QColor(90, 90, 90));
    update->setNumberOfLines(0);
    addSubview(update);
    updateLabel_ = update;
    refreshTexts();
}

void PXPadAboutView::refreshTexts()
{
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    const QString current = defaults->stringForKey(QStringLiteral("client_version"));
    const QString newest = defaults->stringForKey(QStringLiteral("new_client_version"));
    const QString message = defaults->stringForKey(QStringLiteral("update_message"));
    if (versionLabel_) {
        QString text = QStringLiteral("当前版本 %1").arg(current);
        if (!newest.isEmpty())
            text += QStringLiteral("    最新版本 %1").arg(newest);
        versionLabel_->setText(text);
    }
    if (updateLabel_)
        updateLabel_->setText(message);
}

void PXPadAboutView::showAboutView()
{
    refreshTexts();
    setAlpha(0);
    QPointer<PXPadAboutView> self(this);
    UIView::animate(0.25, [self] {
        if (self)
            self->setAlpha(1);
    });
}

void PXPadAboutView::closeAboutView()
{
    QPointer<PXPadAboutView> self(this);
    UIView::animate(0.25, [self] {
        if (self)
            self->setAlpha(0);
    }, [self](bool) {
        if (self && self->superview())
            self->superview()->removeFromSuperview();
    });
}
