#pragma once

#include "Classes/Category/Model/PXCategory1st.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXDevLib/PXUILib/PXTableViewV2/PXTableCellRegistry.h"
#include "platform/uikit/UILabel.h"

#include <QPointer>

// A 55-point first-level row of the older slide-out category browser: the category's picture
// (the bundle picture of its key when there is one, else its icon address), its `row` as title
// and its `desc` below. Created by class name ("CategoryMainCell"), filled with a PXShow1st.
class CategoryMainCell : public UITableViewCell, public PXCellDataReceiver
{
    Q_OBJECT
public:
    static constexpr double kHeight = 55;

    CategoryMainCell(UITableViewCellStyle style, const QString &reuseIdentifier);
    void setCellData(const QVariant &data) override;
    static QString registeredName();

    PXImageView *picture() const { return picture_; }
    UILabel *titleLabel() const { return title_; }
    UILabel *descLabel() const { return desc_; }
    // The bundle picture shown ("" when the icon address is loaded).
    QString pictureBundleName() const { return bundleName_; }

    void layoutSubviews() override;

private:
    QPointer<PXImageView> picture_;
    QPointer<UILabel> title_;
    QPointer<UILabel> desc_;
    QString bundleName_;
    bool hasDesc_ = false;
};
