#pragma once

// The answers a hostile or broken mall gives a screen's action, for the runs that check every
// screen ends with something a shopper can act on (a face that retries, or the content), never
// a blank panel.

#include "MallServer.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Answers that must end in a failed load: a dropped connection, 500, an HTML page with 200, a
// cut body, invalid UTF-8 among sound keys, a 20,000-deep list and an amount beyond cents.
// `soundKeys` are members of a sound answer ("\"OrderId\":\"1\"") the forms carry along.
inline QList<MallFault> failingHostileForms(const QString &action, const QByteArray &soundKeys)
{
    const QByteArray deep = "{\"errorCode\":0,\"list\":" + QByteArray(20000, '[') + QByteArray(20000, ']') + "}";
    return {
        MallFault::of(MallFault::Kind::Drop, action, -1),
        MallFault::status(500, action, -1),
        MallFault::answer(action, "<html><body>服务器繁忙</body></html>"),
        MallFault::of(MallFault::Kind::Truncated, action, -1),
        MallFault::answer(action, "{\"errorCode\":0," + soundKeys + ",\"x\":\"\xff\xfe\xc0\"}"),
        MallFault::answer(action, deep),
        MallFault::answer(action, "{\"errorCode\":0," + soundKeys + ",\"payable\":\"99999999999999999999999.99\"}"),
    };
}

// The sound answer bent out of shape: every number as its text, every plain value null. A
// screen may show what it can read of these or fail the load, but never a blank panel.
inline QList<MallFault> bentHostileForms(const QString &action)
{
    return {MallFault::of(MallFault::Kind::NumbersAsText, action, -1), MallFault::of(MallFault::Kind::NullValues, action, -1)};
}

inline std::string hostileFormName(const MallFault &fault)
{
    return std::to_string(int(fault.kind)) + " " + fault.custom.body.left(60).toStdString();
}
