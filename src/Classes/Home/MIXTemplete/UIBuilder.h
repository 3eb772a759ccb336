#pragma once

#include "platform/foundation/PXJson.h"

#include <QStringList>

class CMSTempleteTarget;
class UIView;

// Makes one view of the MIX engine from a component dictionary: the class its
// "component_type" names, taken from a fixed table of the eight MIX views (data never names
// any other class), framed by its "rect" scaled by the template scale, coloured, given the
// target and filled. Class operation; main thread.
class UIBuilder
{
public:
    // The view, without a parent; null for a type outside the table or a missing "rect".
    static UIView *mixDrawElementWithCompoDic(const PXJson &compoDic, const PXJson &data, CMSTempleteTarget *target);
    // The eight view class names of the table.
    static const QStringList &viewClassNames();
};
