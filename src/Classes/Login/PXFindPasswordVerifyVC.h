#pragma once

#include "Classes/Login/PXAccountCodeVC.h"

#include <memory>

class PXUserService;

// The second step of password retrieval: the first step has had a code sent to `account`; here
// the shopper types it ("account_reset_password_v2" step 3) and goes on to the new password
// (PXSetPasswordVC, retrieval), or asks for a new code once the wait has run out (step 2).
// "其它方式找回" asks the server for the account's other contacts ("showOtherAcount") and opens
// PXFindByOtherWayVC, which writes the chosen contact back here and makes this screen send a
// code to it; from then on every request names way "userOtherAcount", the contact's group and,
// for an order phone, its position ("orderTelNum"). Back asks "您确定要放弃找回密码吗？" first.
//
// Main thread only; the services are released with the screen.
class PXFindPasswordVerifyVC : public PXAccountCodeVC
{
    Q_OBJECT
    Q_PROPERTY(QString account READ account WRITE setAccount)
    Q_PROPERTY(QString otherAccount READ otherAccount WRITE setOtherAccount)
    Q_PROPERTY(QString stepLog READ stepLog WRITE setStepLog)
public:
    explicit PXFindPasswordVerifyVC(QObject *parent = nullptr);
    ~PXFindPasswordVerifyVC() override;

    QString account() const { return account_; }
    void setAccount(const QString &a) { account_ = a; }
    // The contact the code goes to (shown in the prompt).
    QString otherAccount() const { return otherAccount_; }
    void setOtherAccount(const QString &a);
    // "mobile", "email" or "order_tels" once another way is chosen; null before.
    QString otherWayType() const { return otherWayType_; }
    void setOtherWayType(const QString &t) { otherWayType_ = t; }
    // Null, or "userOtherAcount" once the other-way screen has been used.
    QString findWay() const { return findWay_; }
    void setFindWay(const QString &w) { findWay_ = w; }
    // The position of the chosen order phone among the account's order phones; null otherwise.
    QString orderIndex() const { return orderIndex_; }
    void setOrderIndex(const QString &i) { orderIndex_ = i; }
    QString stepLog() const { return stepLog_; }
    void setStepLog(const QString &log) { stepLog_ = log; }
    int iFindStep() const { return iFindStep_; }
    UIButton *otherWayButton() const { return otherWayButton_; }

    // 2: send (or resend) a code; 3: check the typed code.
    void doRequestVirifyCode(int step);
    void showOtherWayVC();
    void getVerifyCode() override;
    void registerNext() override;
    void back() override;
    void configView() override;

    void verifyDataDidLoad(const PXModelPtr &model);
    void doRequestAccountInfo(const PXModelPtr &model);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<PXUserService> &service(std::shared_ptr<PXUserService> &slot,
                                            void (PXFindPasswordVerifyVC::*callback)(const PXModelPtr &));

    QString account_;
    QString otherAccount_;
    QString otherWayType_;
    QString findWay_;
    QString orderIndex_;
    QString stepLog_;
    int iFindStep_ = 0;
    UIButton *otherWayButton_ = nullptr;
    std::shared_ptr<PXUserService> codeService_;
    std::shared_ptr<PXUserService> accountInfoService_;
};
