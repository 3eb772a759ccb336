#pragma once

#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

// The product history as a tile grid (213 x 286 tiles under a 50-point title bar "浏览历史"
// with "清空"). It is the root of the navigation stack the root screen keeps for tool-bar action
// 6; that action opens the history panel (MyHistoryViewController) instead, so the grid is
// reached only by code. Each appearance reads the history afresh (usage event 6305); "清空"
// (event 9042) empties it when the store could write the empty list. Main thread only.
class HistoryViewController : public UIViewController, public PXTilesViewDataSource, public PXTilesViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kLogCode = 1606;
    static constexpr int kShowEvent = 6305;
    static constexpr int kClearEvent = 9042;
    static constexpr double kTitleBarHeight = 50;
    static inline const QSizeF kTileSize{213, 286};

    explicit HistoryViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void layoutElements();
    void clearElements();
    void clearAction();
    void guangAction();

    qint64 numberOfTilesInTilesView(PXTilesView *tilesView) override;
    UIView *tilesViewViewForIndex(PXTilesView *tilesView, qint64 index) override;
    void tilesViewDidSelect(UIView *tile, qint64 index) override;

    PXTilesView *tilesView() const { return tilesView_; }
    const std::optional<QList<std::shared_ptr<CommonProduct>>> &histories() const { return histories_; }
    // A tile of the grid for a product.
    static UIView *makeTile(const CommonProduct &product);

private:
    void showEmptyView();

    QPointer<PXTilesView> tilesView_;
    std::optional<QList<std::shared_ptr<CommonProduct>>> histories_;
};
