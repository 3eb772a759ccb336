#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

// A menu cell with a column picture button and a bold title, kept for the earlier personal
// centre's layout; nothing creates it. Its parts are built in code at the places its interface
// file gave them. Main thread only.
class UITableViewCellImageText : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr double kCellWidth = 280;
    static constexpr double kCellHeight = 60;

    explicit UITableViewCellImageText(const QString &reuseIdentifier = QString());

    // The selected background, the button's pictures by index (0 orders, 1 wish list,
    // 2 addresses, 3 to 7 likes; others keep theirs) and the title.
    void setImageindex(long index, const QString &text);

    UILabel *labeltext() const { return labeltext_; }
    UIImageView *imageview() const { return imageview_; }
    UIImageView *lineimageview() const { return lineimageview_; }
    UIButton *buttoncolumn() const { return buttoncolumn_; }
    UIViewController *superViewController() const { return superViewController_; }
    void setSuperViewController(UIViewController *controller) { superViewController_ = controller; }

private:
    QPointer<UILabel> labeltext_;
    QPointer<UIImageView> imageview_;
    QPointer<UIViewController> superViewController_;
    QPointer<UIImageView> lineimageview_;
    QPointer<UIButton> buttoncolumn_;
};
