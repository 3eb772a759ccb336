/*
 * The table controller makes its view a screen-sized table in its own style, fed by itself, and
 * reads it back by a cast.
 */
#include "PXDevLib/PXUILib/PXBaseViewController/PXBaseUIViewController.h"

#include "platform/uikit/UIScreen.h"

void PXBaseTableViewController::loadView()
{
    auto *table = new UITableView(UIScreen::mainScreen()->bounds(), style_);
    table->setDataSource(this);
    setView(table);
}

UITableView *PXBaseTableViewController::tableView()
{
    return dynamic_cast<UITableView *>(view());
}
