#pragma once

// The answers a hostile or broken mall gives a product-list action (keyword results, category
// lists, filter facets): each must end in a failed load that the shopper can retry, never in
// "no products found" or a blank grid.

#include "src/Classes/Main/HostileForms.h"

#include <QList>
#include <QString>

// The shared failing forms (the amount beyond cents left out: no list reads an amount), the
// mall's unreadable bodies, a server refusal, and the list itself in a wrong shape.
inline QList<MallFault> listFailingForms(const QString &action, const QByteArray &listKey)
{
    QList<MallFault> forms = failingHostileForms(action, "\"" + listKey + "\":[]");
    forms.removeLast();
    for (MallFault::Kind kind : {MallFault::Kind::NonJson, MallFault::Kind::EmptyBody, MallFault::Kind::ArrayRoot,
                                 MallFault::Kind::NumberRoot})
        forms.append(MallFault::of(kind, action, -1));
    MallFault refused = MallFault::of(MallFault::Kind::ErrorCode, action, -1);
    refused.errorCode = 500;
    refused.errorMsg = QStringLiteral("服务器忙");
    forms.append(refused);
    forms.append(MallFault::answer(action, "{\"errorCode\":0,\"" + listKey + "\":{\"0\":{\"product_id\":\"1001\"}}}"));
    forms.append(MallFault::answer(action, "{\"errorCode\":0,\"" + listKey + "\":\"none\"}"));
    return forms;
}
