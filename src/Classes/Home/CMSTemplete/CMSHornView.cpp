/*
 * Runs the headline ticker. build turns the data source into headline maps, adds the horn and the
 * first headline button, and starts the repeating timer only when there is a second headline. Each
 * tick makes the button after the shown one, found by its tag, and slides both. The completion
 * then makes the newcomer current. nextButton_ is set only while a slide is under way, and every
 * path that replaces buttons clears or promotes it.
 */
#include "Classes/Home/CMSTemplete/CMSHornView.h"

#include "Classes/Home/CMSTemplete/CMSButton.h"
#include "PXEngine/Model/PXModelList.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewVisibility.h"

CMSHornView::CMSHornView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    // Clipping hides the headlines while they sit above or below the ticker during a slide.
    setClipsToBounds(true);
    timer_ = new PXTimer(this);
    timer_->setTimeInterval(kChangeSeconds);
    timer_->setBRepeat(true);
    timer_->setDelegate(this);
}

CMSHornView::~CMSHornView()
{
    // The delegate pointer is cleared before the timer stops, so the timer keeps no pointer to
    // this view.
    timer_->setDelegate(nullptr);
    timer_->stopTimer();
}

void CMSHornView::setDataSource(const PXJson &d)
{
    dataSource_ = d;
    // The next drawing rebuilds the ticker from this data.
    built_ = false;
    setNeedsDisplay();
}

QVariantList CMSHornView::convertDatasFromSource(const PXJson &source)
{
    QVariantList out;
    if (!source.isArray())
        return out;
    for (const PXJson &item : source.elements()) {
        if (!item.isObject() || item["link_word"].isNil())
            continue;
        QVariantMap headline{{QStringLiteral("link_word"), pxScalarAsItComes(item, "link_word")}};
        const QString link = pxScalarAsItComes(item, "link_url");
        if (!link.isEmpty())
            headline.insert(QStringLiteral("link_url"), link);
        out << headline;
    }
    return out;
}

void CMSHornView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    if (!built_)
        build();
}

void CMSHornView::build()
{
    built_ = true;
    // The timer stops before the buttons are removed; it restarts at the end only for two or more
    // headlines.
    timer_->stopTimer();
    const QList<UIView *> old = subviews();
    for (UIView *v : old) {
        v->removeFromSuperview();
        v->deleteLater();
    }
    curButton_ = nullptr;
    nextButton_ = nullptr;
    hornDatas_ = convertDatasFromSource(dataSource_);
    // With no headline the ticker folds to height 0 and the timer stays stopped.
    if (hornDatas_.isEmpty()) {
        QRectF f = frame();
        f.setHeight(0);
        setFrame(f);
        return;
    }
    auto *horn = new UIImageView(QRectF(0, 0, kHornWidth, frame().height()));
    horn->setImage(UIImage::imageNamed(QStringLiteral("laba.png")));
    addSubview(horn);
    curButton_ = createButtonForIndex(0);
    addSubview(curButton_);
    if (hornDatas_.size() >= 2)
        timer_->startTimer();
}

CMSButton *CMSHornView::createButtonForIndex(int index)
{
    if (hornDatas_.isEmpty() || index < 0 || index >= hornDatas_.size())
        return nullptr;
    const QVariantMap headline = hornDatas_.at(index).toMap();
    // The button starts after the 40-point horn and is 50 points narrower than the ticker, which
    // leaves 10 points on the right.
    auto *button = new CMSButton(QRectF(kHornWidth, 0, frame().width() - 50, frame().height()));
    button->setBackgroundColor(backgroundColor());
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    button->titleLabel()->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    button->setTitleColor(QColor(50, 50, 50), UIControlStateNormal);
    button->setTitleColor(QColor(50, 220, 210), UIControlStateHighlighted);
    button->setTarget(target());
    button->setLinkURL(headline.value(QStringLiteral("link_url")).toString());
    button->setTitle(headline.value(QStringLiteral("link_word")).toString(), UIControlStateNormal);
    // The tag holds the headline's index; each tick reads it to pick the next one.
    button->setTag(index);
    return button;
}

void CMSHornView::pxTimerDidFired(PXTimer *timer)
{
    Q_UNUSED(timer);
    // Headlines out of sight do not slide, and the timer rests (no wake-ups) until a change
    // brings the ticker back into sight: the next headline slides in a full interval after that.
    // Behind a slide-in panel's dimmed backdrop the ticker still shows, and slides on.
    if (!curButton_ || timer_->stopWhileOutOfSight(this, nullptr))
        return;
    // Wraps after the last: with three headlines the tags go 0, 1, 2, 0.
    const int next = curButton_->tag() + 1 < hornDatas_.size() ? curButton_->tag() + 1 : 0;
    CMSButton *incoming = createButtonForIndex(next);
    // Only an empty headline list yields no button here; the ticker then stays still.
    if (!incoming) {
        timer_->stopTimer();
        return;
    }
    // A change still sliding ends now: its outgoing headline goes.
    if (nextButton_) {
        curButton_->removeFromSuperview();
        curButton_->deleteLater();
        curButton_ = nextButton_;
    }
    nextButton_ = incoming;
    QRectF start = incoming->frame();
    // The newcomer waits one height below, transparent, until the animation brings it up.
    start.moveTop(start.height());
    incoming->setFrame(start);
    incoming->setAlpha(0);
    addSubview(incoming);
    QPointer<CMSButton> out = curButton_;
    QPointer<CMSButton> in = incoming;
    QPointer<CMSHornView> self(this);
    UIView::animate(kSlideSeconds, [out, in] {
        if (out) {
            QRectF f = out->frame();
            f.moveTop(-f.height());
            out->setFrame(f);
            out->setAlpha(0);
        }
        if (in) {
            QRectF f = in->frame();
            f.moveTop(0);
            in->setFrame(f);
            in->setAlpha(1);
        }
    }, [self, out, in](bool) {
        // A later tick may have replaced nextButton_ and already removed this outgoing headline;
        // this completion then does nothing.
        if (!self || !in || self->nextButton_ != in)
            return;
        // The outgoing headline is removed only if it is still a child of this ticker.
        if (out && out->superview() == self) {
            out->removeFromSuperview();
            out->deleteLater();
        }
        self->curButton_ = in;
        self->nextButton_ = nullptr;
    });
}
