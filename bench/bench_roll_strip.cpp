// The rolling strip scrolling circularly with pages dropped off screen: one step and its painted
// frame with 300 pictures must cost at most 1.2x the same with 10. Compare BM_RollStrip/300 with
// BM_RollStrip/10.

#include "PXBenchMain.h"
#include "PXDevLib/PXUILib/PXImagePageScrollView/PXImagePageScrollView.h"
#include "PXDevLib/PXUILib/PXRollScrollView/PXRollScrollView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <QApplication>

namespace {

// Ten small pictures in the documents folder; longer lists repeat them.
QStringList rollStripSources(int count)
{
    static QStringList files;
    if (files.isEmpty()) {
        QList<UIImage> images;
        for (int i = 0; i < 10; ++i)
            images << UIImage::imageWithColor(QColor::fromHsv(i * 36, 160, 230), QSizeF(130, 52));
        files = PXImagePageScrollView::writeTempImages(images, QStringLiteral("png"));
    }
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << files[i % files.size()];
    return out;
}

void BM_RollStrip(benchmark::State &state)
{
    auto window = pxui::makeWindow();
    const QVariantMap params{{"page_w", 260}, {"page_h", 104}, {"blank", 12}, {"pos_off_x", 10}, {"pos_off_y", 10}};
    auto *strip = new PXRollScrollView(QRectF(20, 20, 280, 700), params);
    strip->setCircleEnabled(true);
    strip->setIngoreMemory(false);
    window->addSubview(strip);
    strip->refreshPagesForImageURLs(rollStripSources(int(state.range(0))), 0);
    pxui::settle();
    for (auto _ : state) {
        strip->scrollToNextPageWithAnimated(false, true);
        QImage frame = window->snapshotImage();
        benchmark::DoNotOptimize(frame);
    }
    state.counters["slots"] = double(strip->slotCount());
}

} // namespace

BENCHMARK(BM_RollStrip)->Arg(10)->Arg(300)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pxInitTestProcess();
    PXTestEnvironment env;
    return pxRunBenchmarks(argc, argv);
}
