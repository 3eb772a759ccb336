// Linked into the start-up bench's copy of the app program (the app's own main() and code, linked
// as the shipped program is): when the application object is made, watches the window for its
// first frame and for the frame that shows the home floors, and reports both (PXLaunchProbe.h).
//
// With PX_STARTUP_TRACE naming a file, each launch also appends where its time between the first
// frame and the floors' frame goes, one line per moment, in milliseconds since the application
// object: "show <ms>" when the window is shown, "paint <ms> floors <0|1> launch_work <0|1> area <x>,<y> <w>x<h>" as each frame of the
// window starts (floors placed with content built, launch work released, the bounding rectangle
// of what it repaints) and "painted <ms>" as it ends, "answer <ms> floors <0|1>" when the home page
// has handled its answer, "launch_work_end <ms>" when the launch work held for the answer has run,
// and "end" after the launch.
#include "PXLaunchProbe.h"
#include "PXStartupHome.h"

#include "platform/foundation/NSNotificationCenter.h"

#include <QCoreApplication>
#include <QFile>
#include <QPaintEvent>

namespace {

// The trace of one launch, written when the launch ends (nothing is written while it runs).
class StartupAppTrace : public QObject
{
public:
    explicit StartupAppTrace(const QString &path) : path_(path)
    {
        clock_.start();
        QCoreApplication::instance()->installEventFilter(this);
        const QString answered = QString::fromLatin1(kPXHomePageAnsweredNotification);
        NSNotificationCenter::defaultCenter()->addObserver(this, answered, [this](const NSNotification &) {
            note(QStringLiteral("answer %1 floors %2").arg(ms()).arg(pxStartupHomeFloorsShown() ? 1 : 0));
            if (AppDelegate *delegate = AppDelegate::sharedDelegate())
                delegate->afterLaunchFrame([this] { note(QStringLiteral("launch_work_end %1").arg(ms())); });
        });
    }
    ~StartupAppTrace() override
    {
        QFile file(path_);
        if (file.open(QIODevice::Append))
            file.write((lines_ + QStringLiteral("end\n")).toUtf8());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !shown_ && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            shown_ = true;
            note(QStringLiteral("show %1").arg(ms()));
        }
        // The frame is delivered from here, so that the frame probe's own delivery of it (through
        // this filter again) is not noted twice.
        if (event->type() != QEvent::Paint || watched != pxStartupViewport() || inPaint_)
            return false;
        AppDelegate *delegate = AppDelegate::sharedDelegate();
        const QRect area = static_cast<QPaintEvent *>(event)->region().boundingRect();
        note(QStringLiteral("paint %1 floors %2 launch_work %3 area %4,%5 %6x%7")
                 .arg(ms())
                 .arg(pxStartupHomeFloorsShown() ? 1 : 0)
                 .arg(delegate && delegate->isLaunchFrameShown() ? 1 : 0)
                 .arg(area.x())
                 .arg(area.y())
                 .arg(area.width())
                 .arg(area.height()));
        inPaint_ = true;
        QCoreApplication::sendEvent(watched, event);
        inPaint_ = false;
        note(QStringLiteral("painted %1").arg(ms()));
        return true;
    }

private:
    QString ms() const { return QString::number(double(clock_.nsecsElapsed()) / 1e6, 'f', 1); }
    void note(const QString &line) { lines_ += line + QLatin1Char('\n'); }

    QString path_;
    QElapsedTimer clock_;
    QString lines_;
    bool inPaint_ = false;
    bool shown_ = false;
};

void startupAppProbeInstall()
{
    pxLaunchPrintApplicationReached();
    const PXLaunchClock clock;
    // Owned by the application object: they go with it. The trace's filter is installed last, so
    // it sees each frame before the probe paints it.
    auto *probe = new PXLaunchFrameProbe(clock, pxStartupViewport, pxStartupHomeFloorsShown, pxStartupPrintSplashWhole);
    probe->setParent(QCoreApplication::instance());
    const QString tracePath = qEnvironmentVariable("PX_STARTUP_TRACE");
    if (!tracePath.isEmpty())
        (new StartupAppTrace(tracePath))->setParent(QCoreApplication::instance());
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(startupAppProbeInstall)
