// PXFunction: screen and device checks, permissions, text measuring, view-tree walks and the
// replaceable-operation hook.

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXMethodTable.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIImage+ImageEffects.h"

#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPickerView.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWebView.h"

#include <QSysInfo>

#include <atomic>
#include <cmath>

namespace {
// Cap on measured sizes, and the width allowed when measuring text on a single line.
constexpr double kMeasureLimit = 3000.0;

// Statuses are held in atomics so that setting and reading them need no lock. Both start as
// NotDetermined until a setter runs.
std::atomic<int> g_cameraStatus{int(PXAuthorizationStatus::NotDetermined)};
std::atomic<int> g_photoStatus{int(PXAuthorizationStatus::NotDetermined)};

// NotDetermined and Authorized answer true, and Restricted and Denied answer false. An unknown
// value answers false without logging.
bool answerForStatus(int status, const char *function)
{
    const char *text = nullptr;
    bool answer = false;
    switch (status) {
    case int(PXAuthorizationStatus::NotDetermined): text = "用户尚未做出了选择"; answer = true; break;
    case int(PXAuthorizationStatus::Restricted): text = "用户确认禁止访问，可能是家长控制"; break;
    case int(PXAuthorizationStatus::Denied): text = "用户确认禁止访问"; break;
    case int(PXAuthorizationStatus::Authorized): text = "用户确认可以访问"; answer = true; break;
    default: return false;
    }
#if !defined(NDEBUG) || (defined(PX_DEBUG_LOG) && PX_DEBUG_LOG)
    constexpr bool debugLines = true;
#else
    constexpr bool debugLines = false;
#endif
    // The status line is logged in debug builds or when logging is switched on at run time.
    if (debugLines || pxLogEnabledAtRunTime())
        pxLogLine("PXFunction", __LINE__, function, QString::fromUtf8(text));
    return answer;
}

void collectSubviewsOfClass(const std::function<bool(const UIView *)> &isOfClass, UIView *view, QList<UIView *> &out)
{
    // Depth-first. A matching view is collected but not descended into, so matches nested inside
    // it are not found.
    for (UIView *sub : view->subviews()) {
        if (isOfClass(sub))
            out.append(sub);
        else
            collectSubviewsOfClass(isOfClass, sub, out);
    }
}

// An empty predicate clears every descendant. Otherwise only matches are cleared, but the walk
// still descends through every view.
void releaseBelow(UIView *view, const std::function<bool(const UIView *)> &isOfClass)
{
    // Copy: clearing a delegate may make a widget rearrange its subviews.
    const QList<UIView *> subs = view->subviews();
    for (UIView *sub : subs) {
        if (!isOfClass || isOfClass(sub))
            PXFunction::releaseDelegateOfView(sub);
        releaseBelow(sub, isOfClass);
    }
}
} // namespace

QSizeF PXFunction::pxIPadScreenSize()
{
    static QSizeF size;
    static std::once_flag once;
    // Computed once on the first call and never refreshed after a rotation.
    dispatch_once(once, [] {
        size = UIScreen::mainScreen()->bounds().size();
        // The result is the landscape size. This platform's screen already reports bounds that
        // follow the orientation; a portrait-shaped size under a landscape status bar is turned.
        const UIInterfaceOrientation o = UIApplication::sharedApplication()
                                             ? UIApplication::sharedApplication()->statusBarOrientation()
                                             : UIInterfaceOrientation::LandscapeLeft;
        const bool landscape = o == UIInterfaceOrientation::LandscapeLeft || o == UIInterfaceOrientation::LandscapeRight;
        // 768 x 1024 under a landscape status bar becomes 1024 x 768.
        if (landscape && size.height() > size.width())
            size.transpose();
    });
    return size;
}

bool PXFunction::checkIsIPad()
{
    return UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiom::Pad;
}

bool PXFunction::isiOS7OrLater()
{
    return UIDevice::currentDevice()->systemVersion().toFloat() >= 7.0f;
}

// Pixel sizes map to classes: 640x960 to 0, 640x1136 to 1, 750x1334 to 2, and 1242x2208 or
// 1125x2001 to 3. Any other size, including a landscape-shaped one, falls back to 1.
int PXFunction::screenClassForModeSize(int width, int height)
{
    if (width == 640 && height == 960)
        return 0;
    if (width == 640 && height == 1136)
        return 1;
    if (width == 750 && height == 1334)
        return 2;
    if ((width == 1242 && height == 2208) || (width == 1125 && height == 2001))
        return 3;
    return 1;
}

int PXFunction::currentDevice()
{
    UIScreen *screen = UIScreen::mainScreen();
    const QSizeF points = screen->bounds().size();
    // Points times scale, rounded: 375 x 667 at scale 2 gives 750 x 1334, class 2.
    return screenClassForModeSize(int(std::lround(points.width() * screen->scale())),
                                  int(std::lround(points.height() * screen->scale())));
}

QString PXFunction::getDeviceType()
{
    return QSysInfo::currentCpuArchitecture();
}

bool PXFunction::IsConnectedToNetwork()
{
    return PXReachability::shared()->isReachable();
}

bool PXFunction::isCanPhoto()
{
    // The function name labels the log line.
    return answerForStatus(g_cameraStatus.load(), "+[PXFunction isCanPhoto]");
}

bool PXFunction::isCanALAssetsLibrary()
{
    return answerForStatus(g_photoStatus.load(), "+[PXFunction isCanALAssetsLibrary]");
}

void PXFunction::setCameraAuthorizationStatus(PXAuthorizationStatus status)
{
    g_cameraStatus = int(status);
}

void PXFunction::setPhotoLibraryAuthorizationStatus(PXAuthorizationStatus status)
{
    g_photoStatus = int(status);
}

float PXFunction::getHeightForString(const QString &text, const QFont &font, float width)
{
    if (text.isEmpty())
        return 0;
    const QSizeF s = PXTextMeasure::sizeOfText(text, font, width);
    // The measured height is capped at kMeasureLimit.
    return float(std::min(s.height(), kMeasureLimit));
}

float PXFunction::getWidthForString(const QString &text, const QFont &font, float height)
{
    Q_UNUSED(height);
    if (text.isEmpty())
        return 0;
    // The height argument plays no part; the text is measured within the kMeasureLimit width.
    const QSizeF s = PXTextMeasure::sizeOfText(text, font, kMeasureLimit);
    return float(std::min(s.width(), kMeasureLimit));
}

long PXFunction::getLinesForString(const QString &text, const QFont &font, float width)
{
    // A null text has 0 lines, and an empty non-null text has 1.
    if (text.isNull())
        return 0;
    if (text.isEmpty())
        return 1;
    const double height = getHeightForString(text, font, width);
    // One line's height comes from a sample mixing Latin and CJK characters. The line count is the
    // total height divided by it, truncated: 58 over 20 gives 2. A zero sample height gives 0.
    const double one = getHeightForString(QStringLiteral("Hello你好"), font, width);
    if (one <= 0)
        return 0;
    return long(height / one);
}

void PXFunction::addLineToLabel(UILabel *label, const QColor &color)
{
    if (!label || !checkStringValid(QVariant(label->text())))
        return;
    // The label is narrowed to its text's width. Each call adds another line subview, reaching 3
    // points past the text on each side at mid-height.
    const float width = getWidthForString(label->text(), label->font(), float(label->frame().height()));
    QRectF f = label->frame();
    f.setWidth(width);
    label->setFrame(f);
    auto *line = new UIView(QRectF(-3, f.height() / 2, width + 6, 1));
    line->setBackgroundColor(color);
    label->addSubview(line);
}

std::optional<QList<UIView *>> PXFunction::findAllSpecifyViewByClass(
    const std::function<bool(const UIView *)> &isOfClass, UIView *view)
{
    // A null view, a view without subviews, or an empty predicate gives nullopt. Otherwise the
    // list may still be empty.
    if (!view || view->subviews().isEmpty() || !isOfClass)
        return std::nullopt;
    QList<UIView *> found;
    collectSubviewsOfClass(isOfClass, view, found);
    return found;
}

bool PXFunction::releaseDelegateOfView(UIView *view)
{
    if (!view)
        return false;
    // The first matching case wins, so a view has at most one delegate cleared. A view's own
    // clearDelegate is tried before the widget types.
    if (auto *own = dynamic_cast<PXDelegateClearing *>(view)) {
        own->clearDelegate();
        return true;
    }
    if (auto *t = dynamic_cast<UITableView *>(view)) {
        t->setDelegate(nullptr);
        return true;
    }
    if (auto *t = dynamic_cast<UITextView *>(view)) {
        t->setDelegate(nullptr);
        return true;
    }
    if (auto *s = dynamic_cast<UIScrollView *>(view)) {
        s->setDelegate(nullptr);
        return true;
    }
    if (auto *p = dynamic_cast<UIPickerView *>(view)) {
        p->setDelegate(nullptr);
        return true;
    }
    if (auto *b = dynamic_cast<UISearchBar *>(view)) {
        b->setDelegate(nullptr);
        return true;
    }
    if (auto *f = dynamic_cast<UITextField *>(view)) {
        f->setDelegate(nullptr);
        return true;
    }
    if (auto *w = dynamic_cast<UIWebView *>(view)) {
        w->setDelegate(nullptr);
        return true;
    }
    if (auto *h = dynamic_cast<MBProgressHUD *>(view)) {
        h->setDelegate(nullptr);
        return true;
    }
    if (auto *a = dynamic_cast<UIAlertView *>(view)) {
        a->setDelegate(nullptr);
        return true;
    }
    // false for a view of none of these types.
    return false;
}

void PXFunction::safelyReleaseDelegate(UIView *view)
{
    // Only descendants are cleared; the view passed in keeps its own delegate.
    if (view)
        releaseBelow(view, {});
}

void PXFunction::safelyReleaseDelegateForClass(const std::function<bool(const UIView *)> &isOfClass, UIView *view)
{
    // Only matching descendants are cleared; the view passed in is not checked.
    if (view && isOfClass)
        releaseBelow(view, isOfClass);
}

UIImageView *PXFunction::createBlurView(UIView *view)
{
    const QRectF screen = UIScreen::mainScreen()->bounds();
    QImage shot;
    if (view) {
        UIView::flushPendingPasses();
        shot = view->snapshotImage(UIScreen::mainScreen()->scale());
        // The snapshot is tagged with the screen scale so the blurred image keeps its size in
        // points.
        shot.setDevicePixelRatio(UIScreen::mainScreen()->scale());
    }
    // With no view the shot is null, and a null blur result leaves the image view without an
    // image.
    const QImage blurred = applyBlurWithRadius(shot, 30, colorWithWhite(1.0, 0.5), 1.8);
    // Full-screen at the origin, whatever the frame of the view passed in.
    auto *imageView = new UIImageView(QRectF(0, 0, screen.width(), screen.height()));
    if (!blurred.isNull()) {
        QPixmap pm = QPixmap::fromImage(blurred);
        pm.setDevicePixelRatio(blurred.devicePixelRatio());
        imageView->setImage(UIImage(pm));
    }
    imageView->setUserInteractionEnabled(true);
    imageView->setAlpha(1);
    // Below version 7 a white overlay at alpha 0.8 covers the whole screen.
    if (!isiOS7OrLater()) {
        auto *white = new UIView(screen);
        white->setBackgroundColor(Qt::white);
        white->setAlpha(0.8);
        imageView->addSubview(white);
    }
    return imageView;
}

void PXFunction::sizzlingMethodClass(const QMetaObject *cls, const QString &originalSelector,
                                     const QString &alternativeMethod)
{
    // Both this method and swizz_exchangeInstanceMethod forward to the same exchange of instance
    // methods.
    PXMethodTable::exchangeInstanceMethods(cls, originalSelector, alternativeMethod);
}

void PXFunction::swizz_exchangeInstanceMethod(const QMetaObject *cls, const QString &originalSelector,
                                              const QString &newSEL)
{
    PXMethodTable::exchangeInstanceMethods(cls, originalSelector, newSEL);
}

void PXFunction::swizz_exchangeClassMethod(const QMetaObject *cls, const QString &originalSelector,
                                           const QString &newSEL)
{
    // The class-method counterpart of the exchange.
    PXMethodTable::exchangeClassMethods(cls, originalSelector, newSEL);
}
