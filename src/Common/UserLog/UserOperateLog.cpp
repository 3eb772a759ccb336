#include "Common/UserLog/UserOperateLog.h"

#include "Classes/Login/PXUserInfo.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"
#include "platform/uikit/UIScreen.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <mutex>
#include <utility>

namespace {

const QByteArray kOperateLogFieldPrefix = QByteArrayLiteral("log_data=");

// Appends and clears read and rewrite the whole file; one lock keeps them from interleaving.
QMutex &fileMutex()
{
    static QMutex m;
    return m;
}

// A field's text inside its brackets: line breaks would split the event over two lines, so
// they become spaces. Null texts print empty.
QString field(const QString &text)
{
    if (text.isEmpty())
        return QString();
    QString out = text;
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

QString oneDecimal(double v)
{
    return QString::number(v, 'f', 1);
}

QByteArray readFile(const QString &path, bool *exists)
{
    QFile f(path);
    *exists = f.exists();
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Lines added but not yet in the file, in order, with the file they go to. A synced write of
// the file costs the disk's flush time (10 ms and more on a busy disk), so the main thread only
// hands lines over; one pool task at a time writes them.
struct UserOperateLogPending {
    QMutex mutex;
    QString path;
    QByteArray lines;
    bool writerQueued = false;
};

UserOperateLogPending &userOperateLogPending()
{
    static UserOperateLogPending pending;
    return pending;
}

// Appends the waiting lines to their file. The caller holds fileMutex().
void userOperateLogWritePending()
{
    UserOperateLogPending &pending = userOperateLogPending();
    QString path;
    QByteArray lines;
    {
        QMutexLocker lock(&pending.mutex);
        path = pending.path;
        lines = std::exchange(pending.lines, QByteArray());
        pending.writerQueued = false;
    }
    if (lines.isEmpty())
        return;
    // The documents folder is made when a line is queued; if it is gone by now, the data folder
    // these events belonged to was removed meanwhile, and writing would only bring back a folder
    // nobody reads any more.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return;
    bool exists = false;
    QByteArray text = readFile(path, &exists);
    if (text.isEmpty())
        text = kOperateLogFieldPrefix;
    text += lines;
    // A failed write loses these events only; the previous file stays whole.
    pxWriteFileAtomically(path, text);
}

void userOperateLogFlush()
{
    QMutexLocker lock(&fileMutex());
    userOperateLogWritePending();
}

// Queues `line` for `path`: lines for another file (a new data folder) first write the ones
// still waiting for the old one. The last lines are written when the application object goes.
void userOperateLogQueue(const QString &path, const QByteArray &line)
{
    static std::once_flag atExit;
    std::call_once(atExit, [] {
        if (QCoreApplication::instance())
            qAddPostRoutine(userOperateLogFlush);
    });
    UserOperateLogPending &pending = userOperateLogPending();
    QMutexLocker lock(&pending.mutex);
    if (!pending.lines.isEmpty() && pending.path != path) {
        lock.unlock();
        userOperateLogFlush();
        lock.relock();
    }
    pending.path = path;
    pending.lines += line;
    if (!QCoreApplication::instance()) {
        // No application object to see the last lines written: write them now.
        lock.unlock();
        userOperateLogFlush();
        return;
    }
    if (pending.writerQueued)
        return;
    pending.writerQueued = true;
    dispatch_global_async(userOperateLogFlush);
}

} // namespace

QString UserOperateLog::logFilePath()
{
    return PXPaths::documentsDirectory() + QStringLiteral("/log.data");
}

QString UserOperateLog::formatLine(int code, int eventNum, const QString &special, float duration,
                                   const QString &addition, const QString &others)
{
    QString custId;
    if (PXUserInfo *user = PXUserInfo::sharedUserInfo()) {
        custId = user->custId();
    }
    if (custId.isEmpty())
        custId = QStringLiteral("0");

    // 24-hour clock: the readers of these lines sort and bucket events by time of day.
    const QString time = PXClock::now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString event = eventNum == -1 ? QString() : QString::number(eventNum);

    const double scale = UIScreen::mainScreen()->scale();
    const UIDevice *device = UIDevice::currentDevice();
    const QString deviceText = QStringLiteral("%1,%2,%3,%4")
                                   .arg(device->systemVersion(), device->model(), oneDecimal(scale * 320.0),
                                        oneDecimal(scale * 588.0));

    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    const QStringList fields = {
        time,
        field(Utilities::pxUniqueIdentifier()),
        field(custId),
        QString::number(code),
        event,
        QStringLiteral("ipad"),
        field(defaults->stringForKey(QStringLiteral("client_version"))),
        deviceText,
        field(special),
        oneDecimal(double(duration)),
        field(defaults->stringForKey(QStringLiteral("client_union"))),
        field(addition),
        field(others),
    };
    QString line;
    for (const QString &f : fields)
        line += QLatin1Char('[') + f + QLatin1Char(']');
    line += QLatin1Char('\n');
    return line;
}

void UserOperateLog::addUserOperate(int code, int eventNum, const QString &special, float duration,
                                    const QString &withAddition, const QString &withOthers)
{
    const QString line = formatLine(code, eventNum, special, duration, withAddition, withOthers);
    PXLOG(QStringLiteral("埋点信息：%1").arg(line));

    userOperateLogQueue(logFilePath(), line.toUtf8());
}

void UserOperateLog::AddUserOperate(int code, int eventnum)
{
    addUserOperate(code, eventnum, QString(), 0, QString(), QString());
}

void UserOperateLog::AddUserOperate(int code, int eventnum, const QString &withPageID, const QString &withAddition)
{
    addUserOperate(code, eventnum, withPageID, 0, withAddition, QString());
}

void UserOperateLog::AddUserOperate(int code, int eventnum, const QString &withPageID, const QString &withAddition,
                                    const QString &withOthers)
{
    addUserOperate(code, eventnum, withPageID, 0, withAddition, withOthers);
}

void UserOperateLog::AddUserOperate(int code, int eventnum, const QString &withOthers)
{
    addUserOperate(code, eventnum, QString(), 0, QString(), withOthers);
}

QByteArray UserOperateLog::getUserLogData()
{
    QMutexLocker lock(&fileMutex());
    userOperateLogWritePending();
    bool exists = false;
    QByteArray data = readFile(logFilePath(), &exists);
    if (!exists)
        return QByteArray();
    if (data.isNull())
        data = QByteArray("");  // an existing empty file is data of length 0, not "no file"
    return data;
}

QString UserOperateLog::GetLogData()
{
    const QByteArray data = getUserLogData();
    if (data.isNull())
        return QString();
    return QString::fromUtf8(data);
}

void UserOperateLog::ClearData()
{
    QMutexLocker lock(&fileMutex());
    userOperateLogWritePending();
    pxWriteFileAtomically(logFilePath(), QByteArray());
}

void UserOperateLog::clearUploadedData(const QByteArray &uploaded)
{
    if (uploaded.isEmpty())
        return;
    QMutexLocker lock(&fileMutex());
    userOperateLogWritePending();
    const QString path = logFilePath();
    bool exists = false;
    const QByteArray now = readFile(path, &exists);
    if (!exists || !now.startsWith(uploaded))
        return;
    QByteArray rest = now.mid(uploaded.size());
    if (!rest.isEmpty() && !rest.startsWith(kOperateLogFieldPrefix))
        rest.prepend(kOperateLogFieldPrefix);
    pxWriteFileAtomically(path, rest);
}

QString UserOperateLog::assumbleMsgUserLogOthers(const QString &link)
{
    if (link.isEmpty())
        return QString(QLatin1String(""));
    QString tid = PXFunction::getProperty(QStringLiteral("tid"), link);
    if (tid.isNull())
        tid = QLatin1String("");

    const qsizetype mark = link.indexOf(QStringLiteral("://"));
    if (mark < 0)
        return QString(QLatin1String(""));

    const QString after = link.mid(mark + 3);
    QString firstValue = QLatin1String("");
    if (!after.isEmpty()) {
        const QString piece = after.split(QLatin1Char('&')).first();
        if (!piece.startsWith(QStringLiteral("tid="))) {
            const QStringList parts = piece.split(QLatin1Char('='));
            if (parts.size() == 1)
                firstValue = piece;
            else if (parts.size() == 2)
                firstValue = parts.at(1);
        }
    }

    const QString logType = getTypeFromCMSMap(link.left(mark + 3));
    if (!logType.isEmpty())
        return QStringLiteral("path=m,%1-%2,%3").arg(tid, logType, firstValue);
    return QStringLiteral("path=m,%1").arg(tid);
}

QString UserOperateLog::getTypeFromCMSMap(const QString &prefix)
{
    if (prefix.isEmpty())
        return QString(QLatin1String(""));
    QString path = NSBundle::mainBundle()->pathForResource(QStringLiteral("cms_map"), QStringLiteral("pList"));
    if (path.isEmpty())
        path = NSBundle::mainBundle()->pathForResource(QStringLiteral("cms_map"), QStringLiteral("plist"));
    if (path.isEmpty())
        return QString(QLatin1String(""));
    const QVariant list = PXPropertyList::readFile(path);
    // The prefix is one key (it may itself hold dots, as host names do), then "log_type".
    const QVariant entry = list.toMap().value(prefix);
    if (entry.typeId() != QMetaType::QVariantMap)
        return QString(QLatin1String(""));
    const QVariant type = entry.toMap().value(QStringLiteral("log_type"));
    if (!type.isValid() || type.typeId() == QMetaType::QVariantMap || type.typeId() == QMetaType::QVariantList)
        return QString(QLatin1String(""));
    return type.toString();
}
