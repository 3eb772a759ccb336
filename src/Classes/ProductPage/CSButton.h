#pragma once

#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIButton.h"

#include <QString>

class NSNotification;

// One value of one attribute (a colour, a size) in a variant chooser. It listens to the
// notification named after its row: a post whose object is a text selects the button when the
// text is its title (and unselects it otherwise); a post whose user info carries a non-empty
// "attr_array" enables it only when its title is in that list. The product page's colour and
// size chooser and the cart's variant screen post them. Main thread.
class CSButton : public UIButton
{
    Q_OBJECT
public:
    static constexpr const char *kAttr1Notify = "notify_name_color_size_attr1";
    static constexpr const char *kAttr2Notify = "notify_name_color_size_attr2";
    static constexpr const char *kAttrArrayKey = "attr_array";

    // initWithNotify: — observes `notifyName` when it is a valid text.
    explicit CSButton(const QString &notifyName);
    ~CSButton() override;

    // Posts `notifyName` with the values of `values` as "attr_array": the buttons of that row
    // stay enabled only for them. An empty or missing list posts nothing (nothing is narrowed).
    static void postAttrArray(const QString &notifyName, const PXJson &values);

    // Enabled exactly when the title is one of the texts of `values`, as a post of them would
    // leave it; an empty or missing list changes nothing.
    void narrowTo(const PXJson &values);

    void setSelectState(bool selected);
    bool selectState() const { return selectState_; }
    void setEnableState(bool enabled);
    void notifyDidRecieved(const NSNotification &notification);
    const QString &notifyName() const { return notifyName_; }
    void setNotifyName(const QString &name) { notifyName_ = name; }

private:
    QString notifyName_;
    bool selectState_ = false;
};

// One row of value buttons: a tile grid whose content is exactly as wide as its tiles, so a
// short row never scrolls sideways; the rows wrap into further lines.
class ColorAdnSizeView : public PXTilesView
{
    Q_OBJECT
public:
    using PXTilesView::PXTilesView;

protected:
    void setContentViewContentSize(double maxRight) override;
};
