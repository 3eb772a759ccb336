/*
 * Lists the time-stamp answer's text fields on top of the base field table and renders the model
 * as debug text, with the region rows one per indented line.
 */
#include "PXEngine/OldService/PXTimestampService/PXTimestamp.h"

namespace {
QString described(const QString &text)
{
    return text.isNull() ? QStringLiteral("(null)") : text;
}
} // namespace

const PXModelFieldRegistry &PXTimestamp::fieldRegistry() const
{
    // The table is built once, on the first call, and then shared by every instance.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXTimestamp, version);
        PX_REG_TEXT(r, PXTimestamp, updateMsg);
        PX_REG_TEXT(r, PXTimestamp, updateUrl);
        PX_REG_TEXT(r, PXTimestamp, timestamp);
        PX_REG_TEXT(r, PXTimestamp, category_check);
        // A list field: named in the table, filled by the service's own parser.
        r.add("address_result", PXModelField{});
        PX_REG_TEXT(r, PXTimestamp, permanent_id);
        return r;
    }();
    return registry;
}

QString PXTimestamp::description()
{
    // An error answer is shown with the base model's text instead.
    if (hasError())
        return PXModel::description();
    QString rows;
    // "(null)" means no list was parsed; an empty list prints "(" and ")" on two lines, and two
    // rows A and B print "(\n    A,\n    B\n)".
    if (!m_hasAddressResult) {
        rows = QStringLiteral("(null)");
    } else {
        rows = QStringLiteral("(");
        for (qsizetype i = 0; i < m_address_result.size(); ++i) {
            rows += (i ? QStringLiteral(",\n    ") : QStringLiteral("\n    ")) + m_address_result.at(i)->description();
        }
        rows += QStringLiteral("\n)");
    }
    return QStringLiteral("<<<PXTimestamp: version:%1 timestamp: %2 updateMsg: %3>>>\n地址簿更新:%4")
        .arg(described(version()), described(timestamp()), described(updateMsg()), rows);
}
