/*
 * Models the cart-delete answer with no fields of its own; the registry adds nothing, and the
 * description is a fixed label.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The answer of "delete_cart".
class DelGiftResult : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("DelGiftResult"); }
    QString description() override { return QStringLiteral("Del gift result"); }
};
