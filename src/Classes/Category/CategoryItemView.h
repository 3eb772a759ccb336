#pragma once

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QVariantMap>

// One 102 x 125 tile of a category group row: the category's picture over its title on grey
// 250; a tap on the picture routes the category's product list.
class CategoryItemView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kWidth = 102;
    static constexpr double kHeight = 125;

    // `entry`: {"cid", "title", "icon_path"}.
    CategoryItemView(const QRectF &frame, const QVariantMap &entry);

    QString categoryId() const { return categoryId_; }
    PXImageView *picture() const { return picture_; }
    UILabel *titleLabel() const { return title_; }
    // The link a tap on the picture routes.
    QString productListLink() const;

private:
    QString categoryId_;
    QPointer<PXImageView> picture_;
    QPointer<UILabel> title_;
};
