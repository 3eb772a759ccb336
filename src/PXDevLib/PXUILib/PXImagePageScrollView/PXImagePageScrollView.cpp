#include "PXDevLib/PXUILib/PXImagePageScrollView/PXImagePageScrollView.h"

#include "platform/foundation/PXFolderCheck.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIViewVisibility.h"

#include <QBuffer>
#include <QRegularExpression>
#include <cmath>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

PXImagePageScrollView::PXImagePageScrollView(const QRectF &frame)
    : UIView(frame)
{
    const double W = frame.width();
    const double H = frame.height();
    auto *sv = new UIScrollView(QRectF(0, 0, W, H));
    sv->setPagingEnabled(true);
    sv->setBackgroundColor(clearColor());
    sv->setClipsToBounds(false);
    sv->setShowsHorizontalScrollIndicator(false);
    sv->setShowsVerticalScrollIndicator(false);
    sv->setScrollsToTop(false);
    sv->setDelegate(this);
    addSubview(sv);
    scrollView_ = sv;

    auto *pc = new UIPageControl(QRectF(0, H - 20, W, 20));
    pc->setUserInteractionEnabled(false);
    pc->setHidesForSinglePage(true);
    pc->setNumberOfPages(1);
    pc->setPageIndicatorTintColor(getColorForNotSelectedPage());
    pc->setCurrentPageIndicatorTintColor(getColorForSelectedPage());
    addSubview(pc);
    pageCtrl_ = pc;

    timer_ = std::make_unique<PXTimer>();
    timer_->setBRepeat(true);
    timer_->setDelegate(this);
    timer_->setTimeInterval(0);
}

PXImagePageScrollView::~PXImagePageScrollView()
{
    if (scrollView_)
        scrollView_->setDelegate(nullptr);
    timer_->setDelegate(nullptr);
    timer_->stopTimer();
    for (auto &page : pages_)
        if (page)
            if (auto *img = dynamic_cast<PXURLImageView *>(page->viewWithTag(kImageTag)))
                img->setDelegate(nullptr);
}

QColor PXImagePageScrollView::getColorForSelectedPage()
{
    return QColor(255, 70, 60);
}

QColor PXImagePageScrollView::getColorForNotSelectedPage()
{
    return QColor(220, 220, 220, qRound(0.7 * 255));
}

bool PXImagePageScrollView::isRemoteSource(const QString &source)
{
    const QUrl url(source.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

bool PXImagePageScrollView::isReadableLocalSource(const QString &path)
{
    return !pxFileInsideFolders(path, {NSBundle::mainBundle()->resourcePath(), PXPaths::documentsDirectory(),
                                       PXPaths::temporaryDirectory()})
                .isEmpty();
}

void PXImagePageScrollView::setRoundRectEnabled(bool e)
{
    if (e) {
        layer()->setCornerRadius(6);
        layer()->setMasksToBounds(true);
        setClipsToBounds(true);
    }
}

void PXImagePageScrollView::setAutoPlayTimeInterval(double seconds)
{
    autoPlayTimeInterval_ = seconds;
    if (seconds == 0)
        timer_->stopTimer();
}

void PXImagePageScrollView::restartTimerIfPlaying()
{
    // A timer that never got an interval from a refresh is left alone rather than run at 0 s.
    if (autoPlayTimeInterval_ != 0 && timer_->timeInterval() > 0)
        timer_->startTimer();
}

qint64 PXImagePageScrollView::pageIndexForScrollIndex(qint64 s) const
{
    if (!circleEnabled_)
        return s;
    const qint64 n = imageURLs_.size();
    if (s <= 0)
        return n - 1;
    if (s > n)
        return 0;
    return s - 1;
}

UIScrollView *PXImagePageScrollView::pageAtSlot(qint64 s) const
{
    return validSlot(s) ? pages_[int(s)].data() : nullptr;
}

void PXImagePageScrollView::refreshPagesForImageURLs(const QStringList &urls, qint64 startIndex)
{
    if (urls.isEmpty())
        return;
    clearAllPages();
    if (urls.size() == 1) {
        circleEnabled_ = false;
        startIndex = 0;
    }
    imageURLs_ = urls;
    const qint64 n = urls.size();
    pageCtrl_->setNumberOfPages(int(n));
    pageCtrl_->setCurrentPage(int(startIndex));
    upDatePageCtrolalignment(pageCtrolalignment_);
    pageCtrl_->setHidden(!(n >= 2 && pageCtrlEnabled_));

    pages_.clear();
    const qint64 m = n + (circleEnabled_ ? 2 : 0);
    for (qint64 i = 0; i < m; ++i)
        pages_.append(QPointer<UIScrollView>());
    scrollView_->setContentSize(QSizeF(double(m) * frame().width(), frame().height()));
    if (ignoreMemory_)
        loadAllPages();
    scrollToPageIndex(startIndex, false, true);
    startAutoPlay();
}

void PXImagePageScrollView::startAutoPlay()
{
    if (autoPlayTimeInterval_ == 0 || imageURLs_.isEmpty())
        return;
    timer_->stopTimer();
    timer_->setTimeInterval(autoPlayTimeInterval_);
    timer_->startTimer();
}

void PXImagePageScrollView::refreshPagesForImages(const QList<UIImage> &images, const QString &imageType,
                                                  qint64 startIndex)
{
    if (images.isEmpty())
        return;
    refreshPagesForImageURLs(writeTempImages(images, imageType), startIndex);
}

QStringList PXImagePageScrollView::writeTempImages(const QList<UIImage> &images, const QString &imageType)
{
    QStringList paths;
    const QString folder = PXPaths::documentsDirectory();
    PXPaths::ensureDirectory(folder);
    // The type becomes part of a file name: only a plain extension is accepted.
    QString type = imageType;
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    if (!plain.match(type).hasMatch())
        type = QStringLiteral("jpg");
    for (int i = 0; i < images.size(); ++i) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        const bool png = type == QLatin1String("png");
        if (!images[i].toImage().save(&buf, png ? "PNG" : "JPEG", png ? -1 : 100))
            continue;
        const QString path = folder + QStringLiteral("/px_page_scroll_temp_use_%1.%2").arg(i).arg(type);
        QSaveFile f(path);
        if (f.open(QIODevice::WriteOnly) && f.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
            && f.write(bytes) == bytes.size() && f.commit())
            paths.append(path);
    }
    return paths;
}

void PXImagePageScrollView::upDatePageCtrolalignment(int alignment)
{
    const double W = frame().width();
    const double H = frame().height();
    const double w = pageCtrl_->sizeForNumberOfPages(pageCtrl_->numberOfPages()).width();
    QRectF f = pageCtrl_->frame();
    if (alignment == 0) {
        f.setX(10);
        f.setWidth(w);
        pageCtrl_->setFrame(QRectF(10, f.y(), w, f.height()));
    } else if (alignment == 1) {
        pageCtrl_->setFrame(QRectF(W - w - 10, f.y(), w, f.height()));
        if (imageURLs_.size() >= 2) {
            const QRectF pf = pageCtrl_->frame();
            auto *back = new UIImageView(QRectF(W - w - 15, pf.y() + pf.height() / 4, w + 10, pf.height() / 2));
            back->setBackgroundColor(clearColor());
            back->setImage(UIImage::imageNamed(QStringLiteral("banner_switch_bg"))
                               .resizableImage(UIEdgeInsetsMake(3, 15, 3, 15)));
            insertSubviewBelow(back, pageCtrl_);
            ++backdrops_;
        }
    } else {
        pageCtrl_->setFrame(QRectF(0, H - 20, W, 20));
    }
}

// The strip does not clip its pages. Where the banner's clipping ancestors cut away everything
// left and right of it anyway (a banner as wide as its floor), the strip tells the scene that its
// pages draw only inside it, and pages that cannot zoom leave the clipping of their picture
// (which fills them exactly) to the strip's ancestors: nothing seen changes, and each frame of a
// turn repaints the strip alone. The desktop window otherwise repaints each moving page's whole
// old and new rectangle, and its dirty-area arithmetic forgets an ancestor's clip after the
// first clipping page, so the next page's update reached across the tool bar and the row above
// the banner.
void PXImagePageScrollView::keepPagesInStripWhereUnseenOutside()
{
    if (!scrollView_)
        return;
    const QRectF strip = scrollView_->mapRectToScene(scrollView_->bounds());
    const QRectF reach = UIViewVisibility::ancestorsClip(scrollView_)
                         & scrollView_->mapRectToScene(scrollView_->childrenBoundingRect());
    const bool unseenOutside = reach.isEmpty() || strip.contains(reach);
    scrollView_->setFlag(QGraphicsItem::ItemContainsChildrenInShape, unseenOutside);
    for (const auto &page : pages_) {
        if (!page)
            continue;
        const UIView *picture = page->viewWithTag(kImageTag);
        const QRectF inPicture = picture ? picture->childrenBoundingRect() : QRectF();
        const bool fits = picture && picture != page && picture->frame() == page->bounds()
                          && (inPicture.isEmpty() || picture->bounds().contains(inPicture))
                          && (picture->contentMode() == UIViewContentMode::ScaleToFill
                              || picture->contentMode() == UIViewContentMode::ScaleAspectFit);
        const bool clip = !unseenOutside || zoomEnabled_ || page->zoomScale() != 1 || !fits;
        if (page->clipsToBounds() != clip)
            page->setClipsToBounds(clip);
    }
}

void PXImagePageScrollView::scrollToScrollIndex(qint64 s, bool animated, bool needReturn)
{
    currentScrollIndex_ = s;
    if (animated)
        keepPagesInStripWhereUnseenOutside();
    scrollView_->setContentOffset(QPointF(double(s) * frame().width(), scrollView_->contentOffset().y()), animated);
    updatePageForScrollIndex(s);
    if (needReturn)
        if (auto *d = delegate_.get())
            d->pxImagePageScrollViewDidChangeToPageIndex(this, pageIndexForScrollIndex(s));
}

void PXImagePageScrollView::scrollToPageIndex(qint64 p, bool animated, bool needReturn)
{
    const qint64 m = pages_.size();
    const qint64 n = imageURLs_.size();
    qint64 s = p;
    if (circleEnabled_) {
        s = p + 1;
        if (p == 0 && currentScrollIndex_ == m - 2)
            s = m - 1;
        else if (p == n - 1 && currentScrollIndex_ == 1)
            s = 0;
    }
    scrollToScrollIndex(s, animated, needReturn);
    if (circleEnabled_ && !animated)
        fixPositionForCircle();
}

void PXImagePageScrollView::fixPositionForCircle()
{
    if (!circleEnabled_)
        return;
    const qint64 m = pages_.size();
    if (currentScrollIndex_ <= 0)
        scrollToScrollIndex(m - 2, false, false);
    else if (currentScrollIndex_ >= m - 1)
        scrollToScrollIndex(1, false, false);
}

void PXImagePageScrollView::updatePageForScrollIndex(qint64 s)
{
    const qint64 m = pages_.size();
    pageCtrl_->setCurrentPage(int(pageIndexForScrollIndex(s)));
    loadPageForScrollIndex(s);
    if (s - 2 >= 0)
        clearPageForScrollIndex(s - 2);
    if (s + 2 < m)
        clearPageForScrollIndex(s + 2);
    if (!loadsNeighbours_)
        return;
    if (s > 0)
        loadPageForScrollIndex(s - 1);
    if (s < m - 1)
        loadPageForScrollIndex(s + 1);
    if (circleEnabled_) {
        if (s == 1)
            loadPageForScrollIndex(m - 2);
        if (s == m - 2)
            loadPageForScrollIndex(1);
    }
}

UIScrollView *PXImagePageScrollView::makePageWrapper(const QRectF &frame, UIScrollViewDelegate *delegate)
{
    auto *page = new UIScrollView(frame);
    page->setMultipleTouchEnabled(true);
    page->setShowsHorizontalScrollIndicator(false);
    page->setShowsVerticalScrollIndicator(false);
    page->setDelegate(delegate);
    page->setMinimumZoomScale(1);
    page->setMaximumZoomScale(4);
    page->setZoomScale(1);
    return page;
}

void PXImagePageScrollView::loadPageSource(PXURLImageView *picture, const QString &source, double pixelWidth)
{
    if (isRemoteSource(source)) {
        if (pixelWidth > 0)
            picture->startLoading(source, pixelWidth);
        else
            picture->startLoading(source);
    } else if (isReadableLocalSource(source)) {
        picture->updateLayer(UIImage::imageWithContentsOfFile(source));
    }
}

PXURLImageView *PXImagePageScrollView::createImageViewWithFrame(const QRectF &frame)
{
    return new PXURLImageView(frame);
}

PXURLImageView *PXImagePageScrollView::createImageView()
{
    return new PXURLImageView();
}

void PXImagePageScrollView::loadPageForScrollIndex(qint64 s)
{
    if (!validSlot(s))
        return;
    const double W = frame().width();
    const double H = frame().height();
    if (UIScrollView *existing = pages_[int(s)]) {
        if (existing->zoomScale() != 1)
            existing->setZoomScale(1, false);
        return;
    }
    UIScrollView *page = makePageWrapper(QRectF(double(s) * W, 0, W, H), this);
    PXURLImageView *img = createImageViewWithFrame(QRectF(0, 0, W, H));
    img->setTag(kImageTag);
    img->setDelegate(this);
    img->setBShowSpinner(false);
    img->setBRoundRect(false);
    img->setBUseUrlCache(cacheEnabled_);
    img->setUserInteractionEnabled(tapEnabled_);
    const qint64 index = pageIndexForScrollIndex(s);
    img->setTagString(QString::number(index));
    page->addSubview(img);
    const QString source = (index >= 0 && index < imageURLs_.size()) ? imageURLs_[int(index)] : QString();
    loadPageSource(img, source, W);
    pages_[int(s)] = page;
    scrollView_->addSubview(page);
}

void PXImagePageScrollView::clearPageForScrollIndex(qint64 s)
{
    if (ignoreMemory_ || !validSlot(s) || !pages_[int(s)])
        return;
    UIScrollView *page = pages_[int(s)];
    if (auto *img = dynamic_cast<PXURLImageView *>(page->viewWithTag(kImageTag))) {
        img->setDelegate(nullptr);
        img->setImage(UIImage());
        img->removeFromSuperview();
    }
    page->removeFromSuperview();
    pages_[int(s)] = nullptr;
}

void PXImagePageScrollView::loadAllPages()
{
    for (qint64 i = 0; i < pages_.size(); ++i)
        loadPageForScrollIndex(i);
}

void PXImagePageScrollView::clearAllPages()
{
    for (qint64 i = 0; i < pages_.size(); ++i) {
        UIScrollView *page = pages_[int(i)];
        if (!page)
            continue;
        if (auto *img = dynamic_cast<PXURLImageView *>(page->viewWithTag(kImageTag))) {
            img->setDelegate(nullptr);
            img->setImage(UIImage());
        }
        page->removeFromSuperview();
        pages_[int(i)] = nullptr;
    }
}

UIImage PXImagePageScrollView::gotCurrentPageImage() const
{
    UIScrollView *page = pageAtSlot(currentScrollIndex_);
    auto *img = page ? dynamic_cast<PXURLImageView *>(page->viewWithTag(kImageTag)) : nullptr;
    return img ? img->photo() : UIImage();
}

void PXImagePageScrollView::pxTimerDidFired(PXTimer *)
{
    const qint64 m = pages_.size();
    // A strip nobody can see stays on its page: turning it would only cost frames. Its timer
    // rests until a change brings the strip back into sight. One that shows through a slide-in
    // panel's dimmed backdrop turns on.
    if (m == 0 || timer_->stopWhileOutOfSight(this, nullptr))
        return;
    qint64 s = currentScrollIndex_ + 1;
    if (s >= m) {
        if (circleEnabled_) {
            currentScrollIndex_ = s;
            fixPositionForCircle();
            return;
        }
        s = 0;
    }
    scrollToScrollIndex(s, true, true);
}

UIView *PXImagePageScrollView::viewForZoomingInScrollView(UIScrollView *sv)
{
    if (sv == scrollView_ || !zoomEnabled_)
        return nullptr;
    UIView *img = sv->viewWithTag(kImageTag);
    return img == sv ? nullptr : img;
}

void PXImagePageScrollView::scrollViewWillBeginDragging(UIScrollView *)
{
    keepPagesInStripWhereUnseenOutside();
    timer_->stopTimer();
}

void PXImagePageScrollView::scrollViewDidEndDecelerating(UIScrollView *sv)
{
    if (sv != scrollView_)
        return;
    const double W = frame().width();
    const qint64 m = pages_.size();
    currentScrollIndex_ = W > 0 ? qint64(std::floor((sv->contentOffset().x() - W / 2) / W)) + 1 : 0;
    if (circleEnabled_ && (currentScrollIndex_ < 1 || currentScrollIndex_ >= m - 1))
        fixPositionForCircle();
    else
        updatePageForScrollIndex(currentScrollIndex_);
    restartTimerIfPlaying();
    if (auto *d = delegate_.get())
        d->pxImagePageScrollViewDidChangeToPageIndex(this, pageIndexForScrollIndex(currentScrollIndex_));
}

void PXImagePageScrollView::scrollViewDidEndScrollingAnimation(UIScrollView *sv)
{
    if (sv == scrollView_ && circleEnabled_)
        fixPositionForCircle();
}

void PXImagePageScrollView::pxURLImageViewDidLoad(PXURLImageView *view, const UIImage &image)
{
    // The page repaints for its picture now anyway: the pages' clipping settles with it, so the
    // first turn does not repaint the whole band across the floor for it.
    keepPagesInStripWhereUnseenOutside();
    if (auto *d = delegate_.get())
        d->pxImagePageScrollViewDidFinishLoadingPage(this, view->tagString().toLongLong(), image);
}

void PXImagePageScrollView::pxURLImageViewDidTap(PXURLImageView *view, const QPointF &point, const UIImage &image)
{
    const qint64 index = view->tagString().toLongLong();
    const QString source = (index >= 0 && index < imageURLs_.size()) ? imageURLs_[int(index)] : QString();
    if (auto *d = delegate_.get())
        d->pxImagePageScrollViewDidTapInPage(this, index, point, image, source);
}

void PXImagePageScrollView::pxURLImageViewDidTouchBegain(PXURLImageView *)
{
    timer_->stopTimer();
}

void PXImagePageScrollView::pxURLImageViewDidTouchEnd(PXURLImageView *)
{
    restartTimerIfPlaying();
}
