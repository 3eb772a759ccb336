#pragma once

#include "Classes/MyPelora/MySelfPelo/GuessPagedListView.h"
#include "PXEngine/OldService/PXBangService/PXBangService.h"

#include <memory>

// The recommendation list of the guess-you-like block: the products of one "list_reco" answer,
// three to a row of 325 points, revealed five rows at a time, under a header ("猜您喜欢" with
// its icon for header type 0, "相关推荐" otherwise). Rows past the products stay empty. The
// controller hands it the answer it already has; show() asks for one itself. Main thread only.
class GuesslistLikeView : public GuessPagedListView
{
    Q_OBJECT
public:
    static constexpr double kHeaderHeight = 50;

    explicit GuesslistLikeView(const QRectF &frame);
    ~GuesslistLikeView() override;

    void listReco(const PXModelPtr &model);
    void show();

    void setType_like(int type) { type_like_ = type; }
    int type_like() const { return type_like_; }
    std::shared_ptr<Reco> reco() const { return reco_; }

    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView *, int) override { return kHeaderHeight; }
    UIView *tableViewViewForHeaderInSection(UITableView *tableView, int section) override;

protected:
    double rowHeight() const override;
    FooterLook footerLook() const override;

private:
    std::shared_ptr<PXBangService> recoService_;
    std::shared_ptr<Reco> reco_;
    int type_like_ = 0;
};
