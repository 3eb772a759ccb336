#pragma once

#include "Classes/Cart/NewCart/Controllers/PXCartChangeColorSizeVC.h"
#include "Classes/Cart/NewCart/View/PXCartProductAttrListThumbView.h"
#include "Classes/Cart/NewCart/View/PXCartProductAttrListView.h"
#include "Classes/Main/PXSlideLayer.h"
#include "support/PXUITestHarness.h"

#include <gtest/gtest.h>

#include <initializer_list>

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

// Taps the colour and size screen's chips titled `titles`, in order, each left to come to rest;
// false (with a failure) at the first that is not there.
inline bool tapColourSizeChips(PXCartChangeColorSizeVC *panel, std::initializer_list<const char *> titles)
{
    for (const char *title : titles) {
        UIButton *chip = nullptr;
        for (UIButton *b : pxui::findAll<UIButton>(panel->view()))
            if (!chip && b->titleForState(UIControlStateNormal) == QString::fromUtf8(title))
                chip = b;
        if (!chip || !pxui::tap(chip)) {
            ADD_FAILURE() << "no chip " << title;
            return false;
        }
        pxui::settle();
    }
    return true;
}
