#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "Classes/Home/MIXTemplete/MIXFilling.h"
#include "platform/uikit/UIView.h"

#include <QHash>

// The MIX engine's nested template: the views of its "compo_templete" built against its data,
// where a view can be hidden by the data and a hidden view lends its place ("frameY_depen") or
// changes a height ("depend_compoIndex" with a "height_depen" expression). Made by UIBuilder;
// main thread.
class MIXSubView : public UIView, public CMSTargetHolder, public MIXFilling
{
    Q_OBJECT
public:
    MIXSubView();
    void fillingDataForUI(const PXJson &compoDic, const PXJson &data) override;

    // The value of a height expression ("+1+2-3"): "+k" adds the height of the view under key
    // k, "-k" subtracts it, a key after anything else (or first) replaces the sum by it; keys
    // without a view are skipped. Null for an empty expression.
    static std::optional<double> heightOfExpression(const QString &expression, const QHash<QString, UIView *> &views);
};
