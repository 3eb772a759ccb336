#pragma once

#include "Classes/Cart/NewCart/View/PXCartProductAttrListThumbView.h"
#include "Classes/Cart/NewCart/View/PXCartProductAttrListView.h"

#include <gtest/gtest.h>

// Chooses `value` in an attribute list of the colour and size panel, as a tap on its chip does.
inline void attrPanelChoose(PXCartProductAttrListView *list, const QString &value)
{
    for (PXCartProductAttrListThumbView *chip : list->thumbsContainer())
        if (chip->attrKey() == value) {
            chip->setIsSelecting(true);
            list->thumbClicked(chip);
            return;
        }
    ADD_FAILURE() << "no chip " << value.toStdString();
}
