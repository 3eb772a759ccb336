// Delivering a finished service of the newer service layer: from handing it to the service
// centre to its subscriber's selector having run on the main thread, while the centre's
// registry holds 10 or 1,000 completions of other types beside the one that matches.
// Goal: the 1,000 case within 1.5 times the 10 case (compare BM_DeliverAmongOthers/1000 with
// /10).

#include "PXBenchMain.h"
#include "PXEngine/Service/PXService.h"
#include "PXEngine/Service/PXServiceCenter.h"
#include "support/PXTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>

#include <memory>
#include <vector>

class ServiceBenchTarget : public QObject
{
    Q_OBJECT
public:
    int heard = 0;
public slots:
    void done(PXServicePtr) { ++heard; }
};

namespace {

const QString kServiceBenchType = QStringLiteral("PXBenchWork.done:");

struct ServiceBenchWorld {
    std::unique_ptr<ServiceBenchTarget> receiver;
    std::vector<std::unique_ptr<ServiceBenchTarget>> others;

    explicit ServiceBenchWorld(int otherCount)
    {
        PXServiceCenter *centre = PXServiceCenter::defaultCenter();
        for (int i = 0; i < otherCount; ++i) {
            others.push_back(std::make_unique<ServiceBenchTarget>());
            PXService::addResponder(others.back().get(), QStringLiteral("done:"),
                                    QStringLiteral("PXBenchOther.kind%1:").arg(i));
        }
        receiver = std::make_unique<ServiceBenchTarget>();
        PXService::addResponder(receiver.get(), QStringLiteral("done:"), kServiceBenchType);
        pxRunLoopUntil([&] {
            return centre->existComplectionForServiceWithType(kServiceBenchType, receiver.get(), QStringLiteral("done:"));
        }, 30000);
    }
    ~ServiceBenchWorld()
    {
        others.clear();
        receiver.reset();
        pxRunLoopUntil([] { return PXServiceCenter::defaultCenter()->completionsArray().isEmpty(); }, 30000);
    }
};

void BM_DeliverAmongOthers(benchmark::State &state)
{
    ServiceBenchWorld world(int(state.range(0)));
    const auto service = std::make_shared<PXService>(kServiceBenchType, QVariantMap());
    PXServiceCenter *centre = PXServiceCenter::defaultCenter();
    for (auto _ : state) {
        const int before = world.receiver->heard;
        centre->responseForService(service);
        while (world.receiver->heard == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    state.counters["registered"] = double(centre->completionsArray().size());
}
BENCHMARK(BM_DeliverAmongOthers)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PXTestEnvironment env;
    return pxRunBenchmarks(argc, argv);
}

#include "bench_service_center.moc"
