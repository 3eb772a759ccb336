/*
 * Shares the base model's field registry instead of declaring its own.
 */
#include "PXEngine/OldService/PXUserService/PXUserSignup.h"

const PXModelFieldRegistry &PXUserSignup::fieldRegistry() const
{
    return PXModel::staticRegistry();
}
