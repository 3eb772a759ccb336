/*
 * Shows a full-screen run of help pictures, one per page, in a sideways page view for which the
 * guide is both data source and delegate. The page count and the last page both come from
 * m_imageNames, so the page view, the enter button and the hidden close button all agree on which
 * page is last. Three paths lead to close(): the enter button on the last page, the corner button
 * that is visible only on the last page, and a return to the last page after the page view has
 * reported a drag past its end. close() runs its fade only once; when the fade ends it saves the
 * client version and detaches the guide.
 */
#include "Classes/Main/GuideView.h"

#include "Classes/Main/Global.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

GuideView::GuideView(const QRectF &frame, int guideType)
    : UIView(frame)
{
    Q_UNUSED(guideType);  // both guide types show the same pictures
    // Everything below reads this list: its size is the page count and its last index is the page
    // that gets the buttons.
    m_imageNames = defaultImageNames();
    setBackgroundColor(clearColor());

    auto *pages = new PXPageScrollView(QRectF(QPointF(0, 0), frame.size()));
    pages->setBackgroundColor(clearColor());
    pages->setZoomEnabled(false);
    pages->setPageCtrlEnabled(false);
    pages->setCircleEnabled(false);
    pages->setLoadingStyle(2);
    pages->setIngoreMemory(true);
    pages->setDataSource(this);
    pages->setDelegate(this);
    addSubview(pages);
    m_pageScrollView = pages;

    auto *closeButton = new UIButton(QRectF(900, 530, 100, 130));
    closeButton->setBackgroundColor(clearColor());
    // Starts hidden; pxPageScrollViewDidChangeToPageIndex shows it only while the last page is
    // current.
    closeButton->setHidden(true);
    closeButton->addTarget(this, [this](UIControl *, UIEvent *) { close(); }, UIControlEventTouchUpInside);
    addSubview(closeButton);
    m_closeBtn = closeButton;
}

QStringList GuideView::defaultImageNames()
{
    return {QStringLiteral("PXHelp_0.png"), QStringLiteral("PXHelp_1.png"), QStringLiteral("PXHelp_2.png")};
}

QStringList GuideView::imageNamesForGuideType(int guideType)
{
    if (guideType != 1 && guideType != 2)
        return {};
    return {QStringLiteral("PXHelp_0.png"), QStringLiteral("PXHelp_1.png"), QStringLiteral("PXHelp_2.png"),
            QStringLiteral("PXHelp_3.png")};
}

qint64 GuideView::numberOfPagesInPageScrollView(PXPageScrollView *)
{
    return m_imageNames.size();
}

UIView *GuideView::pageScrollView(PXPageScrollView *, qint64 pageIndex)
{
    // An index outside the list gets no page: the data source answers null.
    if (pageIndex < 0 || pageIndex >= m_imageNames.size())
        return nullptr;
    const QRectF bounds(QPointF(0, 0), frame().size());
    auto *page = new UIView(bounds);
    auto *picture = new UIImageView(bounds);
    // Full-screen pages shown once: their memory goes with the guide.
    picture->setImage(UIImage::imageNamedOnce(m_imageNames.at(int(pageIndex))));
    page->addSubview(picture);
    // With the three default names only page 2 gets the enter button.
    if (pageIndex == m_imageNames.size() - 1) {
        auto *enter = new UIButton(QRectF(412, 640, 200, 65));
        enter->setTag(kLastPageCloseButtonTag);
        enter->setBackgroundColor(clearColor());
        enter->setShowsTouchWhenHighlighted(true);
        enter->addTarget(this, [this](UIControl *sender, UIEvent *) { closeGuideAction(qobject_cast<UIButton *>(sender)); },
                         UIControlEventTouchUpInside);
        page->addSubview(enter);
    }
    return page;
}

void GuideView::pxPageScrollViewOverLastPage(PXPageScrollView *)
{
    // Set once and never cleared, so every later arrival on the last page closes the guide.
    m_canClose = true;
}

void GuideView::pxPageScrollViewDidChangeToPageIndex(PXPageScrollView *, qint64 pageIndex)
{
    // With three names only index 2 counts as last, which both shows the corner button and allows
    // the delayed close.
    const bool last = pageIndex == m_imageNames.size() - 1;
    if (m_closeBtn)
        m_closeBtn->setHidden(!last);
    // The delayed close goes through close(), so a button tap during the 500 delay still leads to
    // only one fade.
    if (last && m_canClose)
        dispatch_after(500, this, [this] { close(); });
}

void GuideView::closeGuideAction(UIButton *)
{
    close();
}

void GuideView::close()
{
    // Repeated calls return here, so the fade, the version save and the removal happen once per
    // guide.
    if (m_closing)
        return;
    m_closing = true;
    // The guide may be deleted before the animation blocks run; the weak pointer lets both blocks
    // see that.
    QPointer<GuideView> self(this);
    UIView::animate(0.3, [self] {
        if (self)
            self->setAlpha(0);
    },
                    [self](bool) {
                        // The version is saved even if the guide is already gone, so the guide
                        // still counts as seen.
                        Global::sharedGlobal()->saveClientVersion();
                        if (self)
                            self->removeFromSuperview();   // a detached view is deleted
                    });
}
