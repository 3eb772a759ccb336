/*
 * Registers the three text fields of the customer-balance answer and renders them as one debug
 * line.
 */
#include "PXEngine/OldService/PXUserService/PXCustInfo.h"

const PXModelFieldRegistry &PXCustInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXCustInfo, changed_points);
        PX_REG_TEXT(r, PXCustInfo, cust_cash);
        PX_REG_TEXT(r, PXCustInfo, cust_id);
        return r;
    }();
    return registry;
}

QString PXCustInfo::description()
{
    // A null field prints "(null)" and an empty one prints nothing; the output order differs from
    // the table's order.
    const auto shown = [](const QString &v) { return v.isNull() ? QStringLiteral("(null)") : v; };
    return QStringLiteral("changed_points:%1, cust_id:%2, cust_cash:%3")
        .arg(shown(changed_points()), shown(cust_id()), shown(cust_cash()));
}
