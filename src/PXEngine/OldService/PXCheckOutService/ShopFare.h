#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QStringList>

#include <optional>

// The freight text of one shop to one region ("list_shop_fare"): the lines to show, absent
// when the answer has no "word_arr" list.
class ShopFare : public PXModel
{
public:
    QString className() const override { return QStringLiteral("ShopFare"); }
    std::optional<QStringList> word_arr;
};
