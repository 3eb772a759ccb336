#pragma once

// Sample components and observers shared by the link-floor tests.

#include "Classes/Main/PXLinkRouter.h"
#include "platform/foundation/PXJson.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace linkfloors {

// A component dictionary: {"component_id": id, "page_name": pageName, "content": {"conf":
// {"model_name": model}, "value": <valueJson>}}. An empty model leaves "model_name" out.
PXJson component(int id, const QString &model, const QByteArray &valueJson, const QString &pageName = QString());

// `n` picture items {"img_url": "", "link_url": "http://mall.test/<tag>/<i>"}; pictures stay
// empty so no test touches the network.
QByteArray pictureItems(int n, const QString &tag = QStringLiteral("p"));
// The link of picture item i made by pictureItems.
QString pictureLink(int i, const QString &tag = QStringLiteral("p"));

// The usage-log lines written so far, each split into its thirteen fields.
QList<QStringList> logLines();
// The usage-log lines of floor taps (operate code 1002, event 9002).
QList<QStringList> floorTapLines();

// The shell's presenter with the screens taken out: web links still leave as the broadcast
// "should_load_web", everything the router would show is only recorded (and its controller
// deleted), so links of any scheme can be routed without a root screen.
class RecordingPresenter : public PXShellLinkPresenter
{
public:
    QStringList shown;  // "<operation> <class name>" per presentation

    void pushOnCanvas(UIViewController *vc, bool animated) override;
    void pushWithAction(UIViewController *vc, int action, bool animated) override;
    void selectToolBarAction(int action) override;
    void pushOnPanel(UIViewController *vc, bool animated) override;
    void openPanel(UIViewController *vc, bool lockBlank) override;
    void closePanel(std::function<void()> then = {}) override;
    void showLogin() override;
    void openURL(const QString &url) override;
    void showCmsPage(const QString &link, const QVariant &cmsDic, qint64 logPageID) override;
    void keepSilentController(UIViewController *vc) override;
    void confirmActingLink(const QString &link, std::function<void()> proceed) override;

private:
    void record(const QString &what, UIViewController *vc);
};

// Installs a RecordingPresenter for its lifetime.
class ScopedRecordingPresenter
{
public:
    ScopedRecordingPresenter();
    ~ScopedRecordingPresenter();
    RecordingPresenter *operator->() const { return presenter_.get(); }

private:
    std::shared_ptr<RecordingPresenter> presenter_;
    std::shared_ptr<PXLinkPresenter> previous_;
};

} // namespace linkfloors
