#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

// Answer of a usage-log upload ("parse_client_log"); nothing of its own.
class PXUserLogResult : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXUserLogResult"); }
};

// Answer of a push-token registration; nothing of its own.
class SentTokenResult : public PXModel
{
public:
    QString className() const override { return QStringLiteral("SentTokenResult"); }
};

// Sends the usage log (kind 0) and the push-token URL the push registration prepares (kind 1).
class PXUserLogService : public PXOldService
{
public:
    enum Kind { LogUpload = 0, PushToken = 1 };

    using PXOldService::PXOldService;

    // Kind 0: POSTs the log file's bytes ("log_data=<lines>") to the signed "parse_client_log"
    // envelope as a form body. The lines are percent-encoded as the form's value, so '&', '='
    // and '%' inside logged texts reach the server as they were written.
    void postData(const QByteArray &data);
    // Kind 1: GETs the prepared URL.
    void sentTokenTo(const QString &url);

    // The form body postData sends for the log file's bytes.
    static QByteArray formBody(const QByteArray &logFileData);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override;
};
