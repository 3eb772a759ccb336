#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIImageView.h"

#include <QByteArray>
#include <QString>

#include <memory>

class PXCmsService;

// The splash picture over the root screen for two seconds after launch, then a 0.5 s fade.
// The picture comes from the CMS page "-1": its first picture is downloaded into the temporary
// folder and shown from the next launch on; until then (or when the file has gone) the
// bundle's "splash_imag" shows. Only http(s) pictures are taken, and the file is named by the
// digest of the picture's address, so the server's text never picks a path.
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
    // building the window meanwhile; the next splash made takes the decoded picture.
    static void startLoadingPicture();
    void fadeHideSplash();
    void splashUrlDidLoad(const PXModelPtr &model);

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

private:
    std::shared_ptr<PXCmsService> m_splashService;
    bool m_startedDownload = false;
};
