#pragma once

#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <QPointF>
#include <QPointer>

#include <memory>

class PXCartEmptyView;
class PXCartGroup;
class PXCartProduct;
class PXCartSubmitView;
class PXLoadingView;
class UIRefreshControl;
class UITableViewCell;

// The cart screen, root of the cart stack (tool-bar action 40): the server-held cart of its
// PXCartStorage as a table with one section per group, the bottom bar under it, and the empty
// cart's view over it when the cart is empty.
//
// The screen reloads the cart every time it comes on screen and when the shell asks
// (`update`, from PXUIUtils::refreshCart); it handles pull to refresh, the typed editing of a
// line's count (the count field's limits and messages are the rows' shared rules, the screen
// adds the overlay that closes the editing and the scrolling), and the deletion and moving to
// the wish list of the selected lines that the bar asks for. The rows do everything else
// themselves. A reload that fails (no answer, an error answer) keeps the rows the screen had and
// says so in a toast; with no rows to keep, the failure face of the loading overlay (no network,
// or the server busy) covers the screen and a tap on it reloads. Main thread only.
class PXCartViewController : public UIViewController,
                             public PXCartStorageDelegate,
                             public UITableViewDataSource,
                             public UITableViewDelegate,
                             public UITextFieldDelegate
{
    Q_OBJECT
public:
    // Reload option of appearing and of `update`.
    static constexpr quint64 kPXCartAppearReloadOption = 4;
    static constexpr double kPXCartBarHeight = 55;
    static constexpr double kPXCartBarBottomGap = 20;
    static constexpr double kPXCartTableMargin = 20;
    static constexpr double kPXCartEditingFieldTop = 100;
    static constexpr int kPXCartDeleteLogEvent = 6409;
    static constexpr int kPXCartLogCode = 1023;
    // Faces of the loading overlay over a cart that could not be loaded.
    static constexpr int kPXCartNoNetworkFace = 3;
    static constexpr int kPXCartServerBusyFace = 4;

    explicit PXCartViewController(QObject *parent = nullptr);
    ~PXCartViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Reloads as on appearing (the shell calls it after other screens changed the cart).
    virtual void update();
    // Reloads asked by `update` or by appearing.
    int updateCount() const { return updateCount_; }
    void refreshTrigger();

    // ---- PXCartStorageDelegate ----
    void cartStorageWillReload(PXCartStorage *storage, const QVariantMap &info) override;
    void cartStorageDidReload(PXCartStorage *storage, const QVariantMap &info) override;
    void cartStorageOpeartionWithError(const QString &domain, int code) override;

    // ---- table ----
    int numberOfSectionsInTableView(UITableView *tableView) override;
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView *tableView, int section) override;
    double tableViewHeightForFooterInSection(UITableView *tableView, int section) override;
    UIView *tableViewViewForHeaderInSection(UITableView *tableView, int section) override;
    UIView *tableViewViewForFooterInSection(UITableView *tableView, int section) override;

    // ---- count editing ----
    void showEditCountViews(UITextField *field);
    void updateCartProdcutCount(UITextField *field);
    void hideEditCountViews();
    bool textFieldShouldChangeCharactersInRange(UITextField *field, NSRange range, const QString &replacement) override;
    bool textFieldShouldReturn(UITextField *field) override;

    // ---- the bar's actions ----
    void deleteSelectProducts();
    void reallyDeleteProducts();
    void favoriteSelectProducts();
    void favoriteProducts();

    PXCartStorage *cartStorage() const { return cartStorage_.get(); }
    const std::shared_ptr<PXCartProduct> &editingProduct() const { return editingProduct_; }
    void setEditingProduct(const std::shared_ptr<PXCartProduct> &line) { editingProduct_ = line; }
    UITableView *tableView() const { return tableView_.data(); }
    UIRefreshControl *refreshView() const;
    PXCartSubmitView *submit() const;
    // The empty cart's view once a reload found the cart empty (null before).
    PXCartEmptyView *emptyView() const;
    UIView *windowBgView() const { return windowBgView_.data(); }
    // The failure face over a cart that could not be loaded (null when none shows).
    PXLoadingView *failureView() const;

private:
    // The reloaded cart (or the failure of its reload) on the screen.
    void showReloadedCart(PXCartStorage *storage);
    void configSubmitView();
    void handleEmptyData();
    void showReloadFailure(const QString &text);
    void closeReloadFailure();
    void hookCountField(UITableViewCell *cell);
    UITableViewCell *productCell(const QString &identifier, const std::shared_ptr<PXCartProduct> &line);
    PXCartGroup *groupAt(int section) const;
    static QString joinedIds(const QList<std::shared_ptr<PXCartProduct>> &lines, bool productIds);

    QPointer<UITableView> tableView_;
    QPointer<UIRefreshControl> refreshView_;
    QPointer<PXCartSubmitView> submit_;
    QPointer<PXCartEmptyView> emptyView_;
    QPointer<UIView> windowBgView_;
    QPointer<PXLoadingView> failureView_;
    QPointer<UITextField> textField_;
    QPointF lastTableViewOffset_;
    std::unique_ptr<PXCartStorage> cartStorage_;
    std::shared_ptr<PXCartProduct> editingProduct_;
    bool isRequesting_ = false;
    bool closingEdit_ = false;
    // What a failed reload says, kept until the did-reload call that follows it.
    QString failureText_;
    int updateCount_ = 0;
};
