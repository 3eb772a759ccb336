/*
 * Builds one 60-point menu row with an icon and a title label, and switches both between an on and
 * an off look. The constructor lays them out and starts off; bindString fills them from the title.
 * setHighlighted and setSelected pass the state to BaseCell first, then apply the look through
 * applyOn.
 */
#include "Classes/MyPelora/MySelfPelo/MyPeloLeftCell.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

MyPeloLeftCell::MyPeloLeftCell() : BaseCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    setFrame(QRectF(0, 0, 182, kRowHeight));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    icon_ = new UIImageView(kIconFrame);
    contentView()->addSubview(icon_);
    title_ = new UILabel(kTitleFrame);
    title_->setFont(UIFont::systemFontOfSize(16));
    contentView()->addSubview(title_);
    applyOn(false);
}

void MyPeloLeftCell::bindString(const QString &title)
{
    // A title without a picture shows an empty icon.
    icon_->setImage(UIImage::imageNamed(title));
    // The "点击" variant is what applyOn's setHighlighted(true) switches the icon to.
    icon_->setHighlightedImage(UIImage::imageNamed(title + QStringLiteral("点击")));
    title_->setText(title);
}

void MyPeloLeftCell::setHighlighted(bool highlighted, bool animated)
{
    BaseCell::setHighlighted(highlighted, animated);
    // When a touch ends on a selected row, isSelected keeps it on.
    applyOn(highlighted || isSelected());
}

void MyPeloLeftCell::setSelected(bool selected, bool animated)
{
    BaseCell::setSelected(selected, animated);
    applyOn(selected);
}

void MyPeloLeftCell::applyOn(bool on)
{
    setBackgroundColor(on ? kOnBackground : QColor(Qt::transparent));
    // Cleared on every change so the cell's own background shows through.
    contentView()->setBackgroundColor(Qt::transparent);
    title_->setTextColor(on ? QColor(Qt::white) : kOffTitle);
    icon_->setHighlighted(on);
}
