#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIImageView.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class PXCmsService;

// The splash picture over the root screen for two seconds after launch, then a 0.5 s fade.
// The picture comes from the CMS page "-1": its first picture is downloaded into the temporary
// folder and shown from the next launch on; until then (or when the file has gone) the
// bundle's "splash_imag" shows. Only http(s) pictures are taken, and the file is named by the
// digest of the picture's address, so the server's text never picks a path.
//
// While the picture covers its superview whole (an opaque picture over a superview that clips),
// the views below it cannot be seen: they are left out of the window's frames, so the launch's
// first frame draws the splash alone and nothing under it repaints while the home page waits for
// its answer. Once the home page has its answer they are drawn again under the splash, so the
// floors are painted before the fade; at the latest when the fade begins or the splash goes.
// Made and used on the main thread by the root screen (MainViewController).
class PXPadSplashView : public UIImageView
{
    Q_OBJECT
public:
    static constexpr const char *kSplashURLKey = "SplashImageURLFromCMS";
    static constexpr int kShowMs = 2000;
    static constexpr double kFadeSeconds = 0.5;

    explicit PXPadSplashView(const QRectF &frame = QRectF(0, 0, 1024, 784));
    ~PXPadSplashView() override;

    void loadDefaultImage();
    static UIImage getLaunchImage();
    // Starts decoding the stored picture (if any) on the pool, so that the launch goes on
    // building the window meanwhile; the next splash made takes the decoded picture. `then`
    // runs on the pool after the decoding (at once when there is nothing to decode).
    static void startLoadingPicture(std::function<void()> then = {});
    void fadeHideSplash();
    void splashUrlDidLoad(const PXModelPtr &model);

    void willMoveToSuperview(UIView *newSuperview) override;
    void didMoveToSuperview() override;

    // The cached file of a picture address: "<temporary folder>/<md5 of the address>"; empty
    // for an address that is not http or https.
    static QString cachedFilePathForURL(const QString &url);
    static bool isAcceptedPictureURL(const QString &url);
    // Writes the downloaded bytes atomically to the cached file and remembers the address;
    // empty bytes or a refused address store nothing. True when stored.
    static bool storeDownloadedPicture(const QString &url, const QByteArray &bytes);

    // Whether the last page answer started a download (tests).
    bool startedDownload() const { return m_startedDownload; }
    PXCmsService *splashService() const { return m_splashService.get(); }

    // Whether the views below are left out of the frames now (tests).
    bool leavesOutViewsBelow() const { return !m_viewsLeftOut.isEmpty(); }

private:
    bool coversSuperviewWhole() const;
    void leaveOutViewsBelow();
    void drawViewsBelow();

    std::shared_ptr<PXCmsService> m_splashService;
    QList<QPointer<UIView>> m_viewsLeftOut;
    bool m_startedDownload = false;
};
