#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QImage>
#include <QList>

#include <functional>

// Posts a shopper's contribution to a topic ("iwant_add_original"): a text and any number of
// pictures, as one multipart POST (form fields "topic_id" and "content", one JPEG file part
// "image_file[i]" per picture). The answer is an empty PXModel whose error fields tell success
// or failure. Nothing in the application calls it.
//
// Pictures are encoded on the service's queue (off the main thread): each as JPEG at quality
// 0.6, re-encoded at 0.6 times the last quality while it is larger than kIWantMaxPictureBytes,
// never below kIWantQualityFloor; the smallest encoding made is sent. The pixel size never
// changes. On a large picture a quality that is clearly still too large is passed over without
// encoding the whole picture: a sample of its rows, encoded at 0.6 and at that quality, tells
// how much the size would shrink. Create with std::make_shared; call on the main thread; the
// answer arrives there.
class PXIWantService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    static inline const QString kIWantAction = QStringLiteral("iwant_add_original");
    // The largest picture part the mall takes.
    static constexpr qsizetype kIWantMaxPictureBytes = 2048000;
    static constexpr float kIWantFirstQuality = 0.6f;
    static constexpr double kIWantQualityStep = 0.6;
    // Below this quality a JPEG is no longer worth showing: the loop stops (at most four
    // encodings: 0.6, 0.36, 0.216, 0.1296) and sends the smallest one it made.
    static constexpr float kIWantQualityFloor = 0.1f;

    // Pictures of at least this many pixels are sampled before a lower quality is encoded whole.
    static constexpr qint64 kIWantSampleMinPixels = 2000000;
    // The sample: one band of kIWantSampleBandRows rows out of every kIWantSampleStride bands.
    static constexpr int kIWantSampleBandRows = 16;
    static constexpr int kIWantSampleStride = 8;
    // A quality is passed over when its predicted size is above this many times the limit.
    static constexpr double kIWantSkipMargin = 1.1;

    // Encodes a picture as JPEG at a quality in 0..1.
    using JpegEncoder = std::function<QByteArray(const QImage &, float quality)>;
    static QByteArray jpegData(const QImage &image, float quality);
    // The bytes of one picture part (the quality loop above).
    static QByteArray jpegDataForUpload(const QImage &image, const JpegEncoder &encoder = &PXIWantService::jpegData);
    // The rows of the picture the size prediction encodes (a null image for small pictures).
    static QImage sampleForPrediction(const QImage &image);

    // Builds and sends the request. Without a topic id no form field is sent; without content
    // only "topic_id". No pictures: a multipart request with the form fields only.
    void uploadWithTopicID(const QString &topicID, const QString &content, const QList<QImage> &images);

    QString urlForUpload();
    static QVariantMap formFields(const QString &topicID, const QString &content);
    // The file parts ("fileData", "keyName", "fileName", "contentType") of the encoded pictures.
    static QVariantList fileParts(const QList<QByteArray> &jpegs);
};

using PXIWantServicePtr = std::shared_ptr<PXIWantService>;
