/*
 * Runs the cart screen: a grouped table of the storage's sections, a pull-to-refresh control, a
 * submit bar for batch delete and favourite, an empty view and a failure overlay. Reloads go
 * through PXCartStorage's static reload calls. A failure text stored by
 * cartStorageOpeartionWithError is shown and cleared by the next reload of this screen's own
 * storage, as the overlay when the cart is empty or as a toast above the kept rows. Every table
 * callback reads rows through PXCartSectionRows. Editing a line's count raises a transparent
 * window-wide layer, and a tap, a swipe or the keyboard hiding closes it and scrolls the table
 * back.
 */
#include "Classes/Cart/NewCart/Controllers/PXCartViewController.h"

#include "Classes/Cart/NewCart/Common/PXCartGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartShopGroup.h"
#include "Classes/Cart/NewCart/Controllers/PXCartSectionRows.h"
#include "Classes/Cart/NewCart/View/PXCartCollectShopCell.h"
#include "Classes/Cart/NewCart/View/PXCartCountEdit.h"
#include "Classes/Cart/NewCart/View/PXCartDisableCheckCell.h"
#include "Classes/Cart/NewCart/View/PXCartDisableCheckClearCell.h"
#include "Classes/Cart/NewCart/View/PXCartDisableCheckShopCell.h"
#include "Classes/Cart/NewCart/View/PXCartEmptyView.h"
#include "Classes/Cart/NewCart/View/PXCartHeader.h"
#include "Classes/Cart/NewCart/View/PXCartShopCell.h"
#include "Classes/Cart/NewCart/View/PXCartSubmitView.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Cart/NewCart/View/UITextField+PXCartNumTextField.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextEditing.h"
#include "platform/uikit/UIWindow.h"

#include <QStringList>

#include <utility>

namespace {

// Each section's footer is this tall, and it is kCartScreenFooterInset narrower than the screen's
// view.
constexpr double kCartScreenFooterHeight = 30;
constexpr double kCartScreenFooterInset = 100;
constexpr double kCartScreenFadeSeconds = 0.25;
constexpr double kCartScreenToastSeconds = 2;
constexpr int kCartScreenGrey = 250;
constexpr int kCartScreenEdgeBits = 3;   // left, right and bottom lines of a collect shop row
// What a failed reload says when the server gave no message of its own.
const char *const kCartScreenOfflineText = "请检查您的设备是否已经联网";
// Used when the storage reports kCartStorageNoAnswerCode; every other code without a message gets
// kCartScreenErrorAnswerText.
const char *const kCartScreenNoAnswerText = "抱歉，您的网络不给力哦，再试试吧~";
const char *const kCartScreenErrorAnswerText = "加载失败，请稍后重试";

// A reused row of the identifier, or a new one without selection style.
template <class Cell>
Cell *cartScreenCell(UITableView *table, const QString &identifier, bool *made)
{
    // qobject_cast gives null both when nothing is queued and when the queued row is another
    // class, so a new cell is made in either case. *made tells the caller whether one-time setup
    // is due.
    if (auto *cell = qobject_cast<Cell *>(table->dequeueReusableCellWithIdentifier(identifier))) {
        *made = false;
        return cell;
    }
    auto *cell = new Cell(UITableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    *made = true;
    return cell;
}

int cartScreenErrorCode(const PXJson &answer)
{
    // Read as an int, and the callers treat 0 as success.
    return int(answer[std::string_view("errorCode")].integerValue());
}

} // namespace

PXCartViewController::PXCartViewController(QObject *parent) : UIViewController(parent)
{
    // Any keyboard hide closes the count editing. hideEditCountViews returns at once when no
    // editing layer is on a window.
    NSNotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(UIKeyboardWillHideNotification),
                                                       [this](const NSNotification &) { hideEditCountViews(); });
}

PXCartViewController::~PXCartViewController()
{
    // Removing the observer keeps the keyboard lambda, which captures this, from running after the
    // screen is gone.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    // The editing layer hangs on the window, outside this view's tree, so it is released here
    // explicitly.
    if (windowBgView_)
        windowBgView_->deleteLater();
}

UIRefreshControl *PXCartViewController::refreshView() const
{
    return refreshView_.data();
}

PXCartSubmitView *PXCartViewController::submit() const
{
    return submit_.data();
}

PXCartEmptyView *PXCartViewController::emptyView() const
{
    return emptyView_.data();
}

void PXCartViewController::viewDidLoad()
{
    UIView *root = view();
    const QColor grey = cartGrey(kCartScreenGrey);
    root->setBackgroundColor(grey);

    const QSizeF size = root->frame().size();
    // The table is inset by the margin on both sides and leaves the bar's height free at the
    // bottom.
    tableView_ = new UITableView(QRectF(kPXCartTableMargin, 0, size.width() - 2 * kPXCartTableMargin,
                                        size.height() - kPXCartBarHeight),
                                 UITableViewStyle::Grouped);
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setClipsToBounds(false);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->setAllowsSelection(true);
    tableView_->setBackgroundColor(grey);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    // A 30-point gap above the first section.
    auto *gap = new UIView(QRectF(0, 0, 50, 30));
    gap->setBackgroundColor(Qt::transparent);
    tableView_->setTableHeaderView(gap);
    root->addSubview(tableView_);
    // Kept behind every other subview of the root, so the bars and overlays stay above the rows.
    root->sendSubviewToBack(tableView_);

    refreshView_ = new UIRefreshControl();
    refreshView_->setTintColor(cartRed());
    refreshView_->addTarget(this, [this](UIControl *, UIEvent *) { refreshTrigger(); }, UIControlEventValueChanged);
    tableView_->addSubview(refreshView_);

    // Created after the table, because its reload callbacks reload that table.
    cartStorage_ = std::make_unique<PXCartStorage>();
    cartStorage_->setDelegate(this);
}

void PXCartViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    update();
}

void PXCartViewController::update()
{
    // While a request is in flight, an appearance triggers no reload; otherwise updateCount_
    // counts each appearance that does.
    if (isRequesting_)
        return;
    ++updateCount_;
    // Every storage (this screen's among them) reloads on the notification.
    if (!cartStorage_)
        view();
    PXCartStorage::cartNeedReloadWithOption(kPXCartAppearReloadOption);
}

void PXCartViewController::refreshTrigger()
{
    PXCartStorage::cartNeedReload();
}

// ---- storage ----

void PXCartViewController::cartStorageWillReload(PXCartStorage *, const QVariantMap &) {}

void PXCartViewController::cartStorageDidReload(PXCartStorage *storage, const QVariantMap &)
{
    // Every storage answers the global reload, but only this screen's own storage updates the
    // screen.
    if (storage != cartStorage_.get())
        return;
    showReloadedCart(storage);
    // Every answer, good or failing, ends a pull's refresh wherever the table stands: the shopper
    // may have scrolled it down meanwhile, and a control left refreshing holds the rows down and
    // takes no further pull.
    if (refreshView_ && refreshView_->isRefreshing())
        refreshView_->endRefreshing();
}

void PXCartViewController::showReloadedCart(PXCartStorage *storage)
{
    const bool empty = storage->data().isEmpty();
    // The text is taken and cleared, so each failure is shown by exactly one reload.
    const QString failure = std::exchange(failureText_, QString());
    if (!failure.isEmpty() && empty) {
        // Nothing to keep: an empty cart's view would tell the shopper the cart is empty.
        showReloadFailure(failure);
        return;
    }
    // Without a failure, any old overlay goes. With a failure and rows to keep, the rows stay and
    // a toast reports it.
    if (failure.isEmpty())
        closeReloadFailure();
    else
        PXPadToast::showToastFromView(view(), PXToastTypeFail, failure, kCartScreenToastSeconds);
    // The bar is built or refreshed only when there are rows; for an empty cart handleEmptyData
    // hides it.
    if (!empty)
        configSubmitView();
    tableView_->reloadData();
    if (!empty) {
        if (emptyView_)
            emptyView_->setHidden(true);
    } else {
        handleEmptyData();
    }
}

void PXCartViewController::cartStorageOpeartionWithError(const QString &, int code)
{
    // With code 2, a running pull refresh is left for cartStorageDidReload to end; any other code
    // ends it here.
    if (code != 2 && refreshView_ && refreshView_->isRefreshing())
        refreshView_->endRefreshing();
    // The text is chosen in this order: the storage's own message, then the offline text when the
    // network is unreachable, then the no-answer or generic text picked by code.
    failureText_ = cartStorage_ ? cartStorage_->lastErrorMessage() : QString();
    if (failureText_.isEmpty() && !PXReachability::shared()->isReachable())
        failureText_ = QString::fromUtf8(kCartScreenOfflineText);
    else if (failureText_.isEmpty())
        failureText_ = QString::fromUtf8(code == PXCartStorage::kCartStorageNoAnswerCode ? kCartScreenNoAnswerText
                                                                                        : kCartScreenErrorAnswerText);
}

PXLoadingView *PXCartViewController::failureView() const
{
    return failureView_.data();
}

void PXCartViewController::showReloadFailure(const QString &text)
{
    if (submit_)
        submit_->setHidden(true);
    if (emptyView_)
        emptyView_->setHidden(true);
    // The face follows reachability at display time. Retrying reloads only this screen's storage,
    // with the appear option.
    const int face = PXReachability::shared()->isReachable() ? kPXCartServerBusyFace : kPXCartNoNetworkFace;
    PXLoadingView::showView(view(), face, this, [this] {
        if (cartStorage_)
            cartStorage_->reloadWithOption(kPXCartAppearReloadOption);
    });
    // The overlay is kept so closeReloadFailure can tell whether it is still the one on the view.
    failureView_ = PXLoadingView::overlayOf(view());
    // Above the overlay, which hides whatever lies under it.
    PXPadToast::showToastFromView(view(), PXToastTypeFail, text, kCartScreenToastSeconds);
}

void PXCartViewController::closeReloadFailure()
{
    if (!failureView_)
        return;
    // If another overlay has taken its place, only this one is taken out, and the newer overlay
    // stays.
    if (PXLoadingView::overlayOf(view()) == failureView_)
        PXLoadingView::closeFromView(view());
    else
        failureView_->removeFromSuperview();
    failureView_.clear();
}

void PXCartViewController::configSubmitView()
{
    // Built once and reused; later calls only show and refresh it.
    if (!submit_) {
        UIWindow *window = UIApplication::sharedApplication()->keyWindow();
        const QSizeF screen = window ? window->frame().size() : UIScreen::mainScreen()->bounds().size();
        // The y comes from the shorter screen side. For example, a 1024×768 window with bar height
        // h and bottom gap g gives y = 768 - h - g.
        const double y = qMin(screen.width(), screen.height()) - kPXCartBarHeight - kPXCartBarBottomGap;
        submit_ = new PXCartSubmitView(QRectF(0, y, view()->frame().width(), kPXCartBarHeight), cartStorage_.get());
        submit_->addTarget(this, [this](UIControl *, UIEvent *) { deleteSelectProducts(); },
                           PXCartSubmitView::kPXCartSubmitDeleteEvent);
        submit_->addTarget(this, [this](UIControl *, UIEvent *) { favoriteSelectProducts(); },
                           PXCartSubmitView::kPXCartSubmitFavoriteEvent);
        submit_->setBackgroundColor(Qt::white);
        view()->addSubview(submit_);
    }
    submit_->setHidden(false);
    submit_->refresh(cartStorage_.get());
}

void PXCartViewController::handleEmptyData()
{
    if (submit_)
        submit_->setHidden(true);
    if (!emptyView_) {
        // Spans the whole view and resizes with it.
        emptyView_ = new PXCartEmptyView(QRectF(QPointF(0, 0), view()->frame().size()));
        emptyView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        view()->addSubview(emptyView_);
    }
    emptyView_->setHidden(false);
    // Brought to the front, so no rows show above it.
    view()->bringSubviewToFront(emptyView_);
}

// ---- table ----

PXCartGroup *PXCartViewController::groupAt(int section) const
{
    // A missing storage or an out-of-range section gives null, which PXCartSectionRows turns into
    // no rows and the default heights.
    if (!cartStorage_ || section < 0 || section >= cartStorage_->data().size())
        return nullptr;
    return cartStorage_->data().at(section).get();
}

int PXCartViewController::numberOfSectionsInTableView(UITableView *)
{
    return cartStorage_ ? int(cartStorage_->data().size()) : 0;
}

int PXCartViewController::tableViewNumberOfRowsInSection(UITableView *, int section)
{
    return PXCartSectionRows::numberOfRows(groupAt(section));
}

double PXCartViewController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    return PXCartSectionRows::heightForRow(groupAt(indexPath.section), indexPath.row);
}

double PXCartViewController::tableViewHeightForHeaderInSection(UITableView *, int section)
{
    return PXCartHeader::headerHeight(groupAt(section));
}

double PXCartViewController::tableViewHeightForFooterInSection(UITableView *, int)
{
    return kCartScreenFooterHeight;
}

UIView *PXCartViewController::tableViewViewForHeaderInSection(UITableView *, int section)
{
    if (!groupAt(section))
        return nullptr;
    return PXCartHeader::headerWithGroup(cartStorage_->data().at(section));
}

UIView *PXCartViewController::tableViewViewForFooterInSection(UITableView *, int)
{
    // A new footer is made for each call. It ignores touches, so taps reach the table.
    auto *footer = new UIView(QRectF(0, 0, view()->frame().width() - kCartScreenFooterInset, kCartScreenFooterHeight));
    footer->setBackgroundColor(cartGrey(kCartScreenGrey));
    footer->setUserInteractionEnabled(false);
    return footer;
}

UITableViewCell *PXCartViewController::productCell(const QString &identifier, const std::shared_ptr<PXCartProduct> &line)
{
    bool made = false;
    auto *cell = cartScreenCell<PXCartShopCell>(tableView_, identifier, &made);
    // The count field's handlers are added only when a cell is made, so a reused cell never gets a
    // second set.
    if (made)
        hookCountField(cell);
    cell->refresh(line);
    return cell;
}

UITableViewCell *PXCartViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    PXCartGroup *group = groupAt(indexPath.section);
    const PXCartSectionRows::Row row = PXCartSectionRows::locate(group, indexPath.row);
    const QString identifier = PXCartSectionRows::reuseIdentifier(group, indexPath.row);
    bool made = false;
    switch (row.kind) {
    // Kind::None, such as a row past the section's end, falls through to a plain blank cell after
    // the switch.
    case PXCartSectionRows::Kind::None:
        break;
    case PXCartSectionRows::Kind::ClearRow: {
        auto *cell = cartScreenCell<PXCartDisableCheckClearCell>(tableView, identifier, &made);
        // The clear row is refreshed with the whole group, not a subgroup.
        cell->refresh(cartStorage_->data().at(indexPath.section));
        return cell;
    }
    case PXCartSectionRows::Kind::ShopRow:
        if (group->isDisableCheckGroup()) {
            auto *cell = cartScreenCell<PXCartDisableCheckShopCell>(tableView, identifier, &made);
            cell->refresh(row.subgroup);
            return cell;
        } else {
            auto *cell = cartScreenCell<PXCartCollectShopCell>(tableView, identifier, &made);
            if (made) {
                // Lines drawn once, for the row's fixed frame.
                cell->setFrame(QRectF(0, 0, PXUIUtils::canvasUseableWidth() - 2 * kPXCartTableMargin,
                                      PXCartSectionRows::kShopRowHeight));
                // Draws the left, right and bottom lines, one point wide, in the line grey.
                addBoundLineWith(cell, kCartScreenEdgeBits, cartLineGrey(), 1);
            }
            cell->refresh(row.subgroup);
            return cell;
        }
    case PXCartSectionRows::Kind::ProductRow:
        if (group->isDisableCheckGroup()) {
            auto *cell = cartScreenCell<PXCartDisableCheckCell>(tableView, identifier, &made);
            cell->refresh(row.product);
            return cell;
        } else {
            UITableViewCell *cell = productCell(identifier, row.product);
            // Inside a collect group the line's background is cleared, so the table's grey shows
            // through; a shop group's line keeps its own.
            if (group->isCollectGroup())
                cell->setBackgroundColor(Qt::transparent);
            return cell;
        }
    }
    return cartScreenCell<UITableViewCell>(tableView, QStringLiteral("cartBlankCellIdentifier"), &made);
}

// ---- count editing ----

void PXCartViewController::hookCountField(UITableViewCell *cell)
{
    auto *row = qobject_cast<PXCartShopCell *>(cell);
    UITextField *field = row ? row->countTextField() : nullptr;
    if (!field)
        return;
    field->setTag(row->tempCount());
    field->addTarget(this, [this](UIControl *c, UIEvent *) { showEditCountViews(qobject_cast<UITextField *>(c)); },
                     UIControlEventEditingDidBegin);
    field->addTarget(this, [this](UIControl *c, UIEvent *) { updateCartProdcutCount(qobject_cast<UITextField *>(c)); },
                     UIControlEventEditingDidEnd);
    // Being the delegate lets this screen filter typed characters and handle return.
    field->setDelegate(this);
}

void PXCartViewController::showEditCountViews(UITextField *field)
{
    if (!field)
        return;
    // The offset is saved so hideEditCountViews can scroll back. The field's row is scrolled to
    // kPXCartEditingFieldTop from the top: a row at y 900 with that value at 100 scrolls the table
    // to 800.
    lastTableViewOffset_ = tableView_->contentOffset();
    if (UIView *container = field->superview()) {
        const QRectF inTable = container->convertRectToView(container->bounds(), tableView_);
        tableView_->setContentOffset(QPointF(lastTableViewOffset_.x(), inTable.y() - kPXCartEditingFieldTop), true);
    }
    UIWindow *window = UIApplication::sharedApplication()->keyWindow();
    // The layer and its hidden field are made once and reused for every later edit.
    if (!windowBgView_) {
        windowBgView_ = new UIView(UIScreen::mainScreen()->bounds());
        windowBgView_->setBackgroundColor(Qt::transparent);
        windowBgView_->addGestureRecognizer(new UITapGestureRecognizer(this, [this](UIGestureRecognizer *) { hideEditCountViews(); }));
        windowBgView_->addGestureRecognizer(new UISwipeGestureRecognizer(this, [this](UIGestureRecognizer *) { hideEditCountViews(); }));
        // The hidden field takes the keyboard from the edited one when the editing closes.
        textField_ = new UITextField(QRectF(0, 0, 10, 10));
        textField_->setHidden(true);
        windowBgView_->addSubview(textField_);
    }
    // Added and faded in only when it is not already on the window, so moving between fields does
    // not fade it again.
    if (window && windowBgView_->superview() != window) {
        windowBgView_->setAlpha(0);
        window->addSubview(windowBgView_);
        UIView::animate(kCartScreenFadeSeconds, [bg = windowBgView_] {
            if (bg)
                bg->setAlpha(1);
        });
    }
    // Kept until hideEditCountViews clears it.
    editingProduct_ = productPtr(field);
}

void PXCartViewController::updateCartProdcutCount(UITextField *field)
{
    // The typed count is applied through PXCartCountEdit whenever the field's editing ends,
    // whatever ended it.
    if (field)
        PXCartCountEdit::commitTypedCount(field, view());
}

bool PXCartViewController::textFieldShouldChangeCharactersInRange(UITextField *, NSRange, const QString &replacement)
{
    // Deletions (an empty replacement) and text that PXFunction::isPureInt accepts pass; anything
    // else is refused.
    return replacement.isEmpty() || PXFunction::isPureInt(replacement);
}

bool PXCartViewController::textFieldShouldReturn(UITextField *field)
{
    if (!field)
        return true;
    // Ending the editing applies the typed count once (a 0 too); a field that still reads 0
    // afterwards (a line standing at 0) asks whether the line goes.
    const std::shared_ptr<PXCartProduct> line = productPtr(field);
    field->resignFirstResponder();
    if (PXCartCountEdit::returnAsksDelete(field->text()))
        PXCartCountEdit::askDelete(line);
    return true;
}

void PXCartViewController::hideEditCountViews()
{
    // Closing ends the field's editing, which posts the keyboard's will-hide again.
    if (closingEdit_ || !windowBgView_ || !windowBgView_->superview())
        return;
    // The flag makes the nested will-hide call return at once, and it is cleared at the end.
    closingEdit_ = true;
    if (textField_) {
        textField_->setHidden(false);
        textField_->becomeFirstResponder();
        textField_->resignFirstResponder();
        textField_->setHidden(true);
    }
    if (UIView *window = windowBgView_->window())
        window->endEditing(true);
    QPointer<UIView> bg = windowBgView_;
    UIView::animate(kCartScreenFadeSeconds, [bg] {
        if (bg)
            bg->setAlpha(0);
    }, [bg](bool) {
        // Removed only when its alpha is still 0 as the fade ends.
        if (bg && bg->alpha() == 0)
            bg->removeFromSuperview();
    });
    // The rows are redrawn with the committed counts, and the table scrolls back to where it stood
    // before editing.
    tableView_->reloadData();
    tableView_->setContentOffset(lastTableViewOffset_, true);
    editingProduct_.reset();
    closingEdit_ = false;
}

// ---- the bar's actions ----

QString PXCartViewController::joinedIds(const QList<std::shared_ptr<PXCartProduct>> &lines, bool productIds)
{
    // For example, lines with item ids 11 and 12 give "11,12", and no lines give an empty string.
    QStringList ids;
    for (const auto &line : lines)
        ids << (productIds ? line->product_id() : line->cart_product_item_id());
    return ids.join(QLatin1Char(','));
}

void PXCartViewController::deleteSelectProducts()
{
    PXAlertView::callAlert(QString(), QStringLiteral("您确定删除所选中商品吗？"), this, QStringLiteral("删除"),
                           [this] { reallyDeleteProducts(); }, QStringLiteral("取消"), [] {});
    // Logged when the dialog opens, whether or not the shopper confirms.
    UserOperateLog::AddUserOperate(kPXCartLogCode, kPXCartDeleteLogEvent, QStringLiteral("tab=批量删除"));
}

void PXCartViewController::reallyDeleteProducts()
{
    if (!cartStorage_)
        return;
    // The reload shows what the server removed, whatever it answered.
    PXCartRequestQueue::sendChange(QStringLiteral("cart_remove_item"),
                                   {{QStringLiteral("item_ids"), joinedIds(cartStorage_->selectedProducts(), false)},
                                    {QStringLiteral("batch_ids"), QString()}},
                                   [](const PXJson &) {
                                       // The cart count refresh follows the reload request,
                                       // whatever the answer was.
                                       PXCartStorage::cartNeedReloadWithOption(0);
                                       PXCartStorage::refreshCartCount();
                                   });
}

void PXCartViewController::favoriteSelectProducts()
{
    PXAlertView::callAlert(QString(), QStringLiteral("您确定收藏选定的商品吗？"), this, QStringLiteral("移入"),
                           [this] { favoriteProducts(); }, QStringLiteral("取消"), [] {});
    // Logged when the dialog opens, under the delete event code with the favourite tab text.
    UserOperateLog::AddUserOperate(kPXCartLogCode, kPXCartDeleteLogEvent, QStringLiteral("tab=批量收藏"));
}

void PXCartViewController::favoriteProducts()
{
    if (!cartStorage_)
        return;
    // The selected lines are read once, so both id lists come from the same lines in the same
    // order.
    const auto lines = cartStorage_->selectedProducts();
    PXLoadingView::showFromView(view());
    // The answer may arrive after the screen is gone. The weak pointer turns the callback into a
    // no-op then, and otherwise the loading view is closed before any other outcome.
    QPointer<PXCartViewController> self(this);
    PXCartRequestQueue::sendChange(QStringLiteral("add_wishlist_multi_new"),
                                   {{QStringLiteral("item_ids"), joinedIds(lines, false)},
                                    {QStringLiteral("product_ids"), joinedIds(lines, true)}},
                                   [self](const PXJson &answer) {
                                       if (!self)
                                           return;
                                       PXLoadingView::closeFromView(self->view());
                                       // A non-object answer only closes the loading view: there
                                       // is no toast and no reload.
                                       if (!answer.isObject())
                                           return;
                                       // A session the mall dropped: sign in again, then the cart.
                                       if (PXUIUtils::isSignInRequired(answer) && PXUIUtils::signInAgain(ToolBarActionCart))
                                           return;
                                       // Any non-zero errorCode shows the server's errorMsg and
                                       // skips the reload.
                                       if (cartScreenErrorCode(answer) != 0) {
                                           PXPadToast::showToastFromView(self->view(), PXToastTypeFail,
                                                                         answer[std::string_view("errorMsg")].stringValue(),
                                                                         kCartScreenToastSeconds);
                                           return;
                                       }
                                       PXPadToast::showToastFromView(self->view(), PXToastTypeSuccess,
                                                                     QStringLiteral("收藏成功"), kCartScreenToastSeconds);
                                       // Only a success reloads every storage and refreshes the
                                       // cart count.
                                       PXCartStorage::cartNeedReload();
                                       PXCartStorage::refreshCartCount();
                                   });
}
