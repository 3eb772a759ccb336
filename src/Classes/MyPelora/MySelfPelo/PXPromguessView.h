#pragma once

#include "Classes/MyPelora/MySelfPelo/GuessPagedListView.h"
#include "PXEngine/OldService/PXBangService/PXBangService.h"

#include <memory>

// The best-seller panel of the guess-you-like block, shown to a shopper who is not signed in or
// when the recommendations come without a product list: the products of "list_product_bestsell",
// three to a filled row, revealed five rows at a time. A failed request shows a warning and,
// while nothing was shown yet, a tap-to-retry cover. Loads itself when made. Main thread only.
class PXPromguessView : public GuessPagedListView
{
    Q_OBJECT
public:
    static constexpr double kWarningSeconds = 2.0;
    static constexpr double kFooterWidth = 320;

    explicit PXPromguessView(const QRectF &frame);
    ~PXPromguessView() override;

    void show();
    void listProductBestsellDataDidLoad(const PXModelPtr &model);

    std::shared_ptr<ProductBestsell> productBestsell() const { return productBestsell_; }

    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

protected:
    double rowHeight() const override;
    FooterLook footerLook() const override;

private:
    std::shared_ptr<PXBangService> productBestsellService_;
    std::shared_ptr<ProductBestsell> productBestsell_;
};
