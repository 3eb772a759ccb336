#pragma once

#include "Classes/Login/PXAccountCodeVC.h"

#include <memory>

class PXUserService;

// The registration SMS step: the first registration screen has had a code sent to `phone`;
// here the shopper types it ("reg_in_quickly_v2" step 3), may ask for a new one once the wait
// has run out (step 2), answers an image captcha when the server wants one (111), and goes on
// to choose a password (PXSetPasswordVC, registration). Back asks "您确定要放弃注册吗？" first.
//
// Main thread only; the services are released with the screen.
class PXRegisterVerifyVC : public PXAccountCodeVC
{
    Q_OBJECT
    Q_PROPERTY(QString phone READ phone WRITE setPhone)
    Q_PROPERTY(QString stepLog READ stepLog WRITE setStepLog)
public:
    explicit PXRegisterVerifyVC(QObject *parent = nullptr);
    ~PXRegisterVerifyVC() override;

    QString phone() const { return phone_; }
    void setPhone(const QString &phone) { phone_ = phone; }
    QString stepLog() const { return stepLog_; }
    void setStepLog(const QString &log) { stepLog_ = log; }
    int iRegistStep() const { return iRegistStep_; }

    // 2: send a new code; 3: check the typed one.
    void doRequestVirifyCode(int step);
    void getVerifyCode() override;
    void registerNext() override;
    void back() override;
    void verifyDataDidLoad(const PXModelPtr &model);

    void viewDidLoad() override;

private:
    QString phone_;
    QString stepLog_;
    int iRegistStep_ = 0;
    std::shared_ptr<PXUserService> phoneRegisterService_;
};
