#pragma once

#include "Classes/Login/PXDeleteTableViewCell.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class PXCaptchaLoader;
class PXSpinningReloadButton;
class PXLoginNoticeView;
class PXUserService;
class UIButton;
class UIImageView;
class UIView;
class WeixinService;

// The sign-in screen: account name and password, an image captcha when the server asks for one
// (error 111), the last five names that signed in ("LoginRecord"), the remembered credentials
// (keychain item), registration, password retrieval and the safety notice. The shell's
// presenter shows it as the root of a navigation container inside the sign-in card (384 x 500)
// and learns the result through two blocks: the dismiss block (takes the card away), then the
// completion block (true signed in, false given up); the completion block only runs when a
// dismiss block is set, and always after it.
//
// On success it writes the signed-in state (PXUserInfo), remembers the name, re-sends the push
// token and refreshes the unread counts. The lower area offers sign-in through the outside
// services (QQ, the payment service, Sina Weibo, WeChat): see PXLoginVC+ThirdLogin.cpp.
//
// Main thread only. Its services are released with the screen, so no answer reaches it after.
class PXLoginVC : public UIViewController,
                  public UITextFieldDelegate,
                  public UITableViewDataSource,
                  public UITableViewDelegate,
                  public PXDeleteTableCellDeleagte
{
    Q_OBJECT
public:
    explicit PXLoginVC(QObject *parent = nullptr);
    ~PXLoginVC() override;

    void setCompletionBlock(std::function<void(bool success)> block) { completionBlock_ = std::move(block); }
    std::function<void(bool)> completionBlock() const { return completionBlock_; }
    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }
    std::function<void()> dismissBlock() const { return dismissBlock_; }

    // Ends the sign-in with a result: the dismiss block, then the completion block. Without a
    // dismiss block nothing happens; each block runs at most once.
    void finishWithResult(bool success);
    // The close button: gives up.
    void cancel() { finishWithResult(false); }

    // ---- actions ----
    void showRegisiterVC();
    void doFindPasswordAction();
    void login();
    void getCaptcha();
    void showLoginHistory();
    void setPasswordSectrue();
    // The enabling rule, run on every edit and after every layout.
    void textFieldChange();
    // Builds the controls on its first run; places the rows below the password on every run.
    void configView();
    // The notice's link: pushes the safety page instead of opening the link (answers false).
    bool textViewShouldInteractWithURL(const QString &url);

    // ---- answers ----
    void loginDataDidLoad(const PXModelPtr &model);

    // ---- outside services (PXLoginVC+ThirdLogin.cpp) ----
    // The area's slots: n buttons of width w from `left`; x of the QQ, Alipay, Sina Weibo and
    // WeChat buttons; whether the WeChat button is hidden.
    struct ThirdLoginSlots {
        int count = 4;
        int width = 90;
        int left = 30;
        double x[4] = {};
        bool wechatHidden = true;
    };
    static ThirdLoginSlots thirdLoginSlots(bool qqInstalled, bool wechatInstalled, bool wechatSupportsApi);
    // MD5 (lower-case hex) of the service id, a comma and the sign-in salt.
    static QString thirdSession(const QString &serviceId);
    void initThirdLoginView();
    void refreshThirdLoginView();
    void QQLogin();
    void TCLogin() { QQLogin(); }
    void alipayLogin();
    void sinaLogin();
    void wechatLogin();
    void loginSuccessedCallback();
    // The QQ library's profile answer (JSON text): its nickname and picture go to the common step.
    void qqProfileDidLoad(const QString &message);
    void loginFailedCallback();
    // The chat library's authorisation response.
    // The chat and microblog applications' answers ("loingWithWeChat", "loingWithWeibo"):
    // handed to their libraries, whose authorisation responses come back below.
    void handleWechatURL(const QUrl &url);
    void handleWeiboURL(const QUrl &url);
    void onWechatAuthResponse(int errCode, const QString &state, const QString &code);
    void onWeiboAuthResponse(int statusCode, const QString &userId, const QString &accessToken);
    void wechatLoginDataDidLoad(const QVariantMap &profile, bool isDictionary);
    void getPrivateStr(const PXModelPtr &model);
    // The payment library's result of the sign-in authorisation.
    void alipayAuthFinished(const QVariantMap &result);
    void alipayDidLoad(const PXModelPtr &model);
    // The common step of every route ("Get_ThirdLogin_Token").
    void getThirdLoginToken(const QVariantMap &payload);
    void thirdLoginDataDidLoad(const PXModelPtr &model);
    const QVariantMap &thidLoginInfo() const { return thidLoginInfo_; }
    UIButton *thirdLoginButton(int slot) const { return thirdButtons_[slot]; }

    // ---- rules (also for tests) ----
    // The sign-in button is enabled exactly when this holds.
    static bool canSignIn(const QString &account, const QString &password, bool captchaNeeded, const QString &captcha);
    // The history after a sign-in of `name`: moved or put in front, at most five.
    static QStringList historyAfterSignIn(QStringList history, const QString &name);
    static QString trimmed(const QString &text);
    // Writes the signed-in state of a sign-in answer (a record from signedInRecord only):
    // loginState "1", the user's fields and token, loginType "0"; then saves it.
    static void storeSignedInState(const PXModelPtr &model);
    // The day's first-sign-in reward of a sign-in answer ("task_msg" with errorCode 0), dropped
    // down over the app for a few seconds; nothing for an answer without one.
    static void announceDailyTask(const PXModelPtr &model);

    // ---- views and state (tests) ----
    UITextField *usernameField() const { return usernameField_; }
    UITextField *passwordField() const { return passwordField_; }
    UITextField *captchaField() const { return captchaField_; }
    UIButton *loginButton() const { return loginButton_; }
    UIButton *findPasswordButton() const { return findPasswordButton_; }
    UIButton *btnChangeSecurity() const { return btnChangeSecurity_; }
    UIButton *btnHistoryLogin() const { return btnHistoryLogin_; }
    UITableView *loginTable() const { return loginTable_; }
    UIView *captchaView() const { return captchaView_; }
    UIView *animView() const { return animView_; }
    UIView *thirdloginView() const { return thirdloginView_; }
    UIImageView *alerView() const { return alerView_; }
    PXLoginNoticeView *alertTextView() const { return alertTextView_; }
    UIImageView *captchaImageView() const { return captchaImageView_; }
    PXSpinningReloadButton *reloadCaptchaBtn() const { return reloadCaptchaBtn_; }
    bool needShowCaptchView() const { return needShowCaptchView_; }
    bool isLoginHistoryShow() const { return isLoginHistoryShow_; }
    const QStringList &loginData() const { return loginData_; }
    QString capIndex() const;
    QString capIndexURL() const;

    // ---- platform hooks ----
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void textFieldDidBeginEditing(UITextField *textField) override;
    bool textFieldShouldReturn(UITextField *textField) override;
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void delegateCellBtnClick(PXDeleteTableViewCell *cell) override;

private:
    // "find_password_succed": the screen confirms the new password once it is back in view.
    void passwordRetrieved();
    void showRetrievalNotice();
    void observeThirdLogin();
    // An outside route's failure toast, over the card's top screen.
    void showThirdLoginFailure(const QString &text);
    void releaseThirdLoginServices();
    void buildNavigationBar();
    void buildControls();
    void buildCaptchaRow();
    void buildNotice();
    void endEditing();
    UIView *findCard() const;
    void moveCard(double aboveCentre, double duration);
    std::shared_ptr<PXUserService> service(std::shared_ptr<PXUserService> &slot,
                                           void (PXLoginVC::*callback)(const PXModelPtr &));

    UIView *passwordView_ = nullptr;
    UIView *usernameView_ = nullptr;
    UITextField *usernameField_ = nullptr;
    UITextField *passwordField_ = nullptr;
    UITableView *loginTable_ = nullptr;
    UIImageView *alerView_ = nullptr;
    PXLoginNoticeView *alertTextView_ = nullptr;
    UIView *captchaView_ = nullptr;
    UITextField *captchaField_ = nullptr;
    UIView *animView_ = nullptr;
    UIImageView *captchaImageView_ = nullptr;
    PXSpinningReloadButton *reloadCaptchaBtn_ = nullptr;
    UIButton *loginButton_ = nullptr;
    UIButton *findPasswordButton_ = nullptr;
    UIButton *btnChangeSecurity_ = nullptr;
    UIButton *btnHistoryLogin_ = nullptr;
    UIView *thirdloginView_ = nullptr;
    bool needShowCaptchView_ = false;
    bool isLoginHistoryShow_ = false;
    std::shared_ptr<PXUserService> loginService_;
    QStringList loginData_;
    QVariantMap thidLoginInfo_;
    UIButton *thirdButtons_[4] = {};   // QQ, Alipay, Sina Weibo, WeChat
    std::shared_ptr<PXUserService> thirdLoginService_;
    std::shared_ptr<PXUserService> alipayCreatePrivateService_;
    std::shared_ptr<PXUserService> alipayService_;
    QPointer<WeixinService> weixinLoginService_;
    QString alipayAuthCode_;
    std::function<void(bool)> completionBlock_;
    QPointer<UIView> modelView_;
    std::function<void()> dismissBlock_;
    bool finished_ = false;
    bool retrievalNoticePending_ = false;
    PXCaptchaLoader *captchaLoader_ = nullptr;   // child; the captcha (key, address, picture)
};
