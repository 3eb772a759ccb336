#pragma once

#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include "platform/uikit/UILabel.h"

// The balance panel of the personal centre: the balance figure of the header, centred, with
// the currency sign 10 points right of it. The container makes one per tap on its balance,
// hands it the figure's text and shows it as a slide-in panel; closing the panel releases it.
// Main thread only.
class MoneyViewController : public UIViewController
{
    Q_OBJECT
public:
    static inline const QRectF kMoneyLabelFrame{156, 190, 200, 60};
    static constexpr double kSignGap = 10;

    explicit MoneyViewController(QObject *parent = nullptr);

    QString money() const { return money_; }
    void setMoney(const QString &money) { money_ = money; }

    void viewDidLoad() override;
    void clickClose();

    UILabel *moneyLabel() const { return moneyLabel_; }
    UILabel *RMBSymbol() const { return RMBSymbol_; }

private:
    QString money_;
    QPointer<UILabel> moneyLabel_;
    QPointer<UILabel> RMBSymbol_;
};
