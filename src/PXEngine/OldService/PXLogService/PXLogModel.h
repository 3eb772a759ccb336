#pragma once

#include "PXEngine/Model/PXModel.h"

// The answer of an error-log upload ("parse_error_log"): nothing of the server's own, only the
// name of the uploaded log file, copied from the service that sent it.
class PXLogModel : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXLogModel"); }

    const QString &str_fileName() const { return m_str_fileName; }
    void setStr_fileName(const QString &v) { m_str_fileName = v; }

private:
    QString m_str_fileName;
};
