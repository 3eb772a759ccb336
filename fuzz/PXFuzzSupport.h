#pragma once

// Start-up shared by the fuzz targets: a QApplication on the offscreen platform, a fresh app-data
// root in memory-backed temporary storage, the in-memory keychain, and an API prefix on a closed
// local port, so that nothing a target reaches can touch the user's folders or another host.
// Each target calls pxFuzzStart() first in LLVMFuzzerTestOneInput (it runs once).

#include "PXEngine/OldService/PXService/PXOldService.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXKeychain.h"
#include "platform/foundation/PXPaths.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <boost/json.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>

inline void pxFuzzStart()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir root(base + QStringLiteral("/px-fuzz-XXXXXX"));
    PXPaths::setDataRoot(root.filePath(QStringLiteral("data")));
    PXKeychain::setBackend(PXKeychain::makeInMemoryBackend());
    NSUserDefaults::standardUserDefaults()->setObject(QStringLiteral("http://127.0.0.1:9/index.php"),
                                                      QStringLiteral("API_PREFIX"));
}

inline QByteArray pxFuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Reads the bytes as an answer the way the engine does (an object gets "originalURL"; an array
// goes to the array reader) and hands it to the service's reader of every kind in `kinds`.
template <class Service>
void pxFuzzAnswer(const uint8_t *data, size_t size, std::initializer_list<int> kinds)
{
    pxFuzzStart();
    boost::system::error_code ec;
    boost::json::value root =
        boost::json::parse(boost::json::string_view(reinterpret_cast<const char *>(data), size), ec);
    if (ec)
        return;
    static const auto service = std::make_shared<Service>(nullptr, PXServiceAction());
    if (root.is_object()) {
        root.get_object()["originalURL"] = "http://127.0.0.1:9/index.php?action=fuzz";
        const PXJson answer = PXJson::fromValue(std::move(root));
        for (int kind : kinds)
            service->assembledModel(answer, kind);
    } else if (root.is_array()) {
        const PXJson answer = PXJson::fromValue(std::move(root));
        for (int kind : kinds)
            service->assembledArrayModel(answer, kind);
    }
}
