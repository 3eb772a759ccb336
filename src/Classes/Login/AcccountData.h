#pragma once

#include <QString>

// One contact of an account the shopper may have a retrieval code sent to (a phone number or an
// e-mail address), and whether its radio is on.
class AcccountData
{
public:
    bool isSelect = false;
    QString account;
};
