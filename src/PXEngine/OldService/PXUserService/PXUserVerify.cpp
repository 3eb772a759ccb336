/*
 * Shares the base model's field registry instead of declaring its own.
 */
#include "PXEngine/OldService/PXUserService/PXUserVerify.h"

const PXModelFieldRegistry &PXUserVerify::fieldRegistry() const
{
    return PXModel::staticRegistry();
}
