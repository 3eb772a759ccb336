/*
 * Builds a one-line headline floor: a loudspeaker icon, a thin top line and a horizontal scroll
 * view holding one link button per item, laid end to end. buildContent makes the fixed parts and
 * then calls buildButtons. configView clears the strip's buttons and calls buildButtons again, so
 * both paths share the same layout. Each button routes its link and logs the tap.
 */
#include "Classes/Home/PXComponentView/PXComponent161View.h"

#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

#include <cmath>

namespace {
constexpr double kFloor161Height = 60;
} // namespace

QString PXComponent161View::titleForWord(const QString &word)
{
    return QStringLiteral("\u00b7    ") + word;
}

PXComponent161View::PXComponent161View(const PXJson &componentDict)
    : PXComponentView(componentDict)
{
    setFrame(QRectF(0, 0, kFloorWidth, kFloor161Height));
    finishConstruction();
}

void PXComponent161View::buildContent()
{
    const UIImage speaker = UIImage::imageNamed(QStringLiteral("laba.png"));
    const QSizeF iconSize = speaker.isNull() ? QSizeF(0, 0) : speaker.size();
    // The icon is centred vertically, so a 20-point-high picture lands at y = 20; a missing
    // picture gives a 0 x 0 icon at (15, 30).
    auto *icon = new UIImageView(QRectF(15, (kFloor161Height - iconSize.height()) / 2, iconSize.width(),
                                        iconSize.height()));
    icon->setImage(speaker);
    addSubview(icon);
    icon_ = icon;

    const double iconRight = icon->frame().right();
    // The strip starts 20 points past the icon and is 930 - iconRight wide, so it always ends at x
    // = 950, the floor's right edge.
    auto *strip = new UIScrollView(QRectF(iconRight + 20, 0, 930 - iconRight, kFloor161Height));
    strip->setTag(kStripTag);
    strip->setBackgroundColor(Qt::white);
    strip->setShowsHorizontalScrollIndicator(false);
    addSubview(strip);
    strip_ = strip;

    // Added after the strip, so it draws above the strip's top edge.
    auto *line = new UIView(QRectF(20, 0, 930, 1));
    line->setBackgroundColor(QColor(220, 220, 220));
    addSubview(line);

    buildButtons();
}

PXComponent161View::~PXComponent161View() = default;

void PXComponent161View::buildButtons()
{
    // Buttons sit flush, each starting where the previous one ends: a title measuring 100.3 points
    // makes a 181-point button and moves x on by 181.
    double x = 0;
    for (const PXJson &item : componentDict()["content"]["value"].elements()) {
        auto *button = cmsLinkButton();
        const QString title = titleForWord(textOf(item["link_word"]));
        button->setTitle(title, UIControlStateNormal);
        setCmsLinkUrl(button, textOf(item["link_url"]));
        // Measured in the button's own title font, before the strip's font replaces it.
        const double width = std::ceil(PXTextMeasure::widthOfText(title, button->titleLabel()->font())) + 80;
        button->setFrame(QRectF(x, 0, width, kFloor161Height));
        button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
        button->setTitleColor(QColor(100, 100, 100), UIControlStateNormal);
        button->setTitleColor(QColor(255, 70, 60), UIControlStateHighlighted);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
        button->addTarget(this, [this](UIControl *sender, UIEvent *) { buttonPressed(static_cast<UIButton *>(sender)); },
                          UIControlEventTouchUpInside);
        strip_->addSubview(button);
        x = button->frame().right();
    }
    // The content width is the sum of the button widths, so the row scrolls only when it is wider
    // than the strip; with no items it stays at zero.
    strip_->setContentSize(QSizeF(x, kFloor161Height));
}

void PXComponent161View::configView()
{
    // buildButtons uses strip_ without a check, so it must not run before buildContent has made
    // the strip.
    if (!strip_)
        return;
    const QList<UIView *> old = strip_->subviews();
    // Only buttons are removed; the new ones are laid out again from x = 0.
    for (UIView *v : old)
        if (dynamic_cast<UIButton *>(v))
            v->removeFromSuperview();
    buildButtons();
}

void PXComponent161View::buttonPressed(UIButton *sender)
{
    PXUIUtils::actionForLinkURL(cmsLinkUrl(sender));
    UserOperateLog::AddUserOperate(1002, 9002, QString(), QString::number(floorIndex()));
}
