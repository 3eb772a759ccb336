// The second personal centre's hot paths.
// - Guess-you-like reveal: one frame (reveal the next five rows when there are more, else
//   reload the table; move the offset one step; render) of a list of 100 recommended products
//   against one of 10: the frame cost must stay within 1.2x, since rows are reused and only
//   the visible ones do work.
// - Failed-feedback store: storing one message into a 500-record store against writing that
//   store's property list alone: within 2x.
#include "Classes/MyPelora/MyFeedback/FaildFeedbackCenter.h"
#include "Classes/MyPelora/MySelfPelo/GuesslistLikeView.h"
#include "PXBenchMain.h"
#include "PXBenchScrollTravel.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

namespace {

std::shared_ptr<Reco> benchReco(int products)
{
    auto reco = std::make_shared<Reco>();
    for (int i = 0; i < products; ++i) {
        auto p = std::make_shared<CommonProduct>();
        p->setPx_id(QString::number(1001 + i));
        p->setName(QStringLiteral("猜您喜欢的商品 %1").arg(i));
        p->setPxprice(QStringLiteral("%1.00").arg(10 + i % 90));
        p->setOriginal_price(QStringLiteral("%1.00").arg(20 + i % 90));
        reco->products.append(p);
    }
    return reco;
}

void BM_GuessRevealFrame(benchmark::State &state)
{
    const int products = int(state.range(0));
    UIScrollView::setManualTicking(true);
    auto window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    auto *list = new GuesslistLikeView(QRectF(180, 200, 770, 548));
    window->addSubview(list);
    list->listReco(benchReco(products));
    UIView::flushPendingPasses();

    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QGraphicsScene *scene = window->graphicsScene();
    // Both lists travel over their first three rows, full in both (nine products), so the
    // visible work per frame is the same and only the list's length differs.
    PXBenchScrollTravel travel(300, 9);
    for (auto _ : state) {
        if (list->page() < list->pageCount())
            list->moreDataDidLoad();
        else
            list->listTableView()->reloadData();
        list->listTableView()->setContentOffset(QPointF(0, travel.next()));
        UIView::flushPendingPasses();
        scene->render(&painter, QRectF(0, 0, 1024, 768), QRectF(0, 0, 1024, 768));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["products"] = products;
    state.counters["rows"] = list->page();
    painter.end();
    delete list;
    window.reset();
}
BENCHMARK(BM_GuessRevealFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

QVariantList benchFeedbackRecords(int n)
{
    QVariantList list;
    for (int i = 0; i < n; ++i)
        list << QVariantMap{{QStringLiteral("msglocalId"), QString::number(i + 1)},
                            {QStringLiteral("content"), QStringLiteral("没有送达的反馈 %1").arg(i)},
                            {QStringLiteral("contentType"), QStringLiteral("1")},
                            {QStringLiteral("date"), QStringLiteral("2026-12-13 10:00:00")},
                            {QStringLiteral("custId"), QStringLiteral("10001")},
                            {QStringLiteral("feedbackId"), QStringLiteral("9001")}};
    return list;
}

QVariantMap benchFeedbackFile(int n)
{
    return QVariantMap{{QStringLiteral("maxMsgId"), QString::number(n)}, {QStringLiteral("feedback"), benchFeedbackRecords(n)}};
}

void BM_FeedbackStoreSaveInto500(benchmark::State &state)
{
    PXPaths::ensureDirectory(PXPaths::documentsDirectory());
    PXPropertyList::writeFile(FaildFeedbackCenter::filePath(), benchFeedbackFile(500));
    FaildFeedbackCenter *store = FaildFeedbackCenter::sharedFaildFeedbackCenter();
    store->loadData();
    for (auto _ : state) {
        auto message = std::make_shared<PXFeedbackMessage>();
        message->content = QStringLiteral("新的反馈");
        message->contentType = QStringLiteral("1");
        message->date = QStringLiteral("2026-12-13 11:00:00");
        store->saveFaildFeedbackMsg(message, QStringLiteral("9001"), QByteArray());
        // Back to 500 records for the next round, outside the timing.
        state.PauseTiming();
        store->loadData();
        PXPropertyList::writeFile(FaildFeedbackCenter::filePath(), benchFeedbackFile(500));
        store->loadData();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FeedbackStoreSaveInto500)->Unit(benchmark::kMicrosecond);

void BM_FeedbackWriteFileAlone(benchmark::State &state)
{
    PXPaths::ensureDirectory(PXPaths::documentsDirectory());
    const QVariantMap file = benchFeedbackFile(501);
    for (auto _ : state)
        benchmark::DoNotOptimize(PXPropertyList::writeFile(FaildFeedbackCenter::filePath(), file));
}
BENCHMARK(BM_FeedbackWriteFileAlone)->Unit(benchmark::kMicrosecond);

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
