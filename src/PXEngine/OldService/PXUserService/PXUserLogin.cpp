#include "PXEngine/OldService/PXUserService/PXUserLogin.h"

const PXModelFieldRegistry &PXUserLogin::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        // Filled by the user service's user-record rule, not by the JSON-to-model filler.
        r.add("userInfo", PXModelField{});
        return r;
    }();
    return registry;
}
