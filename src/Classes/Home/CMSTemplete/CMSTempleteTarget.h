#pragma once

#include "platform/uikit/UIScrollViewDelegateRef.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

class UIWebView;

// Beside "rederect_url", a redirect report names the host of the web page it came from; the key
// is absent while the component shows the page's own HTML.
inline constexpr const char *kRederectOriginHostKey = "rederect_origin_host";

// What the views of a template page report to the page's root view (which they never own):
// taps on links ({"link_url": link}), web redirects ({"rederect_url": address}), finished web
// loads, and containers that changed size. Every report is optional: the defaults do nothing.
class CMSTempleteTarget
{
public:
    virtual ~CMSTempleteTarget() = default;
    virtual void callTargetTrigger(const QVariantMap &dic) { Q_UNUSED(dic); }
    virtual void callTargetRederect(const QVariantMap &dic) { Q_UNUSED(dic); }
    virtual void callTargetWebFinishLoad(UIWebView *webView) { Q_UNUSED(webView); }
    virtual void callTargetFixDependence() {}
};

// A template view that takes a target: the factory hands it the root view after making it.
class CMSTargetHolder
{
public:
    virtual ~CMSTargetHolder() = default;
    CMSTempleteTarget *target() const { return target_.get(); }
    void setTarget(CMSTempleteTarget *target) { setTarget(target, dynamic_cast<QObject *>(target)); }
    // `guard` is the target's QObject (null: it has none), when the caller knows it already.
    virtual void setTarget(CMSTempleteTarget *target, QObject *guard) { target_.set(target, guard); }
    // The target's QObject (null: none), to hand on with the target.
    QObject *targetGuard() const { return target_.guard(); }

    // The tap report every linked component makes: {"link_url": link} to the target, only for
    // a non-empty link and a target that is set.
    static void reportTap(CMSTempleteTarget *target, const QString &linkURL)
    {
        if (linkURL.isEmpty() || !target)
            return;
        target->callTargetTrigger({{QStringLiteral("link_url"), linkURL}});
    }

protected:
    UIDelegateRef<CMSTempleteTarget> target_;
};
