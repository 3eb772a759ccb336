/*
 * Registers the text keys of PXADList and the "isbook" key, which is read into a bool through
 * pxBoolValue and whose text side always gives an empty QString.
 */
#include "PXEngine/OldService/PXAdsService/PXADList.h"

const PXModelFieldRegistry &PXADList::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXADList, ad_style);
        PX_REG_TEXT(r, PXADList, logUrl);
        r.add("isbook", {[](PXModel &m, const QString &v) { static_cast<PXADList &>(m).setIsbook(pxBoolValue(v)); },
                         [](const PXModel &) { return QString(); }, nullptr});
        return r;
    }();
    return registry;
}
