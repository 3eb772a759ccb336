/*
 * Gives the password-retrieval answer record the base model's field table and adds no fields.
 */
#include "PXEngine/OldService/PXUserService/PXUserFindPassword.h"

const PXModelFieldRegistry &PXUserFindPassword::fieldRegistry() const
{
    return PXModel::staticRegistry();
}
