/*
 * Runs the launch splash: the constructor asks the CMS service for page "-1" and at once shows the
 * stored picture (or the bundled one), and kShowMs later fades the view out and removes it. The
 * page answer only downloads the first loading picture into a file named by the MD5 of its address
 * and records that address in user defaults, so the picture shows from a later launch.
 * splashStoredPicturePath reads the record back. While the splash covers a clipping superview
 * whole, the siblings beneath it get drawn opacity 0, and drawViewsBelow gives it back on the home
 * page's answer, at the fade, on a move or at destruction.
 */
#include "Classes/Main/PXPadSplashView.h"

#include "Classes/Home/Compo.h"
#include "Classes/Home/PXCmsInfo.h"
#include "Classes/Home/PXCmsService.h"
#include "Classes/Home/PXHomeVC.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDigest.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIImage.h"

#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>


namespace {
// The downloaded picture of the last page answer, when its file is there; empty otherwise.
QString splashStoredPicturePath()
{
    // The key holds the address of the last stored picture and is set only after a successful
    // commit; the path is rebuilt from it, so an address that is no longer accepted yields no
    // path.
    const QVariant stored = NSUserDefaults::standardUserDefaults()->objectForKey(QString::fromLatin1(PXPadSplashView::kSplashURLKey));
    if (!PXFunction::checkStringValid(stored))
        return QString();
    const QString path = PXPadSplashView::cachedFilePathForURL(stored.toString());
    // The file may have gone from the temporary folder since it was stored; the caller then falls
    // back to the bundled picture.
    return !path.isEmpty() && QFile::exists(path) ? path : QString();
}
} // namespace

PXPadSplashView::PXPadSplashView(const QRectF &frame)
    : UIImageView(frame)
{
    // The answer can only start a download for a later launch; it never changes the picture this
    // splash shows.
    m_splashService = std::make_shared<PXCmsService>(this, &PXPadSplashView::splashUrlDidLoad);
    m_splashService->listCmsInfo(QStringLiteral("-1"));
    loadDefaultImage();
}

PXPadSplashView::~PXPadSplashView()
{
    // Gives the siblings their opacity back and drops the home-page observer even when the splash
    // is deleted without fading.
    drawViewsBelow();
    if (m_splashService)
        m_splashService->releaseService();
}

bool PXPadSplashView::isAcceptedPictureURL(const QString &url)
{
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && !u.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString PXPadSplashView::cachedFilePathForURL(const QString &url)
{
    if (!isAcceptedPictureURL(url))
        return QString();
    // The name is the MD5 hex digest of the whole address, so the same address maps to the same
    // file on every launch and no part of the address reaches the path.
    return PXPaths::childPath(PXPaths::temporaryDirectory(), PXDigest::md5Hex(url));
}

bool PXPadSplashView::storeDownloadedPicture(const QString &url, const QByteArray &bytes)
{
    const QString path = cachedFilePathForURL(url);
    if (path.isEmpty() || bytes.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and renames it on commit, so a failed or short write
    // leaves nothing under the final name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    // The address is recorded only after the file is complete, so splashStoredPicturePath never
    // names a half-written file.
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(url, QString::fromLatin1(kSplashURLKey));
    defaults->synchronize();
    return true;
}

UIImage PXPadSplashView::getLaunchImage()
{
    return UIImage::imageNamedOnce(QStringLiteral("splash_imag"));
}

void PXPadSplashView::startLoadingPicture(std::function<void()> then)
{
    UIImage::preloadFile(splashStoredPicturePath(), std::move(then));
}

void PXPadSplashView::loadDefaultImage()
{
    UIImage picture;
    const QString path = splashStoredPicturePath();
    if (!path.isEmpty())
        picture = UIImage::imageWithContentsOfFile(path);
    // A stored file that fails to decode also falls back to the bundled picture.
    if (picture.isNull())
        picture = getLaunchImage();
    setImage(picture);
    // The fade is counted from construction: kShowMs is 2000 ms after the picture is set.
    dispatch_after(kShowMs, this, [this] { fadeHideSplash(); });
}

void PXPadSplashView::fadeHideSplash()
{
    // Siblings are drawn again before the splash turns transparent; otherwise the fade would
    // uncover a superview with nothing drawn.
    drawViewsBelow();
    // The view may be deleted during the 0.5 s fade; the guarded pointer then turns both blocks
    // into no-ops.
    QPointer<PXPadSplashView> self(this);
    UIView::animate(kFadeSeconds, [self] {
        if (self)
            self->setAlpha(0);
    },
                    [self](bool) {
                        if (self)
                            self->removeFromSuperview();   // a detached view is deleted
                    });
}

void PXPadSplashView::splashUrlDidLoad(const PXModelPtr &model)
{
    auto info = std::dynamic_pointer_cast<PXCmsInfo>(model);
    // A missing, failed or empty answer changes nothing, and the picture stored earlier stays.
    if (!info || info->hasError() || info->compoAry().isEmpty())
        return;
    auto loading = std::dynamic_pointer_cast<LoadingCompo>(info->compoAry().first());
    if (!loading || loading->imgs().isEmpty())
        return;
    const QString url = loading->imgs().first();
    const QString path = cachedFilePathForURL(url);
    if (path.isEmpty()) {
        PXLOG(QStringLiteral("splash picture refused: not an http(s) address"));
        return;
    }
    // The picture for this address was stored on an earlier launch: no request, and
    // m_startedDownload stays false.
    if (QFile::exists(path))
        return;
    m_startedDownload = true;
    // The download outlives the splash: a picture already asked for is still stored.
    PXHTTPClient *client = PXHTTPClient::sharedClient();
    PXHTTPRequest request = client->getRequestWithPath(url);
    // Only the address is captured, not this, so the callback touches nothing of the splash; a
    // failed request stores nothing and the next launch asks again.
    client->start(request, [url](const PXHTTPClient::Result &result) {
        if (result.ok)
            storeDownloadedPicture(url, result.body);
    });
}

void PXPadSplashView::willMoveToSuperview(UIView *newSuperview)
{
    UIImageView::willMoveToSuperview(newSuperview);
    // m_viewsLeftOut belongs to the current superview, so any move, removal included, first gives
    // those siblings their opacity back.
    drawViewsBelow();
}

void PXPadSplashView::didMoveToSuperview()
{
    UIImageView::didMoveToSuperview();
    // Under the new superview the earlier siblings are left out only when the splash now covers it
    // whole.
    leaveOutViewsBelow();
}

bool PXPadSplashView::coversSuperviewWhole() const
{
    const UIView *below = superview();
    // A hidden or partly transparent splash, or a superview whose children may draw past its
    // bounds, could let views below show, so nothing is left out.
    if (!below || !below->clipsToBounds() || isHidden() || alpha() < 1.0)
        return false;
    const QRectF opaque = opaqueRect();
    // Compared in scene coordinates: a 1024×784 superview counts as covered only when the opaque
    // part of the picture maps onto a rectangle containing all of it.
    return !opaque.isEmpty() && mapRectToScene(opaque).contains(below->mapRectToScene(below->bounds()));
}

void PXPadSplashView::leaveOutViewsBelow()
{
    // A second call while siblings are already out does nothing, so no view is recorded twice.
    if (!m_viewsLeftOut.isEmpty() || !coversSuperviewWhole())
        return;
    // Only the drawn opacity is taken away: the views keep their alpha, and a view drawn at
    // opacity 0 is skipped with what it holds, its repaints included.
    for (UIView *sibling : superview()->subviews()) {
        // Subviews are listed in drawing order, so only those before the splash lie beneath it;
        // views after it are drawn above and untouched.
        if (sibling == this)
            break;
        // Views already at opacity 0 are not recorded, so restoring never shows a view that was
        // hidden elsewhere.
        if (sibling->opacity() > 0) {
            sibling->setOpacity(0);
            m_viewsLeftOut.append(sibling);
        }
    }
    if (m_viewsLeftOut.isEmpty())
        return;
    // Registered only when something was left out; drawViewsBelow removes it again.
    NSNotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(kPXHomePageAnsweredNotification),
                                                       [this](const NSNotification &) { drawViewsBelow(); });
}

void PXPadSplashView::drawViewsBelow()
{
    if (m_viewsLeftOut.isEmpty())
        return;
    NSNotificationCenter::defaultCenter()->removeObserver(this, QString::fromLatin1(kPXHomePageAnsweredNotification));
    // The list is emptied before restoring, so a nested call finds nothing to do; a deleted view
    // is null and skipped, and one whose opacity was changed meanwhile is left as it is.
    for (const QPointer<UIView> &view : std::exchange(m_viewsLeftOut, {}))
        if (view && view->opacity() == 0)
            view->setOpacity(view->presentation().alpha);
}
