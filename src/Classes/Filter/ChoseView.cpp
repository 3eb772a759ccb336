/*
 * Builds one filter option row: the constructor draws a grey hairline along the bottom, and each
 * rebuild replaces the title, the two arrows and the chooser with new ones made from the stored
 * option.
 */
#include "Classes/Filter/ChoseView.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <cmath>

ChoseView::ChoseView(const QRectF &frame) : UIView(frame)
{
    auto *line = new UIView(QRectF(10, frame.height() - 1, frame.width() - 20, 1));
    line->setBackgroundColor(QColor(220, 220, 220));
    addSubview(line);
}

void ChoseView::setBtnCountDic(const PXFilterOption &option)
{
    btnCountDic_ = option;
    creatTabView(btnCountDic_);
}

void ChoseView::setBtnCountArray(const QStringList &items)
{
    btnCountArray_ = items;
    creatTabView(btnCountDic_);
}

void ChoseView::creatTabView(const PXFilterOption &option)
{
    // Views of the previous build are removed through guarded pointers, skipping any already
    // destroyed.
    for (const QPointer<UIView> &v : std::as_const(rowViews_)) {
        if (v)
            v->removeFromSuperview();
    }
    rowViews_.clear();
    const double w = frame().width();
    const double h = frame().height();
    // "全部" goes first, so the chooser's index 0 means no pick and the option's choice n sits at
    // index n + 1, as appliedQuery reads it.
    QStringList items{QStringLiteral("全部")};
    items += option.OptionArray;

    auto *title = new UILabel(QRectF(13, 0, 70, h));
    title->setText(option.Name);
    title->setFont(UIFont::boldSystemFontOfSize(14));
    title->setTextColor(QColor(50, 50, 50));
    title->setTextAlignment(NSTextAlignment::Left);
    title->setBackgroundColor(Qt::transparent);
    auto *left = new UIImageView(QRectF(title->frame().right() + 20, 18, 7, 12));
    left->setImage(UIImage::imageNamed(QStringLiteral("fiterarrow_left.png")));
    auto *right = new UIImageView(QRectF(w - 30, 18, 7, 12));
    right->setImage(UIImage::imageNamed(QStringLiteral("fiterarrow_right.png")));
    // With the 70-point title at x 13, the left arrow starts at 103 and the chooser at 120; in a
    // 950-wide row the chooser is 790 wide and ends before the right arrow at 920.
    const double x = left->frame().right() + 10;
    chooser_ = new PhotoThumbnailView(QRectF(x, 0, w - std::floor(x) - 40, h));
    chooser_->setBackgroundColor(Qt::transparent);
    chooser_->setTag(tag());
    chooser_->setAdelegate(superView_);
    chooser_->setAvtaImageView(items, 40, 10, 1);
    for (UIView *v : {static_cast<UIView *>(title), static_cast<UIView *>(left), static_cast<UIView *>(right),
                      static_cast<UIView *>(chooser_.data())}) {
        addSubview(v);
        rowViews_.append(v);
    }
}
