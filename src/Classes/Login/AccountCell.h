#pragma once

#include "Classes/Login/AcccountMode.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>

#include <functional>

class PXRadioButton;
class UILabel;

// A row of the other-way retrieval screen: one contact centred at x 192 of the 384-point row,
// with a round radio whose right edge is 5 points left of the label. Only a tap on the radio
// reports, with the index path of the contact the row last showed.
class AccountCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr double kRowWidth = 384;
    static constexpr double kRowHeight = 45;

    AccountCell(UITableViewCellStyle style, const QString &reuseIdentifier);

    // `action` runs with the row's index path while `target` lives.
    void addTarget(QObject *target, std::function<void(const NSIndexPath &)> action);
    // Shows groups[section].data[row].
    void updateWithArray(const QList<AcccountMode> &groups, const NSIndexPath &indexPath);
    void doClick();

    UILabel *accountLabel() const { return accountLabel_; }
    PXRadioButton *radio() const { return radio_; }
    NSIndexPath indexPath() const { return indexPath_; }

private:
    void initView();

    UILabel *accountLabel_ = nullptr;
    PXRadioButton *radio_ = nullptr;
    QPointer<QObject> target_;
    std::function<void(const NSIndexPath &)> action_;
    NSIndexPath indexPath_;
};
