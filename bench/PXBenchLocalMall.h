#pragma once

// For bench programs that measure the app's own process (memory, CPU time): the local mall runs
// in a process of its own, as the app meets it, so its data and threads are not counted; each
// state measured is a child process of its own.

#include "PXBenchMain.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXReachability.h"
#include "support/PXTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

// Starts the built mall-server on an ephemeral port and points the app's settings at it (API
// prefix, network up). The server stops with the returned process; null when it did not start.
// The files it writes (its URL, and its control token beside it) go into the process's temporary
// folder, which goes when the bench ends.
inline std::unique_ptr<QProcess> pxBenchStartLocalMall()
{
    auto server = std::make_unique<QProcess>();
    const QString urlFile = QDir(pxTestProcessFolder()).filePath(QStringLiteral("local-mall.url"));
    QFile::remove(urlFile);
    server->start(QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/mall-server/mall-server"),
                  {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("0"),
                   QStringLiteral("--url-file"), urlFile});
    QFile url(urlFile);
    if (!server->waitForStarted() || !pxRunLoopUntil([&] { return QFileInfo(urlFile).size() > 0; }, 20000)
        || !url.open(QIODevice::ReadOnly))
        return nullptr;
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(QString::fromUtf8(url.readAll()).trimmed(), QStringLiteral("API_PREFIX"));
    // Pictures download only while the stored network state says the network is up.
    defaults->setInteger(2, QStringLiteral("current_net_work_status"));
    PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWiFi);
    url.remove();
    return server;
}

// Children: a bench whose figures need a process of their own per state (one application object
// per process) runs itself again as `<program> --bench-child KIND`.
inline constexpr const char *kPXBenchChildFlag = "--bench-child";

// Runs this program again as the child KIND and gives back the numbers it printed on its
// standard output; empty when it failed or printed something else.
inline QList<double> pxBenchRunChild(const QString &kind, int timeoutMs = 300000)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kPXBenchChildFlag), kind});
    if (!child.waitForFinished(timeoutMs) || child.exitCode() != 0)
        return {};
    QList<double> out;
    for (const QByteArray &field : child.readAllStandardOutput().simplified().split(' ')) {
        bool ok = false;
        const double v = field.toDouble(&ok);
        if (!ok)
            return {};
        out.append(v);
    }
    return out;
}

// The main() of such a bench: the child KIND runs `child(kind)` in an application of its own (its
// result is the exit code, its figures go to standard output); otherwise the benchmarks run.
inline int pxBenchMainWithChildren(int argc, char **argv, const std::function<int(const QString &kind)> &child)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], kPXBenchChildFlag) == 0) {
        int childArgc = 1;
        QApplication app(childArgc, argv);
        pxInitTestProcess();
        const int rc = child(QString::fromLatin1(argv[2]));
        std::fflush(stdout);
        return rc;
    }
    QApplication app(argc, argv);
    return pxRunBenchmarks(argc, argv);
}
