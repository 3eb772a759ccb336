#pragma once

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QString>

// A small marker that shows whether something is unread behind one in-app link. The message
// centre broadcasts the unread counts per link ("notification unread message count", a
// dictionary link -> count carried as the post's value object); each badge is bound to one link
// and shows its marker while that link's count is not zero. "notification clear all unread
// message" (sign-out) hides every badge.
class PXBadgeView : public UIView
{
    Q_OBJECT
public:
    explicit PXBadgeView(const QRectF &frame = QRectF());
    ~PXBadgeView() override;

    QString linkURL() const { return linkURL_; }
    void setLinkURL(const QString &linkURL) { linkURL_ = linkURL; }

    // The marker picture; alpha 0 while hidden, 1 while shown. Most badges never show: the
    // picture view is made on the first count that shows it (or on this call).
    UIImageView *badgeView();
    bool isShowingBadge() const;

    void receiveUnreadMsgCount(const NSNotification &notification);
    void receiveClearUnreadMsg(const NSNotification &notification);

private:
    NSNotificationCenter::Token countObserver_ = 0;
    NSNotificationCenter::Token clearObserver_ = 0;
    QPointer<UIImageView> badgeView_;
    QString linkURL_;
};
