/*
 * Models the gift-add answer with no fields of its own: its registry adds nothing to the base one,
 * and its description is a fixed label.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The answer of "add_gift_cart".
class AddGiftResult : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("AddGiftResult"); }
    QString description() override { return QStringLiteral("Add gift result"); }
};
