#pragma once

// What the two web sign-in pages share: the address of the mall's web form and the rules for
// the links a form opens. A form ends by opening "loginsuccess://sessionID=...&type=...&
// nickname=...&isregister=..." (signed in; "type" for an outside service, "isregister" for a
// new account) or "loginback://" (leave). Such links count only when the page that opens them
// comes from a mall host; elsewhere they are refused like any other link of an unknown scheme.

#include "PXEngine/Model/PXModel.h"

#include <QString>

class NSURLRequest;
class UIView;

class PXWebLoginLink
{
public:
    enum class Action { Refuse, Open, SignIn, Leave };

    // How to treat a navigation of a web sign-in page; for SignIn the link's values are kept.
    static PXWebLoginLink decide(const NSURLRequest &request);

    Action action = Action::Refuse;
    QString sessionID;
    QString type;
    QString nickname;
    QString isregister;

    // Not empty and not "(null)".
    static bool valid(const QString &value);

    // The form page `path` ("/touch/login.php") on the web sign-in host of the API entry, with
    // "?sid=", "&burl=", "&client_version=", "&udid=" and "&appkey=". The staging and production
    // entries have their own web hosts (settings); any other entry serves its own pages.
    static QString formAddress(const QString &path);
    // The web sign-in host of the API entry ("scheme://host[:port]").
    static QString webHost();

    // A "login_user" answer: a record that signs the shopper in replaces the signed-in state
    // (loginType "0") and gives true; anything else shows its error text (or the fixed failure
    // text) in a failure toast on `view` and gives false.
    static bool storeSignIn(const PXModelPtr &model, UIView *view);
};
