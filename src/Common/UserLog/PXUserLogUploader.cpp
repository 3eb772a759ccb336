/*
 * Each upload reads the log, keeps the exact bytes in m_sent and posts them. When the answer
 * arrives, didUpload trims only those bytes on success, drops the service and reports the result
 * through m_finished.
 */
#include "Common/UserLog/PXUserLogUploader.h"

#include "Common/UserLog/UserOperateLog.h"
#include "platform/foundation/PXLog.h"

PXUserLogUploader::PXUserLogUploader(QObject *parent)
    : QObject(parent)
{
}

PXUserLogUploader::~PXUserLogUploader()
{
    if (m_service)
        m_service->releaseService();
}

bool PXUserLogUploader::uploadUserLog()
{
    const QByteArray data = UserOperateLog::getUserLogData();
    if (data.isEmpty())
        return false;
    PXLOG(QStringLiteral("upload the usage log (%1 bytes)").arg(data.size()));
    if (m_service) {
        m_service->releaseService();
        m_service.reset();
    }
    m_sent = data;
    m_service = std::make_shared<PXUserLogService>(this, &PXUserLogUploader::didUpload);
    m_service->postData(data);
    return true;
}

void PXUserLogUploader::didUpload(const PXModelPtr &model)
{
    const bool ok = model && !model->hasError();
    if (ok)
        UserOperateLog::clearUploadedData(m_sent);
    // The snapshot is dropped whether or not the upload succeeded; a failure leaves the file
    // untouched.
    m_sent.clear();
    m_service.reset();
    if (m_finished)
        m_finished(ok);
}
