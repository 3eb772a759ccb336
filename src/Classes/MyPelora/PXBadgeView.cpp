#include "Classes/MyPelora/PXBadgeView.h"

#include "Classes/Main/PXMessageCenter.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

PXBadgeView::PXBadgeView(const QRectF &frame)
    : UIView(frame)
{
    // Registered by token, without an owner: the destructor removes both, so the centre need
    // not watch each badge's destruction (a page makes several badges at once).
    static const QString countName = QString::fromLatin1(kPXUnreadMessageCountNotification);
    static const QString clearName = QString::fromLatin1(kPXClearAllUnreadMessageNotification);
    auto *center = NSNotificationCenter::defaultCenter();
    countObserver_ = center->addObserver(nullptr, countName,
                                         [this](const NSNotification &n) { receiveUnreadMsgCount(n); });
    clearObserver_ = center->addObserver(nullptr, clearName,
                                         [this](const NSNotification &n) { receiveClearUnreadMsg(n); });

    // The badge sits over a button's corner: taps there belong to the button.
    setUserInteractionEnabled(false);
}

PXBadgeView::~PXBadgeView()
{
    auto *center = NSNotificationCenter::defaultCenter();
    center->removeObserver(countObserver_);
    center->removeObserver(clearObserver_);
}

UIImageView *PXBadgeView::badgeView()
{
    if (!badgeView_) {
        const QRectF frame = bounds();
        badgeView_ = new UIImageView(QRectF(0, 0, frame.width(), frame.height()));
        badgeView_->setImage(UIImage::imageNamed(QStringLiteral("kefu_tishi.png")));
        badgeView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        badgeView_->setUserInteractionEnabled(false);
        badgeView_->setAlpha(0);
        addSubview(badgeView_);
    }
    return badgeView_;
}

bool PXBadgeView::isShowingBadge() const
{
    return badgeView_ && badgeView_->alpha() > 0;
}

void PXBadgeView::receiveUnreadMsgCount(const NSNotification &notification)
{
    if (linkURL_.isEmpty())
        return;
    const QVariant object = notification.objectValue();
    if (object.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap counts = object.toMap();
    auto it = counts.constFind(linkURL_);
    if (it == counts.constEnd())
        return;
    // Counts come as numbers or as texts ("3"); a text is read by its numeric prefix.
    const QVariant &count = *it;
    const qint64 value = count.typeId() == QMetaType::QString ? pxIntegerValue(count.toString())
                                                              : count.toLongLong();
    if (value != 0)
        badgeView()->setAlpha(1.0);
    else if (badgeView_)
        badgeView_->setAlpha(0.0);
}

void PXBadgeView::receiveClearUnreadMsg(const NSNotification &notification)
{
    Q_UNUSED(notification);
    if (badgeView_)
        badgeView_->setAlpha(0);
}
