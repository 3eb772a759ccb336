/*
 * Builds a horizontally scrolling strip of text tabs and keeps track of which tab is chosen.
 * setAvtaImageView creates one button per text from left to right and sets the content size. It
 * then passes the buttons to setThumbnailsArray, which rebuilds the subviews through resetSubViews
 * only when the list has changed. A tap on a tab runs selectedTab: every button subview is
 * repainted as unchosen, the tapped one is marked, and its tag is stored and reported to the
 * delegate along with the strip's own tag.
 */
#include "Classes/Search/PhotoThumbnailView.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

#include <QFontMetricsF>

#include <cmath>

namespace {
const QColor kThumbnailRed(255, 70, 60);
const QColor kThumbnailGrey(100, 100, 100);
constexpr double kThumbnailMeasureBox = 1000;
constexpr double kThumbnailTailRoom = 30;
} // namespace

PhotoThumbnailView::PhotoThumbnailView(const QRectF &frame) : UIScrollView(frame)
{
    setIndicatorStyle(UIScrollViewIndicatorStyle::White);
    setShowsHorizontalScrollIndicator(false);
}

QString PhotoThumbnailView::tabTitle(const QString &text)
{
    return QStringLiteral("  %1  ").arg(text);
}

double PhotoThumbnailView::tabWidth(const QString &text)
{
    const QFont font = UIFont::systemFontOfSize(kTabFontSize);
    // One line within the 1000-point box: the advance of the title, its spaces included.
    return qMin(QFontMetricsF(font).horizontalAdvance(tabTitle(text)), kThumbnailMeasureBox) + 10;
}

void PhotoThumbnailView::markTab(UIButton *button, bool chosen)
{
    button->setTitleColor(chosen ? QColor(Qt::white) : kThumbnailGrey);
    button->setBackgroundColor(chosen ? kThumbnailRed : QColor(Qt::transparent));
}

void PhotoThumbnailView::setAvtaImageView(const QStringList &texts, double, double imageGap, int)
{
    QList<UIButton *> tabs;
    // The first tab starts half a gap in, and each later tab starts one tab width plus a full gap
    // further on. With a gap of 20 and widths of 50 and 60, the tabs start at x = 10 and x = 80.
    double x = imageGap / 2;
    double total = 0;
    for (int i = 0; i < texts.size(); ++i) {
        const double w = tabWidth(texts.at(i));
        UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(QRectF(x, kTabY, w, kTabHeight));
        // The tag is the index that selectedTab stores and reports to the delegate.
        button->setTag(i);
        button->setTitle(tabTitle(texts.at(i)));
        button->titleLabel()->setFont(UIFont::systemFontOfSize(kTabFontSize));
        // Only the first tab is painted as chosen here; currentSelectedIndex_ is left as it was.
        markTab(button, i == 0);
        button->addTarget(this, [this](UIControl *sender, UIEvent *) { selectedTab(static_cast<UIButton *>(sender)); },
                          UIControlEventTouchUpInside);
        tabs.append(button);
        x += w + imageGap;
        // The running total is floored after each addition. With widths 50.6 and 60.7, it goes
        // floor(50.6) = 50, then floor(110.7) = 110.
        total = std::floor(total + w);
    }
    // The content width is one gap per tab, plus the floored widths, plus 30 of tail room. For the
    // two tabs above with a gap of 20, that is 40 + 110 + 30 = 180.
    setContentSize(QSizeF(texts.size() * imageGap + total + kThumbnailTailRoom, frame().height()));
    setThumbnailsArray(tabs);
}

void PhotoThumbnailView::setThumbnailsArray(const QList<UIButton *> &buttons)
{
    // An identical list leaves the subviews untouched.
    if (buttons == thumbnailsArray_)
        return;
    thumbnailsArray_ = buttons;
    resetSubViews();
}

void PhotoThumbnailView::resetSubViews()
{
    // Every button subview is removed, including buttons that were never in the previous list.
    for (UIView *child : subviews()) {
        if (qobject_cast<UIButton *>(child))
            child->removeFromSuperview();
    }
    for (UIButton *button : thumbnailsArray_)
        addSubview(button);
}

void PhotoThumbnailView::selectedTab(UIButton *button)
{
    currentSelectedIndex_ = button->tag();
    for (UIView *child : subviews()) {
        if (auto *tab = qobject_cast<UIButton *>(child))
            markTab(tab, false);
    }
    markTab(button, true);
    if (adelegate_)
        adelegate_->actionCategoryFilter(button->tag(), tag());
}
