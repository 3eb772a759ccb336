/*
 * Shows the title of a first-level PXShow1st or a PXSubCategory in a 230 x 45 row with a grey
 * selected background, text that turns red when chosen and a divider at y 44. The title is read
 * through the model's field table, so both entry kinds share one cell.
 */
#include "Classes/Category/CategoryMainSubCell.h"

#include "Classes/Category/CategoryCellStyle.h"
#include "Classes/Category/Model/PXCategory1st.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

namespace {

// The "title" of a category entry of either level, through the model's field table.
QString categoryMainSubTitle(const QVariant &data)
{
    // Each known entry type becomes the base model pointer; anything else falls back to a plain
    // PXModelPtr, null when the variant holds none.
    PXModelPtr model;
    if (auto show = data.value<std::shared_ptr<PXShow1st>>())
        model = show;
    else if (auto sub = data.value<std::shared_ptr<PXSubCategory>>())
        model = sub;
    else
        model = data.value<PXModelPtr>();
    if (!model)
        return QString();
    // An entry without a "title" field, or whose field has no text getter, shows an empty title.
    const PXModelField *field = model->fieldRegistry().find("title");
    return field && field->getText ? field->getText(*model) : QString();
}

} // namespace

QString CategoryMainSubCell::registeredName()
{
    static const bool registered = [] {
        PXTableCellRegistry::registerCellClass<CategoryMainSubCell>(QStringLiteral("CategoryMainSubCell"));
        return true;
    }();
    Q_UNUSED(registered);
    return QStringLiteral("CategoryMainSubCell");
}

CategoryMainSubCell::CategoryMainSubCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setFrame(QRectF(0, 0, kWidth, kHeight));
    contentView()->setBackgroundColor(QColor(250, 250, 250));
    setSelectionStyle(UITableViewCellSelectionStyle::Gray);
    setAccessoryType(UITableViewCellAccessoryType::None);
    auto *selected = new UIView(QRectF(0, 0, kWidth, kHeight));
    selected->setBackgroundColor(QColor(245, 245, 245));
    setSelectedBackgroundView(selected);

    tLabel_ = new UILabel(QRectF(50, 12.5, 170, 20));
    tLabel_->setBackgroundColor(Qt::transparent);
    tLabel_->setTextAlignment(NSTextAlignment::Left);
    tLabel_->setFont(UIFont::systemFontOfSize(14));
    tLabel_->setTextColor(QColor(100, 100, 100));
    tLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    tLabel_->setHighlightedTextColor(QColor(255, 70, 60));
    contentView()->addSubview(tLabel_);
    contentView()->addSubview(categoryRowLine(QRectF(0, 44, kWidth, 1), QColor(230, 230, 230)));
}

void CategoryMainSubCell::setCellData(const QVariant &data)
{
    // No data leaves the row's earlier title in place.
    if (!data.isValid() || data.isNull())
        return;
    tLabel_->setText(categoryMainSubTitle(data));
    // Keeps the content view's origin and width but forces its height to 45, then sizes the cell
    // to match at its own origin: a content frame of 0, 0, 230, 44 becomes 0, 0, 230, 45.
    const QRectF content = contentView()->frame();
    const QRectF row(content.x(), content.y(), content.width(), kHeight);
    contentView()->setFrame(row);
    setFrame(QRectF(frame().topLeft(), row.size()));
}
