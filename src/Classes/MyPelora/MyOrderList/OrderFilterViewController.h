#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QString>

class UIButton;
class UIView;

// Receives the filter panel's choice: the time value (position of the chosen time button + 1)
// and the status value (position of the chosen status button, 0 without one).
class OrderFilterProtocol
{
public:
    virtual ~OrderFilterProtocol() = default;
    virtual void filterOrderByTime(unsigned time, unsigned status) { Q_UNUSED(time); Q_UNUSED(status); }
};

// The slide-in panel (512 x 748) in which the shopper filters the order list by order time and
// order status: two groups of radio buttons, clean, confirm and close. The list makes it once
// and keeps it, so choices stay until cleaned. The time titles of positions 2 and 3 are this
// year and the year before by the app clock; the status buttons follow the order list's status
// conditions (0 all, 1 to pay, 2 in review, 3 being prepared, 4 cancelled, 5 to receive, 6 to
// review).
//
// Main thread only.
class OrderFilterViewController : public UIViewController
{
    Q_OBJECT
public:
    static inline const QStringList kTimeTitles = {QStringLiteral("一个月内"), QStringLiteral("一年内"),
                                                   QStringLiteral("%d年"), QStringLiteral("%d年")};
    static inline const QStringList kStatusTitles = {QStringLiteral("全部状态"), QStringLiteral("待付款"),
                                                     QStringLiteral("待审核"),   QStringLiteral("配货中"),
                                                     QStringLiteral("已取消"),   QStringLiteral("待收货"),
                                                     QStringLiteral("待评价")};

    explicit OrderFilterViewController(QObject *parent = nullptr);

    // Not owned; a delegate that is a QObject is forgotten when it is destroyed.
    void setDelegate(OrderFilterProtocol *delegate);
    OrderFilterProtocol *delegate() const;

    void viewDidLoad() override;

    void timeFilterButtonClicked(UIButton *sender);
    void statusFilterButtonClicked(UIButton *sender);
    void clickClean();
    void clickConfirm();
    void clickClose();
    // The normal-state title of the chosen button of each group; null when none is chosen.
    QString getCurrentTimeButtonTitle() const;
    QString getCurrentStatusButtonTitle() const;

    QList<UIButton *> timeFilterArray() const;
    QList<UIButton *> statusFilterArray() const;
    QList<UIView *> backgroundViews() const;
    UIButton *selectedTimeButton() const { return selectedTimeButton_; }
    UIButton *selectedStatusButton() const { return selectedStatusButton_; }
    UIButton *cleanButton() const { return cleanButton_; }
    UIButton *confirmButton() const { return confirmButton_; }

private:
    static void choose(QPointer<UIButton> &chosen, UIButton *tapped);
    UIView *buildGroup(const QRectF &frame, const QString &caption, const QStringList &titles,
                       QList<QPointer<UIButton>> &buttons, void (OrderFilterViewController::*action)(UIButton *));

    OrderFilterProtocol *delegate_ = nullptr;
    QPointer<QObject> delegateObject_;
    bool delegateIsObject_ = false;
    QList<QPointer<UIButton>> timeFilterArray_;
    QList<QPointer<UIButton>> statusFilterArray_;
    QList<QPointer<UIView>> backgroundViews_;
    QPointer<UIButton> selectedTimeButton_;
    QPointer<UIButton> selectedStatusButton_;
    QPointer<UIButton> cleanButton_;
    QPointer<UIButton> confirmButton_;
};
