#pragma once

#include "PXEngine/OldService/PXUserLogService/PXUserLogService.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

// The upload road of the usage log, as the application runs it at launch and on every return
// to the foreground: when the log holds events, a new upload replaces a running one; a good
// answer removes exactly the bytes that were sent, so events logged while the upload was under
// way stay for the next one. A failed upload leaves the file as it was.
class PXUserLogUploader : public QObject
{
public:
    explicit PXUserLogUploader(QObject *parent = nullptr);
    ~PXUserLogUploader() override;

    // Starts an upload when the log file has bytes; false when there was nothing to send.
    bool uploadUserLog();
    bool isUploading() const { return static_cast<bool>(m_service); }
    // Called on the main thread after each answer (true: the sent events were removed).
    void setFinished(std::function<void(bool)> finished) { m_finished = std::move(finished); }

private:
    void didUpload(const PXModelPtr &model);

    std::shared_ptr<PXUserLogService> m_service;
    QByteArray m_sent;
    std::function<void(bool)> m_finished;
};
