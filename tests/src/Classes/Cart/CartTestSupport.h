#pragma once

// A cart test world: the engine's test world on the system clock, talking to a local mall
// server, and builders of cart answers.

#include "MallServer.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXReachability.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QUrlQuery>

#include <memory>

class CartTest : public MallEngineTest
{
protected:
    void TearDown() override
    {
        // Let queued changes finish against this server before it goes.
        pxRunLoopUntil([] { return false; }, 50);
        MallEngineTest::TearDown();
    }

    // Waits until the server has seen `count` requests of the action.
    bool waitForRequests(const char *action, int count, int timeoutMs = 8000)
    {
        return pxRunLoopUntil([&] { return server->requestCount(QString::fromLatin1(action)) >= count; }, timeoutMs);
    }
    QString lastParam(const char *action, const char *key)
    {
        const auto r = server->lastRequest(QString::fromLatin1(action));
        return r ? r->param(QString::fromLatin1(key)) : QStringLiteral("<none>");
    }
};

// One cart line of a "cart_list_product" answer: checked and checkable unless `extra` says
// otherwise.
inline QByteArray cartLineJson(const char *itemId, const char *shopId, const char *date, const char *extra = "")
{
    const QByteArray more(extra);
    QByteArray text = QByteArray("{\"cart_product_item_id\":\"") + itemId + "\",\"product_id\":\"p" + itemId +
                      "\",\"shop_id\":\"" + shopId + "\",\"shop_name\":\"shop " + shopId +
                      "\",\"product_count\":\"1\",\"add_cart_date\":\"" + date + "\"";
    if (!more.contains("\"is_checked\""))
        text += ",\"is_checked\":\"1\"";
    if (!more.contains("\"allow_check\""))
        text += ",\"allow_check\":\"1\"";
    if (!more.isEmpty())
        text += "," + more;
    return text + "}";
}

inline PXJson cartAnswer(const QList<QByteArray> &lines, const char *extra = "")
{
    QByteArray text = "{\"errorCode\":0,\"price\":{\"total\":\"12.30\"},\"products\":[";
    for (qsizetype i = 0; i < lines.size(); ++i)
        text += (i ? "," : "") + lines.at(i);
    text += QByteArray("]") + (extra[0] ? "," : "") + extra + "}";
    return PXJson::parse(text);
}
