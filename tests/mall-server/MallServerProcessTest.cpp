// The mall-server program as scripts/run starts it: options, the URL file, the control file.

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct Answer {
    int status = 0;
    QByteArray body;
};

// Waits at most 10 s for the reply. The status is 0 when no HTTP answer arrived, and the body is
// read only while the reply is still open. An unfinished reply is aborted before it is released.
Answer fetch(QNetworkAccessManager &nam, const QString &url)
{
    QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(url)));
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished skips the loop, since its finished signal has already gone
    // out before the connection was made.
    if (!reply->isFinished())
        loop.exec();
    Answer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        a.body = reply->readAll();
    if (!reply->isFinished())
        reply->abort();
    reply->deleteLater();
    return a;
}

TEST(MallServerProgram, WritesUrlAndControlFilesAndServes)
{
    // The build folder from the environment, else the one this test program sits in (tests/).
    QString build = qEnvironmentVariable("PX_BUILD_DIR");
    if (build.isEmpty())
        build = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    const QString program = build + QStringLiteral("/tools/mall-server/mall-server");
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "mall-server program not built";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString urlFile = dir.filePath(QStringLiteral("server-url"));

    QProcess process;
    process.setProgram(program);
    // Port 0 lets the program pick a free port. It reports the port in its first stdout line and
    // writes the same URL to the URL file.
    process.setArguments({QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                          QStringLiteral("0"), QStringLiteral("--url-file"), urlFile, QStringLiteral("--quiet")});
    process.start();
    ASSERT_TRUE(process.waitForStarted(10000));
    QByteArray out;
    // Reads stdout in 100 ms waits, at most 100 times (about 10 s), until the first full line has
    // arrived.
    for (int i = 0; i < 100 && !out.contains('\n'); ++i) {
        process.waitForReadyRead(100);
        out += process.readAllStandardOutput();
    }
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^mall-server listening on (http://127\\.0\\.0\\.1:(\\d+)/index\\.php)\n"))
            .match(QString::fromUtf8(out));
    ASSERT_TRUE(m.hasMatch()) << out.toStdString() << process.readAllStandardError().toStdString();
    const QString prefix = m.captured(1);
    // The port the program picked must not start with the digits 82, the rule
    // mallhttp::portAvoided keeps.
    EXPECT_FALSE(m.captured(2).startsWith(QStringLiteral("82")));

    QFile url(urlFile);
    ASSERT_TRUE(url.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(url.readAll()), prefix);
    // The control file is the URL file's path plus ".control". It must hold a 32-digit lower-case
    // hex token and must not be readable by the group or by others.
    QFile control(urlFile + QStringLiteral(".control"));
    ASSERT_TRUE(control.open(QIODevice::ReadOnly));
    const QString token = QString::fromUtf8(control.readAll());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(token).hasMatch()) << token.toStdString();
    EXPECT_EQ(control.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    QNetworkAccessManager nam;
    const QString time = prefix + QStringLiteral("?action=get_timestamp&user_client=ipad&client_version=3.4.5&udid=U");
    EXPECT_TRUE(fetch(nam, time).body.startsWith(R"({"errorCode":0,)"));
    QString base = prefix;
    // Dropping "/index.php" leaves the base URL that the control paths hang off.
    base.chop(int(qstrlen("/index.php")));
    // A wrong token answers 404. The right one arms a 95 fault for get_timestamp; the next
    // get_timestamp gets 95 once, and the one after is normal again.
    EXPECT_EQ(fetch(nam, base + QStringLiteral("/__control/nope/fault?kind=95")).status, 404);
    EXPECT_EQ(fetch(nam, base + QStringLiteral("/__control/") + token + QStringLiteral("/fault?kind=95&action=get_timestamp")).status, 200);
    EXPECT_TRUE(fetch(nam, time).body.startsWith(R"({"errorCode":95,)"));
    EXPECT_TRUE(fetch(nam, time).body.startsWith(R"({"errorCode":0,)"));

    // Asks the program to end, and kills it if it has not exited within 10 s.
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace
