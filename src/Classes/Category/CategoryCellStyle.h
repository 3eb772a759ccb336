#pragma once

#include "Classes/Category/CategorySubCell.h"
#include "Classes/Filter/Model/CommonCategory.h"
#include "PXDevLib/PXUILib/PXTableViewV2/PXTableViewV2.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITableView.h"

#include <QColor>
#include <QRectF>
#include <QString>

// What the older category rows and lists share: the bundle picture named by a category key, the
// one-point row line, and the second- and third-level list panels.

// The bundle picture "<key>.png" of a category key. The key comes from the mall's answer, so
// only a key of letters and digits names a picture; any other gives no picture.
inline QString categoryKeyImageName(const QString &key)
{
    if (key.isEmpty())
        return QString();
    for (const QChar c : key)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return QString();
    return key + QStringLiteral(".png");
}

inline UIImage categoryKeyImage(const QString &key)
{
    const QString name = categoryKeyImageName(key);
    return name.isEmpty() ? UIImage() : UIImage::imageNamed(name);
}

// A one-point line of a plain colour (the same picture when highlighted).
inline UIImageView *categoryRowLine(const QRectF &frame, const QColor &color)
{
    auto *line = new UIImageView(frame);
    const UIImage picture = UIImage::imageWithColor(color);
    line->setImage(picture);
    line->setHighlightedImage(picture);
    return line;
}

// Builds a side list panel of the older category browser in `panel`: grey 245, a table over
// the whole panel (clear, no separators, 20-point empty header and footer) with `delegate`, and
// a one-point line of grey 220 along the left edge.
inline PXTableViewV2 *categorySideList(UIView *panel, PXTableViewV2Delegate *delegate)
{
    panel->setBackgroundColor(QColor(245, 245, 245));
    auto *list = new PXTableViewV2(panel->bounds());
    list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    list->setDelegate(delegate);
    UITableView *table = list->tableView();
    table->setBackgroundColor(Qt::transparent);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    for (bool header : {true, false}) {
        auto *edge = new UIView(QRectF(0, 0, table->bounds().width(), 20));
        edge->setBackgroundColor(Qt::transparent);
        edge->setUserInteractionEnabled(false);
        if (header)
            table->setTableHeaderView(edge);
        else
            table->setTableFooterView(edge);
    }
    panel->addSubview(list);
    auto *line = new UIView(QRectF(0, 0, 1, panel->bounds().height()));
    line->setBackgroundColor(QColor(220, 220, 220));
    line->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    panel->addSubview(line);
    return list;
}

// Shows the categories as CategorySubCell rows; an empty list keeps the rows shown before.
inline void categoryFillSideList(PXTableViewV2 *list, const QList<std::shared_ptr<CommonCurrentCat>> &entries)
{
    if (entries.isEmpty())
        return;
    list->clearDatasOfSection(0);
    QVariantList rows;
    for (const auto &entry : entries)
        rows.append(QVariant::fromValue(entry));
    list->appendDataArray(rows, CategorySubCell::registeredName(), 0);
    list->refreshTable();
}
