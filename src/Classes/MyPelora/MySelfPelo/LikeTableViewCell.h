#pragma once

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/OldService/PXBangService/ProductBestsellItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

// A row of the guess-you-like lists: three product blocks (picture with a border, two lines of
// title, price, crossed-out list price), each under a transparent button that opens the
// product. Rows are filled from recommendations or from best sellers; a missing product leaves
// its block invisible. Main thread only.
class LikeTableViewCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 325;
    static constexpr int kTitleTag = 10000;
    static constexpr int kPriceTag = 10001;
    static constexpr int kOriginalTag = 10002;
    static constexpr int kStrikeTag = 10003;
    // The usage-log page of a product opened from these lists.
    static constexpr qint64 kLogPageId = 9029;

    explicit LikeTableViewCell(const QString &reuseIdentifier = QString());

    void setCommonProduct(const std::shared_ptr<CommonProduct> &product1, const std::shared_ptr<CommonProduct> &product2,
                          const std::shared_ptr<CommonProduct> &product3);
    void setProduct(const std::shared_ptr<ProductBestsellItem> &product1, const std::shared_ptr<ProductBestsellItem> &product2,
                    const std::shared_ptr<ProductBestsellItem> &product3);
    // Fills the block at position 1 to 3; a null original price hides the list price.
    void addProduct(PXImageView *imageView, const QString &title, const QString &price, const QString &original_price,
                    const QString &url, const QString &productId, int at);
    void buttonPressed(UIButton *button);

    void setParentController(UIViewController *controller) { parentController_ = controller; }
    PXImageView *imgCover(int position) const { return covers_.at(position - 1); }
    UIButton *imgButton(int position) const { return buttons_.at(position - 1); }

private:
    // Shows the blocks of the given products (a missing one invisible) and fills each.
    template <class Product>
    void fillBlocks(const std::array<std::shared_ptr<Product>, 3> &products, const std::function<void(const Product &, int)> &fill)
    {
        for (int i = 0; i < 3; ++i) {
            covers_[i]->setAlpha(products[i] ? 1 : 0);
            buttons_[i]->setTag(0);
            productIds_[i] = 0;
            if (products[i])
                fill(*products[i], i + 1);
        }
    }

    std::array<QPointer<PXImageView>, 3> covers_;
    std::array<QPointer<UIButton>, 3> buttons_;
    std::array<qint64, 3> productIds_{};
    QPointer<UIViewController> parentController_;
};
