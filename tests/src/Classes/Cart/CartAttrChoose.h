#pragma once

#include "Classes/Cart/NewCart/Controllers/PXCartChangeColorSizeVC.h"
#include "Classes/Cart/NewCart/View/PXCartProductAttrListThumbView.h"
#include "Classes/Cart/NewCart/View/PXCartProductAttrListView.h"
#include "Classes/Main/PXSlideLayer.h"
#include "support/PXUITestHarness.h"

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

// The colour and size change screen a tap on a row's attribute text opens, once the slide-in
// panel shows it and it is at rest; null when it does not come.
inline PXCartChangeColorSizeVC *shownColourSizePanel()
{
    PXCartChangeColorSizeVC *panel = nullptr;
    pxui::runUntil([&] {
        panel = qobject_cast<PXCartChangeColorSizeVC *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
        return panel != nullptr;
    }, 8000);
    pxui::settle();
    return panel;
}
