#pragma once

#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIImageView.h"

#include <QPointer>
#include <QStringList>

// A review row of an earlier list design: title, reviewer, body, a custom line, date and five
// stars. Its owner fills the labels directly; the cell only draws the stars. Nothing in the
// app creates it yet.
class UITableViewCellReview : public UITableViewCell
{
    Q_OBJECT
public:
    explicit UITableViewCellReview(const QString &reuseIdentifier = QString());

    void displayStar(const QString &full, const QString &hasHalfStar);

    UILabel *labelTitle() const { return labelTitle_; }
    UILabel *labelTitleName() const { return labelTitleName_; }
    UILabel *labelBody() const { return labelBody_; }
    UILabel *labelCustom() const { return labelCustom_; }
    UILabel *labelDate() const { return labelDate_; }
    QList<UIImageView *> stars() const { return stars_; }
    QStringList starNames() const { return starNames_; }

private:
    QPointer<UILabel> labelTitle_;
    QPointer<UILabel> labelTitleName_;
    QPointer<UILabel> labelBody_;
    QPointer<UILabel> labelCustom_;
    QPointer<UILabel> labelDate_;
    QList<UIImageView *> stars_;
    QStringList starNames_;
};
