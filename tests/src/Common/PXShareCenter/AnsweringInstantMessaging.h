#pragma once

#include "platform/foundation/PXDispatch.h"
#include "platform/services/PXOutsideServices.h"

#include <QString>
#include <QStringList>

// The QQ library as it would answer with its application present: authorised, with the open id
// and access token of that authorisation, and the profile answer's JSON text (`message`).
class AnsweringInstantMessaging : public PXInstantMessagingClient
{
public:
    void authorize(const QStringList &, SessionCallback done) override
    {
        dispatch_main_async([done] { done(SessionResult::SignedIn); });
    }
    bool getUserInfo(ProfileHandler answer) override
    {
        const QString text = message;
        dispatch_main_async([answer, text] { answer(text); });
        return true;
    }
    QString openId() const override { return QStringLiteral("QQ-OPEN-7"); }
    QString accessToken() const override { return QStringLiteral("qq-access-7"); }
    QString message;
};
