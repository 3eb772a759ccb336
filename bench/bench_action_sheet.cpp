// Opening the action sheet: the snapshot of the screen, its blurred copy and the sheet laid out
// and drawn, must cost at most 3x blurring one 1024 x 768 picture. Compare BM_OpenActionSheet
// with BM_BlurScreenPicture.

#include "PXBenchMain.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIImage+ImageEffects.h"
#include "PXDevLib/PXUILib/PXActionSheet/PXActionSheet.h"
#include "PXDevLib/PXUILib/PXActionSheet/PXEffectView.h"
#include "platform/uikit/UILabel.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <QApplication>
#include <QPainter>

namespace {

// A screen with something on it: rows of labels over coloured bands.
std::unique_ptr<UIWindow> actionSheetScreen()
{
    // The screen is built outside the timed loop; only the sheet's cost is measured against it.
    auto window = pxui::makeWindow();
    // Twenty-four bands of 32 points each, 24 × 32 = 768, fill the window's height exactly.
    for (int i = 0; i < 24; ++i) {
        auto *band = new UIView(QRectF(0, i * 32, 1024, 32));
        // The hue steps 29 degrees per band and wraps at 360, so neighbouring bands differ: band
        // 13 gets 377 mod 360 = 17.
        band->setBackgroundColor(QColor::fromHsv((i * 29) % 360, 90, 240));
        auto *label = new UILabel(QRectF(20, 6, 600, 20));
        label->setText(QStringLiteral("第%1行 青花瓷茶具六件套 ￥268.00").arg(i));
        band->addSubview(label);
        window->addSubview(band);
    }
    // Runs the building's pending work now, so none of it lands in the first timed iteration.
    pxui::settle();
    return window;
}

void BM_BlurScreenPicture(benchmark::State &state)
{
    // The reference picture has the window's size, 1024 x 768; the text keeps it from being one
    // flat colour.
    QImage picture(1024, 768, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(200, 120, 80));
    QPainter(&picture).drawText(QRectF(0, 0, 1024, 768), QStringLiteral("青花瓷"));
    for (auto _ : state) {
        // Uses the effect view's own radius and saturation constants, with a white tint at 0.3
        // alpha.
        QImage blurred = applyBlurWithRadius(picture, PXEffectView::kBlurRadius, QColor::fromRgbF(1, 1, 1, 0.3),
                                             PXEffectView::kSaturation);
        benchmark::DoNotOptimize(blurred);
    }
}

void BM_OpenActionSheet(benchmark::State &state)
{
    auto window = actionSheetScreen();
    for (auto _ : state) {
        PXActionSheet *sheet = PXActionSheet::callWithTitle(
            QStringLiteral("分享到"), nullptr, {{QStringLiteral("微博"), [] {}}, {QStringLiteral("微信"), [] {}}});
        // Draws the sheet inside the timed part, together with the snapshot after it.
        sheet->displayIfNeeded();
        QImage frame = window->snapshotImage();
        benchmark::DoNotOptimize(frame);
        // Teardown is untimed; removing the shared effect view as well lets each iteration open on
        // the same bare screen.
        state.PauseTiming();
        sheet->removeFromSuperview();
        delete sheet;
        PXEffectView::sharedView()->removeFromSuperview();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_BlurScreenPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenActionSheet)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pxInitTestProcess();
    // The environment stays alive until every selected benchmark has run.
    PXTestEnvironment env;
    return pxRunBenchmarks(argc, argv);
}
