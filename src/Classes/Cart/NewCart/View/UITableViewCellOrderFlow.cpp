/*
 * Builds the order-flow product cell. The constructor makes the name label and four labels for the
 * price and count row, giving the row's labels empty frames. shouldRequestProductImage later sets
 * their frames and colours, and loads the picture.
 */
#include "Classes/Cart/NewCart/View/UITableViewCellOrderFlow.h"

#include "Classes/Cart/NewCart/View/PXCartLegacyCellLook.h"

namespace {
constexpr double kOrderFlowLineHeight = 20;
} // namespace

UITableViewCellOrderFlow::UITableViewCellOrderFlow(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    UIView *content = contentView();
    labelName_ = legacyCellLabel(content, QRectF(116, 20, 300, kOrderFlowLineHeight));
    labelNamePrice_ = legacyCellLabel(content, QRectF());
    labelNamePrice_->setText(QStringLiteral("价格："));
    labelPrice_ = legacyCellLabel(content, QRectF(), legacyCellRed());
    labelNameCount_ = legacyCellLabel(content, QRectF());
    labelNameCount_->setText(QStringLiteral("数量："));
    labelCount_ = legacyCellLabel(content, QRectF());
}

void UITableViewCellOrderFlow::shouldRequestProductImage(const QString &url)
{
    // The row sits right under the name. With the name at y 20 and height 20, its bottom is 40, so
    // the row starts at y 40. Text starts at x 116, just right of the 100-wide picture at x 10.
    const double y = labelName_->frame().bottom();
    labelNamePrice_->setFrame(QRectF(116, y, 38, kOrderFlowLineHeight));
    labelPrice_->setFrame(QRectF(157, y, 147, kOrderFlowLineHeight));
    labelNameCount_->setFrame(QRectF(312, y, 38, kOrderFlowLineHeight));
    labelCount_->setFrame(QRectF(358, y, 46, kOrderFlowLineHeight));
    for (UILabel *grey : {labelNamePrice_.data(), labelNameCount_.data(), labelCount_.data(), labelName_.data()})
        grey->setTextColor(legacyCellGrey());
    labelPrice_->setTextColor(legacyCellRed());
    legacyCellPicture(pxImageView_, contentView(), QRectF(10, 10, 100, 100), url);
}
