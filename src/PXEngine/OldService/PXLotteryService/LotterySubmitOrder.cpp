/*
 * Turns a LotterySubmitOrder into request parameters by walking a fixed table of (parameter name,
 * member pointer) rows, so the table's order is the order in which the parameters are sent.
 */
#include "PXEngine/OldService/PXLotteryService/LotterySubmitOrder.h"

namespace {

// One form parameter: its name on the request and the QString member holding its value. A member
// without a row here is never sent.
struct LotteryFormField {
    const char *name;
    QString LotterySubmitOrder::*member;
};

const LotteryFormField kLotteryFormFields[] = {
    {"cust_name", &LotterySubmitOrder::cust_name},
    {"user_new", &LotterySubmitOrder::user_new},
    {"id_card", &LotterySubmitOrder::id_card},
    {"win_tel", &LotterySubmitOrder::win_tel},
    {"email", &LotterySubmitOrder::email},
    {"cust_credit_used", &LotterySubmitOrder::cust_credit_used},
    {"lotid", &LotterySubmitOrder::lotid},
    {"clisolutionMoney", &LotterySubmitOrder::clisolutionMoney},
    {"hidOwnerBuy", &LotterySubmitOrder::hidOwnerBuy},
    {"hidPublicDegree", &LotterySubmitOrder::hidPublicDegree},
    {"MultiNum", &LotterySubmitOrder::MultiNum},
    {"hidBuyType", &LotterySubmitOrder::hidBuyType},
    {"hidAgreement", &LotterySubmitOrder::hidAgreement},
    {"hidBuyPercent", &LotterySubmitOrder::hidBuyPercent},
    {"playid", &LotterySubmitOrder::playid},
    {"LotteryNo", &LotterySubmitOrder::LotteryNo},
    {"WagerStore", &LotterySubmitOrder::WagerStore},
    {"sign", &LotterySubmitOrder::sign},
    {"hidAppend", &LotterySubmitOrder::hidAppend},
    {"showmessage", &LotterySubmitOrder::showmessage},
};

} // namespace

QList<QPair<QString, QString>> LotterySubmitOrder::fields() const
{
    QList<QPair<QString, QString>> out;
    for (const LotteryFormField &f : kLotteryFormFields) {
        const QString &value = this->*f.member;
        // Only a null QString is skipped: a field set to an empty text is still sent, as a
        // parameter with no value.
        if (!value.isNull())
            out.append({QLatin1String(f.name), value});
    }
    return out;
}
