#include "Classes/MyPelora/MySelfPelo/UITableViewPeloTextCell.h"

#include "Classes/MyPelora/MySelfPelo/SecondCentreStyle.h"

UITableViewPeloTextCell::UITableViewPeloTextCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setBackgroundColor(Qt::white);
    labelText_ = new UILabel(QRectF(20, 10, 100, 25));
    labelText_->setBackgroundColor(Qt::transparent);
    labelText_->setFont(UIFont::systemFontOfSize(14));
    labelText_->setTextColor(SecondCentreStyle::kLight);
    contentView()->addSubview(labelText_);
}

void UITableViewPeloTextCell::setImageindex(long, const QString &text)
{
    if (!text.isNull())
        labelText_->setText(text);
    labelText_->setFont(UIFont::systemFontOfSize(14));
    labelText_->setTextColor(SecondCentreStyle::kLight);
    labelText_->setHighlightedTextColor(SecondCentreStyle::kRed);
}
