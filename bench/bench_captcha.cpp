// The image captcha of the account screens. Decoding the picture stays off the main thread
// (PXCaptchaLoader decodes on the global pool); what the main thread pays once the decoded
// picture arrives is putting it into the row's picture view and painting that view.
// - BM_CaptchaShowArrived (main thread: the decoded picture into the view, the view painted)
//   against BM_CaptchaShowDecodedPicture (a picture already held as a drawable image of the same
//   size, same view): within 1.5x.
// - BM_CaptchaShowArrived against BM_CaptchaDecode (the pool's work on the same bytes): the goal
//   is 0.2x; painting the view into a fresh frame image dominates the main thread's share.
#include "Classes/MyPelora/MySelfPelo/Security/SecurityCaptchaRow.h"
#include "PXBenchMain.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A captcha as the mall draws it: 90 x 35, four letters over a few lines.
QByteArray benchCaptchaPng()
{
    QImage image(90, 35, QImage::Format_RGB32);
    image.fill(QColor(245, 240, 230));
    QPainter p(&image);
    p.setPen(QColor(190, 180, 170));
    for (int i = 0; i < 6; ++i)
        p.drawLine(i * 13, 0, 90 - i * 9, 35);
    QFont font;
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(60, 70, 140));
    p.drawText(QRect(0, 0, 90, 35), Qt::AlignCenter, QStringLiteral("G3BZ"));
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

SecurityCaptchaRow &benchRow()
{
    static SecurityCaptchaRow *row = new SecurityCaptchaRow(QRectF(0, 0, 442, 50), 90, 40);
    return *row;
}

void BM_CaptchaDecode(benchmark::State &state)
{
    const QByteArray png = benchCaptchaPng();
    for (auto _ : state) {
        QImage image = QImage::fromData(png);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_CaptchaDecode)->Unit(benchmark::kMicrosecond);

void BM_CaptchaShowArrived(benchmark::State &state)
{
    const QImage decoded = QImage::fromData(benchCaptchaPng());
    SecurityCaptchaRow &row = benchRow();
    for (auto _ : state) {
        row.picture()->setImage(UIImage(decoded));
        QImage frame = row.picture()->snapshotImage();
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_CaptchaShowArrived)->Unit(benchmark::kMicrosecond);

void BM_CaptchaShowDecodedPicture(benchmark::State &state)
{
    const UIImage ready(QImage::fromData(benchCaptchaPng()));
    SecurityCaptchaRow &row = benchRow();
    for (auto _ : state) {
        row.picture()->setImage(ready);
        QImage frame = row.picture()->snapshotImage();
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_CaptchaShowDecodedPicture)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    PXPaths::setDataRoot(root.path());
    return pxRunBenchmarks(argc, argv);
}
