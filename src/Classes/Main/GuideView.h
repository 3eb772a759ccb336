#pragma once

#include "PXDevLib/PXUILib/PXPageScrollView/PXPageScrollView.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QStringList>

class UIButton;

// The first-run guide: full-screen help pictures over the root screen, paged sideways. A
// button on the last page closes it; so does paging back onto the last page after a drag past
// its end. Closing fades the guide out and records the application's version, so the guide
// does not come again until the next version.
class GuideView : public UIView, public PXPageScrollViewDataSource, public PXPageScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kOverscrollToClose = 60.0;   // points past the last page
    static constexpr int kLastPageCloseButtonTag = 30081;

    GuideView(const QRectF &frame, int guideType);

    // The pictures shown, for either guide type.
    static QStringList defaultImageNames();
    // "PXHelp_0.png" to "PXHelp_3.png" for the guide types 1 and 2, none otherwise.
    static QStringList imageNamesForGuideType(int guideType);

    // Fades out in 0.3 s; when the fade has ended the version is saved and the guide removed.
    void close();
    void closeGuideAction(UIButton *sender);

    qint64 numberOfPagesInPageScrollView(PXPageScrollView *view) override;
    UIView *pageScrollView(PXPageScrollView *view, qint64 pageIndex) override;
    void pxPageScrollViewOverLastPage(PXPageScrollView *view) override;
    void pxPageScrollViewDidChangeToPageIndex(PXPageScrollView *view, qint64 pageIndex) override;

    PXPageScrollView *pageScrollView() const { return m_pageScrollView.data(); }
    UIButton *closeBtn() const { return m_closeBtn.data(); }
    const QStringList &imageNames() const { return m_imageNames; }
    bool canClose() const { return m_canClose; }
    bool isClosing() const { return m_closing; }

private:
    QPointer<PXPageScrollView> m_pageScrollView;
    QPointer<UIButton> m_closeBtn;
    QStringList m_imageNames;
    bool m_canClose = false;
    bool m_closing = false;
};
