#pragma once

#include "Classes/MyPelora/MySelfPelo/Security/SecurityListView.h"
#include "Classes/MyPelora/MySelfPelo/Security/curityListView.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class PXUserService;
class UIScrollView;

// The account-security centre, shown by the personal centre beside its menu. It reads the
// account's contacts ("get_user_tels_and_email") and whether a payment password is set
// ("get_payment_password_isset"), then lays out one row per action: bind or change the mobile,
// set / change / find the payment password, change the login password (not for a sign-in through
// an outside service). Each action opens as a slide-in panel from the right edge, half the root
// screen wide; all but the payment-password change go through identity verification first, and
// an account without any contact binds a mobile directly. Closing the mobile panel reads the whole
// account again, closing the set-or-find payment-password panel reads the flag again.
//
// Main thread only; the two services are released with the screen.
class SecurityViewController : public UIViewController,
                               public SecurityListViewDelegate,
                               public curityListViewDelegate
{
    Q_OBJECT
public:
    explicit SecurityViewController(QObject *parent = nullptr);
    ~SecurityViewController() override;

    // One row of the centre, as laid out for a state.
    struct Row {
        bool twoLine = true;
        double y = 0;
        double height = 0;
        QString title;
        QString description;
    };
    // The rows for a state: whether a payment password is set, whether the shopper signed in
    // through an outside service, and the bound mobile (empty when none). The row's tag is its
    // index.
    static QList<Row> rowsFor(bool paymentPasswordSet, bool outsideSignIn, const QString &telephone);

    // ---- actions ----
    void getUserTelsAndEmail();
    void checkIfSetPaymentPassword();
    void handleBindingMobile();
    void handlePaymentPassword();
    void changeUserPassword();

    // ---- answers ----
    void getUserTelsAndEmailResult(const PXModelPtr &model);
    void checkPaymentPasswordResult(const PXModelPtr &model);

    // ---- row delegates ----
    void pushtonextview(int tag) override;
    void conextviewindex(int tag) override;

    // ---- state (tests) ----
    bool bindingtype() const { return bindingtype_; }
    bool paymentPasswordtype() const { return PaymentPasswordtype_; }
    int loginType() const { return loginType_; }
    QString telephone() const { return telephone_; }
    // The rows on the view, in tag order.
    QList<UIView *> rowViews();

    void viewDidLoad() override;

private:
    void buildRows();
    void openPanel(UIViewController *controller, std::function<void()> closedAction);
    static bool isOutsideSignIn();

    UIScrollView *scrollview_ = nullptr;
    bool bindingtype_ = false;
    int loginType_ = 0;
    std::shared_ptr<PXUserService> getUserTelsAndEmailService_;
    std::shared_ptr<PXUserService> checkPaymentPasswordService_;
    bool PaymentPasswordtype_ = false;
    QString telephone_;
};
