#pragma once

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>

// One price-drop notice row, 96 points high: the product picture, its name, the price when it
// was added to the wish list, what changed (in red), the notice's date and a "new" badge on the
// unread ones. The list fills it; resetView empties it for another notice.
class FavourableCell : public UITableViewCell
{
    Q_OBJECT
public:
    static inline const QRectF kImageFrame{10, 11, 74, 74};
    static inline const QRectF kNameFrame{94, 20, 200, 18};
    static inline const QRectF kPriceFrame{94, 38, 200, 18};
    static inline const QRectF kInfoFrame{94, 58, 200, 18};
    static inline const QRectF kDateFrame{480, 58, 220, 18};
    static inline const QRectF kBadgeFrame{295, 0, 25, 25};
    // The name, price and change texts: the largest size whose lines, 18 points apart, do not
    // run into each other.
    static constexpr double kTextSize = 16;

    explicit FavourableCell(UITableViewCellStyle style = UITableViewCellStyle::Default, const QString &reuseIdentifier = QString());

    // Empties the labels and the picture; the notice counts as read.
    void resetView();
    // Read notices hide the badge.
    void setIsRead(bool isRead);
    bool isRead() const { return isRead_; }

    UILabel *nameLbl() const { return nameLbl_; }
    UILabel *priceLbl() const { return priceLbl_; }
    UILabel *favInfoLbl() const { return favInfoLbl_; }
    UILabel *dateLbl() const { return dateLbl_; }
    PXImageView *productImageView() const { return productImageView_; }
    UIImageView *isReadSignView() const { return isReadSignView_; }

private:
    UILabel *addLabel(const QRectF &frame, double fontSize, const QColor &color);

    QPointer<UIImageView> isReadSignView_;
    bool isRead_ = false;
    QPointer<UILabel> nameLbl_;
    QPointer<UILabel> priceLbl_;
    QPointer<UILabel> favInfoLbl_;
    QPointer<UILabel> dateLbl_;
    QPointer<PXImageView> productImageView_;
};
