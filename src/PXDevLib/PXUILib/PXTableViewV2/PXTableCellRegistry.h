#pragma once

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"

#include <QString>
#include <QVariant>
#include <functional>

// The row-cell contract of the table wrappers: a cell that shows one row's object. After
// setCellData the cell's content view height is the row's height.
class PXCellDataReceiver
{
public:
    virtual ~PXCellDataReceiver() = default;
    virtual void setCellData(const QVariant &data) = 0;
};

// The fixed table of cell classes that rows may name. A row's "cell" text picks a class from
// here and nowhere else; a name that is not registered gives the blank cell.
class PXTableCellRegistry
{
public:
    using Factory = std::function<UITableViewCell *(UITableViewCellStyle style, const QString &reuseIdentifier)>;

    static void registerCellClass(const QString &name, Factory factory);
    template <typename T>
    static void registerCellClass(const QString &name)
    {
        registerCellClass(name, [](UITableViewCellStyle style, const QString &reuse) -> UITableViewCell * {
            return new T(style, reuse);
        });
    }
    static bool isRegistered(const QString &name);
    // A new cell of the named class, or nullptr when the name is not registered.
    static UITableViewCell *create(const QString &name, UITableViewCellStyle style, const QString &reuseIdentifier);
};
