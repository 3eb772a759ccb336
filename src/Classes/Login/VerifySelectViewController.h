#pragma once

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QString>
#include <QVariantList>

#include <functional>

class UITableView;

// The list from which the shopper chooses how to prove identity, pushed by identity verification
// inside its panel: one section per way group ({"title", "value"}), one 50-point row per way. A
// phone reads "手机 [...]" and an e-mail "邮箱 [...]" masked; the payment-password way is offered
// as a bordered row only when a payment password is set and the flow is not the payment-password
// one, else its row stays blank. A tap marks the way, and a quarter of a second later hands it to
// the block and returns to the root of the stack.
//
// The two masks are also used by the verification screen and the security centre.
//
// Main thread only; owns no request.
class VerifySelectViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    explicit VerifySelectViewController(QObject *parent = nullptr);

    // The mobile with its fourth to seventh characters replaced by "****". A number shorter than
    // seven characters shows at most its first three characters (fewer than half of it).
    static QString encryptionMobile(const QString &mobile);
    // The e-mail with its local part masked: 6 or more characters keep the first 3 and last 2
    // around "***", 3 to 5 keep the first 2 and "***", 1 or 2 become "***".
    static QString encryptionEmail(const QString &email);

    // How a way reads in its row; empty for a blank row.
    QString rowText(const QString &value) const;

    void setVerifyTypeArray(const QVariantList &groups) { VerifyTypeArray_ = groups; }
    const QVariantList &verifyTypeArray() const { return VerifyTypeArray_; }
    void setIsPassword(bool isPassword) { isPassword_ = isPassword; }
    bool isPassword() const { return isPassword_; }
    void setVerifyStyle(int style) { verifyStyle_ = style; }
    int verifyStyle() const { return verifyStyle_; }
    void setSelectVerifyType(const QString &way) { selectVerifyType_ = way; }
    QString selectVerifyType() const { return selectVerifyType_; }
    void setTmpblock(std::function<void(const QString &)> block) { tmpblock_ = std::move(block); }
    QString encryptionEmailText() const { return encryptionEmail_; }
    QString encryptionMobileText() const { return encryptionMobile_; }
    UITableView *tableView() const { return tableView_; }

    // The back button and the end of a choice: the block, then back to the stack's root.
    void backAction();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(UITableView *) override;
    int tableViewNumberOfRowsInSection(UITableView *, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &) override;
    double tableViewHeightForHeaderInSection(UITableView *, int) override;
    UIView *tableViewViewForHeaderInSection(UITableView *tableView, int section) override;
    bool tableViewShouldHighlightRowAtIndexPath(UITableView *, const NSIndexPath &) override { return false; }
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

private:
    QString valueAt(const NSIndexPath &indexPath) const;

    UITableView *tableView_ = nullptr;
    QString encryptionEmail_;
    QString encryptionMobile_;
    bool isPassword_ = false;
    int verifyStyle_ = 0;
    std::function<void(const QString &)> tmpblock_;
    QString selectVerifyType_ = QStringLiteral("");
    QVariantList VerifyTypeArray_;
};
