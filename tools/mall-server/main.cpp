// mall-server: the local mall server as a program, for the demo run and out-of-process tests.
//   mall-server --host 127.0.0.1 --port 0 --data DIR --url-file FILE --settings FILE --clock SECS
// Prints "mall-server listening on <api prefix>", writes the API prefix into FILE and the
// control token into FILE.control (readable by the owner only).

#include "MallServer.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.setPermissions(permissions);
    f.write(bytes);
    return f.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // Pictures are drawn with text, which needs a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mall-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local mall server with sample data"));
    parser.addHelpOption();
    QCommandLineOption hostOption(QStringLiteral("host"), QStringLiteral("Address to listen on."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port (0: any free port)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Sample catalogue folder."),
                                  QStringLiteral("dir"));
    QCommandLineOption urlFileOption(QStringLiteral("url-file"),
                                     QStringLiteral("File to write the API prefix into."), QStringLiteral("file"));
    QCommandLineOption settingsOption(QStringLiteral("settings"),
                                      QStringLiteral("Settings file with the signature salts."), QStringLiteral("file"));
    QCommandLineOption clockOption(QStringLiteral("clock"),
                                   QStringLiteral("Fixed server clock, seconds since 1970."), QStringLiteral("seconds"));
    QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Do not log requests."));
    parser.addOptions({hostOption, portOption, dataOption, urlFileOption, settingsOption, clockOption, quietOption});
    parser.process(app);

    const QHostAddress host(parser.value(hostOption));
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (host.isNull() || !portOk || port > 65535) {
        std::fprintf(stderr, "mall-server: bad --host or --port\n");
        return 2;
    }

    MallServer server(parser.value(dataOption));
    server.setLogRequests(!parser.isSet(quietOption));
    if (parser.isSet(settingsOption))
        server.setSettingsFile(parser.value(settingsOption));
    if (parser.isSet(clockOption)) {
        bool ok = false;
        const qint64 seconds = parser.value(clockOption).toLongLong(&ok);
        if (!ok) {
            std::fprintf(stderr, "mall-server: bad --clock\n");
            return 2;
        }
        server.setFixedClock(seconds);
    }
    if (!server.start(host, quint16(port))) {
        std::fprintf(stderr, "mall-server: %s\n", qPrintable(server.errorString()));
        return 1;
    }

    if (parser.isSet(urlFileOption)) {
        const QString urlFile = parser.value(urlFileOption);
        // The token first: whoever sees the URL file may expect the control file beside it.
        if (!writeFile(urlFile + QStringLiteral(".control"), server.controlToken().toUtf8(),
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            || !writeFile(urlFile, server.apiPrefix().toUtf8(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                              | QFileDevice::ReadOther)) {
            std::fprintf(stderr, "mall-server: cannot write %s\n", qPrintable(urlFile));
            return 1;
        }
    }
    std::printf("mall-server listening on %s\n", qPrintable(server.apiPrefix()));
    std::fflush(stdout);
    return app.exec();
}
