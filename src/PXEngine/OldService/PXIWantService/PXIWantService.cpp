/*
 * Turns a shopper's text and pictures into one multipart POST. Each picture is JPEG-encoded by a
 * quality loop that can predict sizes from a row sample. The encoded bytes become file parts, and
 * the topic and text become form fields. uploadWithTopicID builds the URL and fields on the
 * calling thread and encodes on the global pool inside an operation of the service queue. It then
 * posts from the main thread, checking the operation's cancellation between pictures and before
 * posting.
 */
#include "PXEngine/OldService/PXIWantService/PXIWantService.h"

#include "platform/foundation/PXDispatch.h"

#include <QBuffer>

#include <cmath>
#include <cstring>

namespace {

const QString kIWantFileKeyFormat = QStringLiteral("image_file[%1]");
const QString kIWantFileName = QStringLiteral("image.jpg");
const QString kIWantContentType = QStringLiteral("image/jpeg");

} // namespace

QByteArray PXIWantService::jpegData(const QImage &image, float quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 0..1 maps to Qt's 0..100 scale, rounded: 0.6 gives 60, 0.216 gives 22 and 0.1296
    // gives 13.
    image.save(&buffer, "JPEG", int(std::lround(double(quality) * 100.0)));
    return bytes;
}

QImage PXIWantService::sampleForPrediction(const QImage &image)
{
    // The product is taken in 64 bits so huge pictures cannot overflow int. Below 2,000,000 pixels
    // no sample is made, and every quality is encoded whole.
    if (qint64(image.width()) * image.height() < kIWantSampleMinPixels)
        return QImage();
    // Bands and sampled bands are both rounded up. For a 2000x1500 picture there are 94 bands, of
    // which 12 are sampled (0, 8, ..., 88), so the sample is 2000x192.
    const int bands = (image.height() + kIWantSampleBandRows - 1) / kIWantSampleBandRows;
    const int sampled = (bands + kIWantSampleStride - 1) / kIWantSampleStride;
    QImage sample(image.width(), sampled * kIWantSampleBandRows, image.format());
    // Keeps the palette for indexed formats; for other formats the table is empty.
    sample.setColorTable(image.colorTable());
    int out = 0;
    for (int band = 0; band < bands; band += kIWantSampleStride)
        for (int row = band * kIWantSampleBandRows; row < (band + 1) * kIWantSampleBandRows; ++row, ++out)
            memcpy(sample.scanLine(out), image.constScanLine(qMin(row, image.height() - 1)), size_t(image.bytesPerLine()));
    return sample;
}

QByteArray PXIWantService::jpegDataForUpload(const QImage &image, const JpegEncoder &encoder)
{
    // Each step multiplies by 0.6 in double: 0.6, 0.36, 0.216, 0.1296, then 0.07776, which is
    // under the floor and ends the loop.
    const auto lower = [](float q) { return float(double(q) * kIWantQualityStep); };
    float quality = kIWantFirstQuality;
    QByteArray data = encoder(image, quality);
    const qsizetype firstSize = data.size();
    // The smallest encoding made so far is returned, even if it is still above the limit.
    QByteArray smallest = data;
    // Sampled only when the first encoding is already too large. The sample stays null for
    // pictures under kIWantSampleMinPixels.
    const QImage sample = data.size() > kIWantMaxPictureBytes ? sampleForPrediction(image) : QImage();
    qsizetype sampleAtFirst = -1;
    while (data.size() > kIWantMaxPictureBytes) {
        const float next = lower(quality);
        if (next < kIWantQualityFloor)
            break;
        quality = next;
        // Passed over only while a lower quality remains to be tried.
        if (!sample.isNull() && lower(quality) >= kIWantQualityFloor) {
            if (sampleAtFirst < 0)
                sampleAtFirst = qMax<qsizetype>(1, encoder(sample, kIWantFirstQuality).size());
            // Scales the first full size by how much the sample shrank. For example, a first size
            // of 6,000,000 with a sample of 600,000 at 0.6 and 400,000 at 0.36 predicts 4,000,000.
            const double predicted = double(firstSize) * double(encoder(sample, quality).size()) / double(sampleAtFirst);
            // 4,000,000 is above 2,252,800, so 0.36 is passed over. Skipping leaves data at its
            // oversize encoding, so the loop goes on to the next quality.
            if (predicted > double(kIWantMaxPictureBytes) * kIWantSkipMargin)
                continue;
        }
        // The last quality above the floor (0.1296) skips the prediction and is always encoded
        // whole.
        data = encoder(image, quality);
        // Only a strictly smaller result replaces the kept one.
        if (data.size() < smallest.size())
            smallest = data;
    }
    return smallest;
}

QString PXIWantService::urlForUpload()
{
    // No extra query parameters are added here; topic and content travel as form fields in the
    // body.
    return assembledUrl(kIWantAction, QString(QLatin1String("")));
}

QVariantMap PXIWantService::formFields(const QString &topicID, const QString &content)
{
    QVariantMap fields;
    // Without a topic id no field is sent, content included. An empty but non-null content is
    // still inserted.
    if (topicID.isNull())
        return fields;
    fields.insert(QStringLiteral("topic_id"), topicID);
    if (!content.isNull())
        fields.insert(QStringLiteral("content"), content);
    return fields;
}

QVariantList PXIWantService::fileParts(const QList<QByteArray> &jpegs)
{
    QVariantList parts;
    // Key names number the pictures from 0 in list order: image_file[0], image_file[1], and so on.
    for (qsizetype i = 0; i < jpegs.size(); ++i)
        parts.append(QVariantMap{{QStringLiteral("fileData"), jpegs.at(i)},
                                 {QStringLiteral("keyName"), kIWantFileKeyFormat.arg(i)},
                                 {QStringLiteral("fileName"), kIWantFileName},
                                 {QStringLiteral("contentType"), kIWantContentType}});
    return parts;
}

void PXIWantService::uploadWithTopicID(const QString &topicID, const QString &content, const QList<QImage> &images)
{
    const QString url = urlForUpload();
    const QVariantMap fields = formFields(topicID, content);
    // The weak pointer keeps the pending work from holding the service alive. weak_from_this needs
    // the service to be owned by a shared_ptr.
    const std::weak_ptr<PXOldService> weak = weak_from_this();
    // With no queue the call returns and nothing is sent.
    if (!serviceQueue())
        return;
    // Encoding a camera picture several times takes long: it runs on the global pool inside an
    // operation of this service's queue, so cancelling the service also drops a post whose
    // pictures are still being encoded. The request goes out from the main thread.
    serviceQueue()->addAsyncOperation([weak, url, fields, images](PXOperationPtr op) {
        dispatch_global_async([weak, url, fields, images, op] {
            QList<QByteArray> jpegs;
            for (const QImage &image : images) {
                // Checked before each picture, so a cancel stops further encoding. What was
                // already encoded is not posted.
                if (op->isCancelled())
                    break;
                jpegs.append(jpegDataForUpload(image));
            }
            // The file parts are built on the pool thread, before the hop to the main thread.
            dispatch_main_async([weak, url, fields, parts = fileParts(jpegs), op] {
                const std::shared_ptr<PXOldService> service = weak.lock();
                // Posts only if the service still exists and the operation was not cancelled in
                // the meantime.
                if (service && !op->isCancelled())
                    service->asynPost(url, fields, parts);
                // Runs whether or not the post was made, so the operation is ended on every path.
                op->finish();
            });
        });
    });
}
