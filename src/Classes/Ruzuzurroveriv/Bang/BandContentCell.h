#pragma once

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>

#include <memory>

class CommonProduct;

// The rank badge of a product row: a red right triangle over the picture's top-left corner,
// the same for every rank (only the number on it differs).
class BangListView : public UIView
{
    Q_OBJECT
public:
    explicit BangListView(const QRectF &frame);
    void drawRect(const QRectF &rect) override;
};

// One row of the rank-list screen's product column (180 points high): the picture in a grey
// frame, the rank badge with the row's number, the name and the price "¥ <price>". Filled by
// the screen with updateView(); main thread.
class BandContentCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 180;

    explicit BandContentCell(const QString &reuseIdentifier);

    // Shows the product as rank indexPath.row + 1. A product without a picture URL keeps the
    // picture the reused row showed.
    void updateView(const std::shared_ptr<CommonProduct> &product, const NSIndexPath &indexPath);
    void drawRect(const QRectF &rect) override;

    const std::shared_ptr<CommonProduct> &product() const { return product_; }
    PXImageView *imageview() const { return imageview_; }
    UILabel *labelname() const { return labelname_; }
    UILabel *labelprice() const { return labelprice_; }
    UILabel *labelCount() const { return labelCount_; }

private:
    std::shared_ptr<CommonProduct> product_;
    QPointer<PXImageView> imageview_;
    QPointer<UILabel> labelname_;
    QPointer<UILabel> labelprice_;
    QPointer<UILabel> labelCount_;
};
