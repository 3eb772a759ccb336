#pragma once

#include "Classes/Login/AcccountData.h"

#include <QList>
#include <QString>

// One group of contacts on the other-way retrieval screen: its title, its way ("mobile",
// "email" or "order_tels") and its rows.
class AcccountMode
{
public:
    QString title;
    QString type;
    QList<AcccountData> data;
};
