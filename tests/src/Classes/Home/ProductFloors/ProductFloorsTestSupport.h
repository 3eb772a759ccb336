#pragma once

// Shared pieces of the product-floor tests: component dictionaries, the usage-log lines the
// floors write, and the links they hand to the router (web links reach the root screen as the
// "should_load_web" broadcast, which a test can watch without a root screen).

#include "support/PXTestSupport.h"

#include "Common/UserLog/UserOperateLog.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXJson.h"

#include <QObject>
#include <QRegularExpression>
#include <QStringList>

#include <boost/json.hpp>

#include <memory>

namespace productfloors {

// {"component_id": id, "content": {"conf": conf, "value": items}}.
inline PXJson component(int id, boost::json::array items, boost::json::object conf = {})
{
    boost::json::object content;
    content["conf"] = std::move(conf);
    content["value"] = std::move(items);
    boost::json::object dict;
    dict["component_id"] = std::to_string(id);
    dict["content"] = std::move(content);
    return PXJson::fromValue(std::move(dict));
}

// The fields of one usage-log line.
struct LogLine {
    QString code;
    QString event;
    QString pageId;
    QString addition;
};

inline QList<LogLine> logLines()
{
    QList<LogLine> out;
    static const QRegularExpression field(QStringLiteral("\\[([^\\]]*)\\]"));
    const QStringList lines = UserOperateLog::GetLogData().split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        QStringList f;
        for (auto it = field.globalMatch(line); it.hasNext();)
            f << it.next().captured(1);
        if (f.size() == 13)
            out.append({f[3], f[4], f[8], f[11]});
    }
    return out;
}

// Records the links the router hands to the in-app web page.
class WebLinkRecorder
{
public:
    WebLinkRecorder()
    {
        NSNotificationCenter::defaultCenter()->addObserver(
            owner_.get(), QStringLiteral("should_load_web"),
            [this](const NSNotification &n) {
                links.append(n.objectValue().isValid() ? n.objectValue().toString()
                                                       : (n.object() ? n.object()->objectName() : QString()));
            });
    }
    QStringList links;

private:
    std::unique_ptr<QObject> owner_ = std::make_unique<QObject>();
};

} // namespace productfloors
