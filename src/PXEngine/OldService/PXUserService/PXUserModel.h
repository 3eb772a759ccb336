#pragma once

#include "PXEngine/Model/PXModel.h"

// The user record of the sign-in answers ("userinfo"). The sign-in screens copy it into the
// signed-in state; `account` and `password` only ever came from the older version's state file.
class PXUserModel : public PXModel
{
    PX_TEXT_FIELD(custid, setCustid)
    PX_TEXT_FIELD(nickname, setNickname)
    PX_TEXT_FIELD(viptype, setViptype)
    PX_TEXT_FIELD(email, setEmail)
    PX_TEXT_FIELD(phone, setPhone)
    PX_TEXT_FIELD(cust_img, setCust_img)
    PX_TEXT_FIELD(mpx_code, setMpx_code)
    PX_TEXT_FIELD(account, setAccount)
    PX_TEXT_FIELD(password, setPassword)
    PX_TEXT_FIELD(token_id, setToken_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXUserModel"); }

    // The sign-in flag of the older state file's dictionary form.
    qint64 loginOrNot() const { return m_loginOrNot; }
    void setLoginOrNot(qint64 v) { m_loginOrNot = v; }

private:
    qint64 m_loginOrNot = 0;
};
