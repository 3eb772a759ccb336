/*
 * Models the multi-item wishlist-add answer; it declares no field, so its registry equals the base
 * one, and its description returns the class name.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The answer of "add_wishlist_multi".
class AddWishlistMultiResult : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("AddWishlistMultiResult"); }
    QString description() override { return QStringLiteral("AddWishlistMultiResult"); }
};
