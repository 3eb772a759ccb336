#pragma once

#include "PXEngine/Model/PXModel.h"

// The answers of "login_third_alipay": the payment service's account facts (from "info" when an
// authorisation code was sent) or the authorisation string (when it was asked for).
class PXAlipayToken : public PXModel
{
    PX_TEXT_FIELD(is_bank_auth, setIs_bank_auth)
    PX_TEXT_FIELD(is_certified, setIs_certified)
    PX_TEXT_FIELD(is_id_auth, setIs_id_auth)
    PX_TEXT_FIELD(is_licence_auth, setIs_licence_auth)
    PX_TEXT_FIELD(is_student_certified, setIs_student_certified)
    PX_TEXT_FIELD(sign, setSign)
    PX_TEXT_FIELD(user_id, setUser_id)
    PX_TEXT_FIELD(user_status, setUser_status)
    PX_TEXT_FIELD(user_type_value, setUser_type_value)
    PX_TEXT_FIELD(create_private_str, setCreate_private_str)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXAlipayToken"); }
};
