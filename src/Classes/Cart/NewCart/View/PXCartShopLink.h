#pragma once

#include "Classes/Main/PXUIUtils.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointF>
#include <QString>

// The link zone of a cart header or shop row: from the title's origin to the view's right
// edge, as high as the title.
inline QRectF cartTitleZone(const UIView *view, const UILabel *title)
{
    const QRectF t = title->frame();
    return QRectF(t.left(), t.top(), view->bounds().width() - t.left(), t.height());
}

// The shop link of the cart's shop headers and shop rows: a touch that ends in the title zone
// opens the shop; the mall's own store (shop 0) has no shop page to open. Returns whether the
// shop was opened.
inline bool cartOpenShopAt(const UIView *view, const UILabel *title, const QPointF &point, qint64 shopId)
{
    if (!view || !title || shopId == 0 || !cartTitleZone(view, title).contains(point))
        return false;
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=%1").arg(shopId));
    return true;
}
