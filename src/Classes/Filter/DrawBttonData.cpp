/*
 * Lays out the crumb and sub-category buttons in a row from their measured text, keeping guarded
 * references in two lists and forwarding each tap to the delegate: crumbs to selecteCate,
 * sub-categories to creatAnimationShowDown. Each builder call empties its list first without
 * removing the views made before.
 */
#include "Classes/Filter/DrawBttonData.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {
constexpr double kDrawCrumbBox = 1000;
constexpr double kDrawSubBox = 100009;

QSizeF drawButtonTextSize(const QString &text, double box)
{
    // Both sides of the measured size are clamped to the box.
    const QSizeF size = PXTextMeasure::sizeOfText(text, UIFont::systemFontOfSize(DrawBttonData::kCrumbFont), box);
    return QSizeF(qMin(size.width(), box), qMin(size.height(), box));
}
} // namespace

int DrawBttonData::crumbCount() const
{
    int n = 0;
    // Arrows are skipped by the cast, and destroyed entries give null and are not counted.
    for (const QPointer<UIView> &v : thumbnailsArray_)
        n += qobject_cast<UIButton *>(v.data()) ? 1 : 0;
    return n;
}

void DrawBttonData::showAllCategoryName(const QStringList &names)
{
    if (names.isEmpty())
        return;
    thumbnailsArray_.clear();
    double x = 10;
    for (int i = 0; i < names.size(); ++i) {
        const QSizeF size = drawButtonTextSize(names.at(i), kDrawCrumbBox);
        UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(QRectF(x, 10, size.width() + 10, size.height() + 10));
        button->setBackgroundColor(Qt::transparent);
        button->setTitle(names.at(i));
        button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(kCrumbFont));
        button->setTitleColor(QColor(50, 50, 50));
        // Crumb tags run 0, 1, 2 and so on; arrow tags add kArrowTagBase, keeping them far above
        // the crumb tags.
        button->setTag(i);
        button->addTarget(this, [this](UIControl *sender, UIEvent *) { selectedOneTab(static_cast<UIButton *>(sender)); },
                          UIControlEventTouchUpInside);
        thumbnailsArray_.append(button);
        // With text 50 wide at x 10, the button spans 10 to 70, its arrow 75 to 82, and the next
        // crumb starts at 85.
        auto *arrow = new UIImageView(QRectF(x + size.width() + 15, 17, 7, 12));
        arrow->setImage(UIImage::imageNamed(QStringLiteral("fiterarrow_right.png")));
        arrow->setTag(kArrowTagBase + i);
        thumbnailsArray_.append(arrow);
        x += size.width() + 25;
    }
}

void DrawBttonData::selectCategoryList(const PXModelList<CommonCategory> &categories)
{
    if (!categories || categories->isEmpty())
        return;
    secondfilterArray_.clear();
    sWidth_ = 0;
    double x = 10;
    for (int i = 0; i < categories->size(); ++i) {
        const auto &c = categories->at(i);
        // A missing category still gets a button, titled "()".
        const QString text = QStringLiteral("%1(%2)").arg(c ? c->Name() : QString(), c ? c->Count() : QString());
        const QSizeF size = drawButtonTextSize(text, kDrawSubBox);
        UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(QRectF(x, 10, size.width() + 15, size.height() + 15));
        button->setBackgroundColor(Qt::transparent);
        button->setTitle(text);
        button->setTitleColor(QColor(100, 100, 100));
        button->titleLabel()->setFont(UIFont::systemFontOfSize(kCrumbFont));
        button->setTag(i);
        button->addTarget(this, [this](UIControl *sender, UIEvent *) { selectedTab(static_cast<UIButton *>(sender)); },
                          UIControlEventTouchUpInside);
        secondfilterArray_.append(button);
        // sWidth_ sums only the truncated text widths, without the 15-point padding or the
        // 25-point steps: widths 40.7 and 30.2 give 70.
        sWidth_ += int(size.width());
        x += size.width() + 25;
    }
}

void DrawBttonData::selectedOneTab(UIButton *button)
{
    // Without a delegate a tap is dropped.
    if (delegate_)
        delegate_->selecteCate(button);
}

void DrawBttonData::selectedTab(UIButton *button)
{
    if (delegate_)
        delegate_->creatAnimationShowDown(button);
}
