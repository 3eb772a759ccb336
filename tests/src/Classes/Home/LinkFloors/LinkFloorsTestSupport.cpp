/*
 * Builds component dictionaries and item lists for the link-floor tests, reads the usage log back
 * as fields, and records what the link router would present. component and pictureItems produce
 * JSON text that the tests pass to the floors, and pictureLink gives the link each item carries so
 * a test can check the routed value. logLines parses the usage log as lines of the form
 * "[f0][f1]...", and floorTapLines keeps only the floor-tap lines. ScopedRecordingPresenter puts a
 * RecordingPresenter into PXLinkRouter when it is built and puts the previous presenter back when
 * it is destroyed, so it must live as long as any routing it records.
 */
#include "LinkFloorsTestSupport.h"

#include "Common/UserLog/UserOperateLog.h"
#include "platform/uikit/UIViewController.h"

#include <gtest/gtest.h>

namespace linkfloors {

// An empty model leaves "model_name" out and an empty valueJson becomes "[]". Example:
// component(98, "outlets", "[]") gives {"component_id": 98, "content": {"conf": {"model_name":
// "outlets"}, "value": []}}. Only a null pageName drops "page_name", so an empty but non-null one
// is still written.
PXJson component(int id, const QString &model, const QByteArray &valueJson, const QString &pageName)
{
    QByteArray text = "{\"component_id\": " + QByteArray::number(id);
    if (!pageName.isNull())
        text += ", \"page_name\": " + PXJson::fromString(pageName).toJsonText();
    text += ", \"content\": {\"conf\": {";
    if (!model.isEmpty())
        text += "\"model_name\": " + PXJson::fromString(model).toJsonText();
    text += "}, \"value\": " + (valueJson.isEmpty() ? QByteArray("[]") : valueJson) + "}}";
    QString error;
    PXJson json = PXJson::parse(text, &error);
    // A parse error fails the current test, but the result is still returned so the caller can go
    // on.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString() << " in " << text.toStdString();
    return json;
}

QString pictureLink(int i, const QString &tag)
{
    return QStringLiteral("http://mall.test/%1/%2").arg(tag).arg(i);
}

QByteArray pictureItems(int n, const QString &tag)
{
    QByteArray out = "[";
    for (int i = 0; i < n; ++i) {
        if (i)
            out += ",";
        out += "{\"img_url\": \"\", \"link_url\": \"" + pictureLink(i, tag).toUtf8() + "\"}";
    }
    return out + "]";
}

QList<QStringList> logLines()
{
    // The nine characters of the "log_data=" prefix are removed when present, leaving only the
    // bracketed lines.
    QString data = UserOperateLog::GetLogData();
    if (data.startsWith(QLatin1String("log_data=")))
        data = data.mid(9);
    QList<QStringList> out;
    for (const QString &line : data.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Each line loses its outer brackets and is split on "][". For example "[a][b]" becomes
        // "a][b", which splits into {"a", "b"}. A line too short to hold two brackets is skipped.
        if (line.size() < 2)
            continue;
        out << line.mid(1, line.size() - 2).split(QStringLiteral("]["));
    }
    return out;
}

QList<QStringList> floorTapLines()
{
    QList<QStringList> out;
    // A floor tap is a line with exactly thirteen fields whose field 3 is "1002" and field 4 is
    // "9002"; all other lines are dropped.
    for (const QStringList &f : logLines())
        if (f.size() == 13 && f.at(3) == QLatin1String("1002") && f.at(4) == QLatin1String("9002"))
            out << f;
    return out;
}

void RecordingPresenter::record(const QString &what, UIViewController *vc)
{
    // A null controller records only the operation name. The controller is deleted here, so
    // nothing the router made can be used after it is presented.
    shown << (vc ? what + QLatin1Char(' ') + QString::fromLatin1(vc->metaObject()->className()) : what);
    delete vc;
}

void RecordingPresenter::pushOnCanvas(UIViewController *vc, bool) { record(QStringLiteral("push"), vc); }
void RecordingPresenter::pushWithAction(UIViewController *vc, int, bool) { record(QStringLiteral("push"), vc); }
void RecordingPresenter::selectToolBarAction(int action)
{
    shown << QStringLiteral("toolbar %1").arg(action);
}
void RecordingPresenter::pushOnPanel(UIViewController *vc, bool) { record(QStringLiteral("panel"), vc); }
void RecordingPresenter::openPanel(UIViewController *vc, bool) { record(QStringLiteral("panel"), vc); }
void RecordingPresenter::closePanel(std::function<void()> then)
{
    // The continuation runs at once, since there is no panel to close.
    if (then)
        then();
}
void RecordingPresenter::showLogin() { shown << QStringLiteral("login"); }
void RecordingPresenter::openURL(const QString &url) { shown << QStringLiteral("open ") + url; }
void RecordingPresenter::showCmsPage(const QString &link, const QVariant &, qint64)
{
    shown << QStringLiteral("cms ") + link;
}
void RecordingPresenter::keepSilentController(UIViewController *vc) { record(QStringLiteral("silent"), vc); }
void RecordingPresenter::confirmActingLink(const QString &link, std::function<void()>)
{
    shown << QStringLiteral("confirm ") + link;
}

ScopedRecordingPresenter::ScopedRecordingPresenter()
    : presenter_(std::make_shared<RecordingPresenter>())
{
    // setPresenter returns the presenter it replaces, and that presenter is kept so the destructor
    // can restore it.
    previous_ = PXLinkRouter::setPresenter(presenter_);
}

ScopedRecordingPresenter::~ScopedRecordingPresenter()
{
    PXLinkRouter::setPresenter(previous_);
}

} // namespace linkfloors
