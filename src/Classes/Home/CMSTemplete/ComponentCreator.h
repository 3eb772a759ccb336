#pragma once

#include "platform/foundation/PXJson.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CMSTempleteTarget;
class UIView;

// Turns one component dictionary of a CMS template into one view, chosen by its exact
// "component_type" from a fixed table of 22 types, reading the component's keys through the
// template engine against the data source it is given. The view is made at the template
// rectangle, then scaled by the template scale and handed its target. The template page's root
// view, nested templates and tile containers make their views here. Views are returned without
// a parent (the caller places or deletes them). Class operations; main thread.
class ComponentCreator
{
public:
    // Makes a view of a component without its target and without scaling; null when the
    // dictionary does not give one.
    using Creator = std::function<UIView *(const PXJson &compoDic, const PXJson &templeteData)>;

    // The component's view, scaled and with its target; null for no dictionary, a type outside
    // the table, or a component that gives none.
    static UIView *cmsElementCreatedWithCompoDic(const PXJson &compoDic, const PXJson &templeteData,
                                                 CMSTempleteTarget *target);
    // The same for a caller that knows the target's QObject (`targetGuard`; null: it has none):
    // the root view and nested templates hand one target to every view they make.
    static UIView *cmsElementCreatedWithCompoDic(const PXJson &compoDic, const PXJson &templeteData,
                                                 CMSTempleteTarget *target, QObject *targetGuard);
    // The frame the view of a component gets from cmsElementCreatedWithCompoDic (scaled, as the
    // view reports it), worked out without making the view, for the types whose frame is their
    // template rectangle alone ("cms_subview", "sdk_view", each with its own creator); nothing
    // for other types and for a component that gives no view. A page plans far components by it.
    static std::optional<QRectF> plannedFrameOfCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    // The frame a view reports once given `frame` (normalised, kept as its centre and size).
    static QRectF frameAsViewKeepsIt(const QRectF &frame);
    // The 22 component types, spelled as the templates write them.
    static const QStringList &componentTypes();
    // Replaces the creator of a type of the table (a stand-in for tests). Types outside the table
    // are refused.
    static bool registerCreator(const QString &type, Creator creator);

    static UIView *createCMSButtonWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSImageViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSBrandViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSActivityButtonWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSStyleLabelWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSStrikeLabelWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSSpecialLineViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSSubViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSNavigaionBarWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSWebViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSScrollViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createUILabelWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createUITextViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createUIViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSTilesViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSHorizTilesViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSIconsViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSCircleImageViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSCouponViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSStarViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSTimerLabelWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);
    static UIView *createCMSHornViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData);

    // Text of a "sdk_label": cut after "digits_num" decimals (not rounded), then to
    // "text_length" characters. Shown for tests of the reading rules.
    static QString cutLabelText(const QString &text, const QString &digitsNum, const QString &textLength);
    // Text of a "cms_strikeLabel": rounded to "digits_num" decimals when it holds a ".".
    static QString roundStrikeText(const QString &text, const QString &digitsNum);
};
