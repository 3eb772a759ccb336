#pragma once

#include "PXEngine/OldService/PXLogService/PXLogModel.h"
#include "PXEngine/OldService/PXService/PXOldService.h"
#include "platform/foundation/PXLockedValue.h"

// Uploads one local log file's text to the mall ("parse_error_log"): a multipart POST to the
// signed envelope whose only form field is "url", holding the text. The answer (and every
// failure) reaches the delegate as a PXLogModel carrying the file name, so the caller knows
// which file the server has accepted.
//
// One service carries one upload: the file name is kept on the service, and an answer names the
// file of the latest upload. PXLogger starts a fresh service for each upload. Requests on the
// main thread; answers are read on the engine's pool.
class PXLogService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    static inline const QString kUploadAction = QStringLiteral("parse_error_log");
    static inline const QString kUploadField = QStringLiteral("url");

    // Sends nothing unless both texts are non-empty.
    void uploadLog(const QString &log, const QString &fileName);

    QString str_fileName() const { return m_fileName.get(); }
    void setStr_fileName(const QString &v) { m_fileName.set(v); }

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override;

private:
    // Written on the main thread, read on the pool when the answer is parsed.
    PXLockedValue<QString> m_fileName;
};
