/*
 * Builds and fills the request-list row declared in the header. The constructor lays out three
 * views at rowWidth(): a full-width grey selection view, a multi-line label inset by kTextX and
 * kTextY, and a one-point separator at kMinHeight. setCellData then redacts the URL, measures its
 * height, moves the separator, and resizes the cell and its content view to match. registeredName
 * registers the class with the table-cell registry on its first call, so rows must ask for the
 * name through it before the table makes a cell.
 */
#include "PXEngine/Utilities/ActionMenu/URLListCell.h"

#include "PXEngine/OldService/PXService/PXOldService.h"
#include "PXEngine/Utilities/ActionMenu/ActionMenuStyle.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>

QString URLListCell::registeredName()
{
    // The function-local static runs the registration lambda once per process, even when the first
    // calls come from several threads at the same time.
    static const bool registered = [] {
        PXTableCellRegistry::registerCellClass<URLListCell>(QStringLiteral("URLListCell"));
        return true;
    }();
    Q_UNUSED(registered);
    return QStringLiteral("URLListCell");
}

double URLListCell::rowWidth()
{
    if (Utilities::checkIsIPad())
        return kPadWidth;
    UIWindow *window = UIApplication::sharedApplication()->keyWindow();
    // When there is no key window the width starts from 0, so the result is 0 - 65 = -65.
    return (window ? window->bounds().width() : 0) - kOtherWidthInset;
}

URLListCell::URLListCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    const double w = rowWidth();
    setSelectionStyle(UITableViewCellSelectionStyle::Gray);
    contentView()->setBackgroundColor(Qt::white);
    auto *selected = new UIView(QRectF(0, 0, w, kMinHeight));
    selected->setBackgroundColor(QColor(217, 217, 217));
    setSelectedBackgroundView(selected);

    auto *label = new UILabel(QRectF(kTextX, kTextY, w - 2 * kTextX, kMinHeight - 2 * kTextY));
    label->setBackgroundColor(Qt::transparent);
    label->setUserInteractionEnabled(false);
    label->setNumberOfLines(0);
    label->setFont(UIFont::boldSystemFontOfSize(12));
    label->setTextColor(amTextGrey());
    contentView()->addSubview(label);
    tView_ = label;

    auto *separator = new UIView(QRectF(0, kMinHeight - 1, w, 1));
    separator->setBackgroundColor(amLineGrey());
    contentView()->addSubview(separator);
    line_ = separator;
}

void URLListCell::setCellData(const QVariant &data)
{
    if (data.typeId() != QMetaType::QString)
        return;
    const QString text = PXOldService::redactedForLog(data.toString());
    tView_->setText(text);
    QRectF labelFrame = tView_->frame();
    // The text is measured at the label's width and capped at kMeasureHeight. For example, a text
    // 30 points high gives h = 30 and a cell height of max(30 + 11, 50) = 50, while a text 60
    // points high gives 71.
    const double h = std::min(kMeasureHeight,
                              PXTextMeasure::sizeOfText(text, UIFont::boldSystemFontOfSize(12), labelFrame.width()).height());
    labelFrame.setHeight(h);
    tView_->setFrame(labelFrame);
    const double cellHeight = std::max(h + kTextExtra, kMinHeight);
    QRectF lineFrame = line_->frame();
    // The separator keeps its x and width and moves to the cell's last point row.
    lineFrame.moveTop(cellHeight - 1);
    line_->setFrame(lineFrame);
    // The cell first: its content view follows its size, and then takes the exact height.
    QRectF own = frame();
    own.setHeight(cellHeight);
    setFrame(own);
    QRectF content = contentView()->frame();
    content.setHeight(cellHeight);
    contentView()->setFrame(content);
}
