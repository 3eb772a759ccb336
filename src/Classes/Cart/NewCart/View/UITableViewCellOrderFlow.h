#pragma once

#include "platform/uikit/UITableViewCell.h"

#include <QPointer>
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UILabel.h"


// The product line of the older native order flow: the name with, on the line below it, the
// price and the count (each after its caption), and the product picture. Main thread only.
class UITableViewCellOrderFlow : public UITableViewCell
{
    Q_OBJECT
public:
    explicit UITableViewCellOrderFlow(const QString &reuseIdentifier = QString());

    // Lays the price and count line out under the name and loads the picture.
    void shouldRequestProductImage(const QString &url);

    UILabel *labelName() const { return labelName_.data(); }
    UILabel *labelPrice() const { return labelPrice_.data(); }
    UILabel *labelCount() const { return labelCount_.data(); }
    UILabel *labelNamePrice() const { return labelNamePrice_.data(); }
    UILabel *labelNameCount() const { return labelNameCount_.data(); }
    PXImageView *pxImageView() const { return pxImageView_.data(); }

private:
    QPointer<UILabel> labelName_;
    QPointer<UILabel> labelPrice_;
    QPointer<UILabel> labelCount_;
    QPointer<UILabel> labelNamePrice_;
    QPointer<UILabel> labelNameCount_;
    QPointer<PXImageView> pxImageView_;
};
