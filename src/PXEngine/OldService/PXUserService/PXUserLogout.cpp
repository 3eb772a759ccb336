/*
 * Gives the sign-out answer record the base model's field table and adds no fields.
 */
#include "PXEngine/OldService/PXUserService/PXUserLogout.h"

const PXModelFieldRegistry &PXUserLogout::fieldRegistry() const
{
    return PXModel::staticRegistry();
}
