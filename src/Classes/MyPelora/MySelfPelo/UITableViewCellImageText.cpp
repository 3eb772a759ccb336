#include "Classes/MyPelora/MySelfPelo/UITableViewCellImageText.h"

#include "Classes/MyPelora/MySelfPelo/SecondCentreStyle.h"
#include "platform/uikit/UIImage.h"

namespace {

// The column pictures by index (normal, pressed).
struct ImageTextColumn {
    const char *normal;
    const char *pressed;
};
const ImageTextColumn kImageTextColumns[] = {{"mydingdan.png", "mydingdan_press.png"},
                                             {"myshoucang.png", "myshoucang_press.png"},
                                             {"dizhi.png", "dizhi_press.png"}};
const ImageTextColumn kImageTextLike{"xihuan.png", "xihuan_press.png"};

} // namespace

UITableViewCellImageText::UITableViewCellImageText(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    // The layout of the cell's interface file: picture column, title, a line along the bottom.
    buttoncolumn_ = new UIButton(QRectF(20, 10, 40, 40));
    contentView()->addSubview(buttoncolumn_);
    imageview_ = new UIImageView(QRectF(240, 22, 8, 15));
    contentView()->addSubview(imageview_);
    labeltext_ = new UILabel(QRectF(75, 15, 150, 30));
    labeltext_->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(labeltext_);
    lineimageview_ = new UIImageView(QRectF(0, kCellHeight - 1, kCellWidth, 1));
    lineimageview_->setBackgroundColor(SecondCentreStyle::kLine);
    contentView()->addSubview(lineimageview_);
}

void UITableViewCellImageText::setImageindex(long index, const QString &text)
{
    auto *selected = new UIView(QRectF(0, 0, kCellWidth, kCellHeight));
    selected->setBackgroundColor(QColor(255, 142, 0));
    setSelectedBackgroundView(selected);
    buttoncolumn_->setUserInteractionEnabled(false);
    const ImageTextColumn *column = nullptr;
    if (index >= 0 && index <= 2)
        column = &kImageTextColumns[index];
    else if (index >= 3 && index <= 7)
        column = &kImageTextLike;
    if (column) {
        buttoncolumn_->setBackgroundImage(UIImage::imageNamed(QString::fromLatin1(column->normal)), UIControlStateNormal);
        buttoncolumn_->setBackgroundImage(UIImage::imageNamed(QString::fromLatin1(column->pressed)), UIControlStateHighlighted);
    }
    if (!text.isNull())
        labeltext_->setText(text);
    labeltext_->setFont(UIFont::boldSystemFontOfSize(16));
    labeltext_->setTextColor(SecondCentreStyle::kText);
    labeltext_->setHighlightedTextColor(Qt::white);
}
