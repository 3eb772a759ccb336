#include "Classes/Login/PXLoginVC.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

PXLoginVC::PXLoginVC(QObject *parent) : UIViewController(parent)
{
    setTitle(QStringLiteral("登录"));
}

void PXLoginVC::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
    auto *close = new UIButton(QRectF(10, 7, 60, 30));
    close->setTitle(QStringLiteral("取消"));
    close->setTitleColor(QColor(50, 50, 50));
    close->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    close->addTarget(this, [this](UIControl *, UIEvent *) { cancelLogin(); }, UIControlEventTouchUpInside);
    view()->addSubview(close);
}

void PXLoginVC::finishWithResult(bool success)
{
    if (finished_)
        return;
    finished_ = true;
    // Blocks may tear down the card that holds this screen: keep copies and a guard.
    const auto dismiss = dismissBlock_;
    const auto completion = completionBlock_;
    if (dismiss)
        dismiss();
    if (completion)
        completion(success);
}
