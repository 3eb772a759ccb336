#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXUserService/PXUserModel.h"

#include <memory>

// The answer of the sign-in actions: the user record, absent when the answer has no
// "userinfo" dictionary.
class PXUserLogin : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXUserLogin"); }

    const std::shared_ptr<PXUserModel> &userInfo() const { return m_userInfo; }
    void setUserInfo(std::shared_ptr<PXUserModel> info) { m_userInfo = std::move(info); }

private:
    std::shared_ptr<PXUserModel> m_userInfo;
};
