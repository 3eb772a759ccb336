/*
 * A bottom sheet for choosing more variants of a cart line and swapping them in. show(line) adds a
 * dimming backdrop and the panel to the key window and slides the panel up. The panel first shows
 * only the line's own variant, then rebuilds its lists and variant table from a get_color_size
 * read. Attribute lists and variant rows share viewComponents_, and relayout stacks them in order
 * inside the scroll view. Confirming appends the newly chosen variants, may then remove the line,
 * asks the cart to reload and slides the panel away.
 */
#include "Classes/Cart/NewCart/View/PXCartProductAttrView.h"

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartProductPrice.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIWindow.h"

namespace {
// Duration of both the slide-in and the slide-out.
constexpr double kAttrPanelSlideSeconds = 0.2;

// Collects the string value of each array element; anything that is not an array gives an empty
// list.
QStringList attrPanelTexts(const PXJson &array)
{
    QStringList list;
    if (array.isArray())
        for (const PXJson &v : array.elements())
            list.append(v.stringValue());
    return list;
}
} // namespace

PXCartProductAttrView::PXCartProductAttrView(const QRectF &frame, const QString &productId,
                                             const PXProductAttrCombinationIdentifier &defaultCombination, PXCartProduct *product)
    : UIControl(frame), productId_(productId), product_(product), defaultCombination_(defaultCombination)
{
    // Without a line the item id stays empty, so submit never sends a removal.
    productItemId_ = product ? product->cart_product_item_id() : QString();
    const double W = frame.width();
    const double H = frame.height();
    setBackgroundColor(Qt::white);
    // The panel stays hidden until show() slides it in.
    setHidden(true);
    auto *close = new UIButton(QRectF(W - kCloseSide, 0, kCloseSide, kCloseSide));
    close->setImage(UIImage::imageNamed(QStringLiteral("cart_product_attr_close.png")));
    close->setBackgroundColor(Qt::transparent);
    close->addTarget(this, [this](UIControl *, UIEvent *) { dismiss(); }, UIControlEventTouchUpInside);
    addSubview(close);
    auto *bar = new UIView(QRectF(0, H - kBottomBarHeight, W, kBottomBarHeight));
    bar->setBackgroundColor(cartGrey(250));
    auto top = CALayer::layer();
    top->setFrame(QRectF(0, 0, W, 1));
    top->setBackgroundColor(cartGrey(230));
    bar->layer()->addSublayer(top);
    auto *confirm = new UIButton(QRectF(W / 2 - 50, 10, 100, 40));
    confirm->setBackgroundColor(cartRed());
    confirm->layer()->setCornerRadius(4);
    confirm->setTitle(QStringLiteral("确定"));
    confirm->setTitleColor(Qt::white);
    confirm->addTarget(this, [this](UIControl *, UIEvent *) { submit(); }, UIControlEventTouchUpInside);
    bar->addSubview(confirm);
    addSubview(bar);
    // The scroll view fills the space between the close-button strip and the bottom bar.
    content_ = new UIScrollView(QRectF(0, kCloseSide, W, H - kCloseSide - kBottomBarHeight));
    content_->setBackgroundColor(Qt::white);
    content_->setShowsVerticalScrollIndicator(false);
    content_->setShowsHorizontalScrollIndicator(false);
    addSubview(content_);
    // Fills the panel from the line alone, so it has content before the network answer arrives.
    configDefaultViews();
}

PXCartProductAttrView::~PXCartProductAttrView() = default;

// Builds the line's current variant key from the attribute_value of each catalog entry, in catalog
// order. A null line or a non-array catalog gives an empty key.
PXProductAttrCombinationIdentifier PXCartProductAttrView::defaultCombinationOf(PXCartProduct *line)
{
    PXProductAttrCombinationIdentifier id;
    if (line && line->catalog().isArray())
        for (const PXJson &entry : line->catalog().elements())
            id.array().append(entry["attribute_value"].stringValue());
    return id;
}

PXCartProductAttrView *PXCartProductAttrView::show(PXCartProduct *line)
{
    UIWindow *window = UIApplication::sharedApplication()->keyWindow();
    // With no key window or no line, nothing is shown and the caller gets nullptr.
    if (!window || !line)
        return nullptr;
    const QRectF bounds(QPointF(0, 0), window->frame().size());
    auto *dimmer = new UIView(bounds);
    dimmer->setBackgroundColor(QColor(0, 0, 0, 128));
    QPointer<UIWindow> w(window);
    // The backdrop tap reaches panels through the window rather than through a captured panel
    // pointer. The QPointer skips the call if the window is gone.
    dimmer->addGestureRecognizer(new UITapGestureRecognizer(dimmer, [w](UIGestureRecognizer *) {
        if (w)
            productAttrBackgroundClicked(w);
    }));
    window->addSubview(dimmer);
    // The panel sits on the window's bottom edge at kPanelHeight tall; its width is the useable
    // canvas width.
    auto *panel = new PXCartProductAttrView(QRectF(0, bounds.height() - kPanelHeight, PXUIUtils::canvasUseableWidth(), kPanelHeight),
                                            line->product_id(), defaultCombinationOf(line), line);
    window->addSubview(panel);
    // The backdrop is set before show() so it fades in with the slide.
    panel->attrBackground_ = dimmer;
    panel->show();
    return panel;
}

void PXCartProductAttrView::show()
{
    // The panel is moved one panel-height below its place and animated back, so it rises from the
    // bottom edge.
    QRectF r = frame();
    const QRectF shown = r;
    r.translate(0, r.height());
    setFrame(r);
    if (attrBackground_)
        attrBackground_->setAlpha(0);
    setHidden(false);
    // The guard skips the animation block if the panel was destroyed first.
    QPointer<PXCartProductAttrView> self(this);
    UIView::animate(kAttrPanelSlideSeconds, [self, shown] {
        if (!self)
            return;
        self->setFrame(shown);
        if (self->attrBackground_)
            self->attrBackground_->setAlpha(1);
    });
}

void PXCartProductAttrView::dismiss()
{
    QPointer<PXCartProductAttrView> self(this);
    // The panel slides down by its own height. The completion then deletes the backdrop and the
    // panel, so the pointer returned by show() must not be used after dismiss.
    const QRectF hidden = frame().translated(0, frame().height());
    UIView::animate(
        kAttrPanelSlideSeconds,
        [self, hidden] {
            if (!self)
                return;
            self->setFrame(hidden);
            if (self->attrBackground_)
                self->attrBackground_->setAlpha(0);
        },
        [self](bool) {
            if (!self)
                return;
            if (self->attrBackground_) {
                self->attrBackground_->removeFromSuperview();
                self->attrBackground_->deleteLater();
            }
            self->removeFromSuperview();
            self->deleteLater();
        });
}

void PXCartProductAttrView::productAttrBackgroundClicked(UIView *window)
{
    if (!window)
        return;
    // Every attribute panel on this window is dismissed, not only the one that owns the backdrop.
    for (UIView *v : window->subviews())
        if (auto *panel = qobject_cast<PXCartProductAttrView *>(v))
            panel->dismiss();
}

// ---- content ----

QList<UIView *> PXCartProductAttrView::viewComponents() const
{
    // Entries whose view was deleted are skipped, so callers see only live components, in stacking
    // order.
    QList<UIView *> list;
    for (const auto &v : viewComponents_)
        if (v)
            list.append(v.data());
    return list;
}

QList<PXCartProductAttrCombinationView *> PXCartProductAttrView::combinationViews() const
{
    QList<PXCartProductAttrCombinationView *> list;
    for (UIView *v : viewComponents())
        if (auto *row = qobject_cast<PXCartProductAttrCombinationView *>(v))
            list.append(row);
    return list;
}

QList<PXCartProductAttrListView *> PXCartProductAttrView::attrListViews() const
{
    QList<PXCartProductAttrListView *> list;
    for (UIView *v : viewComponents())
        if (auto *l = qobject_cast<PXCartProductAttrListView *>(v))
            list.append(l);
    return list;
}

PXJson PXCartProductAttrView::combinationProductWithIdentifier(const PXProductAttrCombinationIdentifier &identifier) const
{
    // A linear search where the first match wins. No match gives a null PXJson, which callers test
    // with isObject.
    for (const Combination &c : combinationProducts_)
        if (c.identifier.isEqual(identifier))
            return c.entry;
    return PXJson();
}

void PXCartProductAttrView::addComponent(UIView *view)
{
    content_->addSubview(view);
    // Insertion order is the stacking order that relayout uses.
    viewComponents_.append(view);
    relayout();
}

void PXCartProductAttrView::removeComponent(UIView *view)
{
    // The view leaves the stack before the restack, so the rows below close the gap.
    viewComponents_.removeAll(QPointer<UIView>(view));
    view->removeFromSuperview();
    view->deleteLater();
    relayout();
}

void PXCartProductAttrView::relayout()
{
    const QList<UIView *> views = viewComponents();
    // With fewer than two components nothing moves; the first component keeps its own frame top.
    if (views.size() < 2)
        return;
    // True when exactly one component is not an attribute list, e.g. 3 components − 2 lists = 1.
    // That last row's remove button is then hidden, so the last row cannot be removed.
    const bool onlyRow = views.size() - attrListData_.size() == 1;
    for (qsizetype i = 1; i < views.size(); ++i) {
        QRectF r = views.at(i)->frame();
        // Each component goes 10 points below the one before; a list ending at 45 puts the next
        // component at 55.
        r.moveTop(views.at(i - 1)->frame().bottom() + 10);
        views.at(i)->setFrame(r);
        if (auto *row = qobject_cast<PXCartProductAttrCombinationView *>(views.at(i)))
            row->setDisableCancelButton(onlyRow);
    }
    // The content height ends at the last component's bottom, so scrolling stops there.
    content_->setContentSize(QSizeF(content_->frame().width(), views.last()->frame().bottom()));
}

void PXCartProductAttrView::configDefaultViews()
{
    // A null result leaves no titles, a zero price and an empty image and name.
    PXCartProduct *line = qobject_cast<PXCartProduct *>(product_.data());
    attrListTitleData_.clear();
    attrListData_.clear();
    if (line && line->catalog().isArray())
        for (const PXJson &entry : line->catalog().elements())
            attrListTitleData_.append(entry["attribute_value"].stringValue());
    // Until the answer arrives, each list offers only the line's own value.
    for (const QString &value : defaultCombination_.array())
        attrListData_.append(QStringList{value});
    configAttrList();
    // The placeholder row is built like an answer entry whose shown price is salePrice. The
    // combination row therefore reads it the same way, with 0 cents when the line has no price.
    const qint64 cents = line && line->price() ? line->price()->displayPriceCents() : 0;
    const PXJson present = PXJson::object({{"show_price_name", PXJson::fromString(QStringLiteral("salePrice"))},
                                           {"salePrice", PXJson::fromString(cartYuanText(cents, QString()))},
                                           {"image", PXJson::fromString(line ? line->product_image() : QString())},
                                           {"name", PXJson::fromString(line ? line->attr() : QString())}});
    // Registered under the default key, so lookups work before the answer arrives.
    combinationProducts_.append({present, defaultCombination_});
    addCombinationRow(present, defaultCombination_);
    reloadData();
}

void PXCartProductAttrView::reloadData()
{
    QPointer<PXCartProductAttrView> self(this);
    // Each call bumps the counter. An answer is used only if the panel still exists and no newer
    // reload has started since.
    const quint64 number = ++reloadNumber_;
    PXCartRequestQueue::sendRead(QStringLiteral("get_color_size"), {{QStringLiteral("pid"), productId_}},
                                 [self, number](const PXJson &answer) {
                                     if (self && number == self->reloadNumber_)
                                         self->colorSizeAnswered(answer);
                                 });
}

void PXCartProductAttrView::colorSizeAnswered(const PXJson &answer)
{
    // A non-object answer or a nonzero errorCode keeps the line-only content.
    if (!answer.isObject() || pxIntValue(answer["errorCode"].stringValue()) != 0)
        return;
    // Everything built so far is replaced, the placeholder row included.
    for (UIView *v : viewComponents()) {
        v->removeFromSuperview();
        v->deleteLater();
    }
    viewComponents_.clear();
    attrListTitleData_.clear();
    attrListData_.clear();
    attrCombinesData_.clear();
    combinationProducts_.clear();
    // Reads attr1_name, attr2_name and so on until the first invalid one. The loops below number
    // attr<n> value arrays and attr<n>_array maps the same way, each stopping at the first missing
    // or empty entry.
    for (int n = 1; PXFunction::checkStringValid(answer[QStringLiteral("attr%1_name").arg(n)]); ++n)
        attrListTitleData_.append(answer[QStringLiteral("attr%1_name").arg(n)].toString());
    for (int n = 1; answer[QStringLiteral("attr%1").arg(n)].isArray() && answer[QStringLiteral("attr%1").arg(n)].count() > 0; ++n)
        attrListData_.append(attrPanelTexts(answer[QStringLiteral("attr%1").arg(n)]));
    // Each attr<n>_array maps a value to a list of values, and all the maps are merged into one
    // table. A main-list choice looks its value up there to narrow the other lists.
    for (int n = 1; answer[QStringLiteral("attr%1_array").arg(n)].isObject() && answer[QStringLiteral("attr%1_array").arg(n)].count() > 0; ++n) {
        const PXJson lists = answer[QStringLiteral("attr%1_array").arg(n)];
        for (const QString &key : lists.keys())
            attrCombinesData_.insert(key, attrPanelTexts(lists[key]));
    }
    if (answer["product"].isArray())
        for (const PXJson &entry : answer["product"].elements())
            if (entry.isObject())
                combinationProducts_.append({entry, PXProductAttrCombinationIdentifier::identifierOfVariant(entry)});
    // Lists are added before the row, so they stack above it.
    configAttrList();
    const PXJson present = combinationProductWithIdentifier(defaultCombination_);
    // The line's variant gets its row back only if the answer lists it; the row's key is rebuilt
    // from that entry.
    if (present.isObject())
        addCombinationRow(present, PXProductAttrCombinationIdentifier::identifierOfVariant(present));
}

void PXCartProductAttrView::configAttrList()
{
    // Reset so the first list built becomes the main one.
    mainAttrListView_ = nullptr;
    const double w = content_->frame().width() - 20;
    // The last attribute comes first and leads the choice.
    for (qsizetype i = attrListData_.size() - 1; i >= 0; --i) {
        // Titles and default values are taken by index and are empty where the data runs short.
        const QString title = i < attrListTitleData_.size() ? attrListTitleData_.at(i) : QString();
        const QString chosen = i < defaultCombination_.array().size() ? defaultCombination_.array().at(i) : QString();
        // Every list starts at y = 5; relayout moves each one after the first.
        auto *list = new PXCartProductAttrListView(QRectF(10, 5, w, PXCartProductAttrListView::kHeaderHeight), attrListData_.at(i),
                                                   title, chosen);
        // Opening or folding changes a list's height, so the stack is redone.
        list->addTarget(this, [this](UIControl *, UIEvent *) { relayout(); }, PXCartProductAttrListView::kPXAttrListExpandEvent);
        list->addTarget(this, [this](UIControl *s, UIEvent *) { productAttrListThumbClicked(static_cast<PXCartProductAttrListView *>(s)); },
                        PXCartProductAttrListThumbView::kPXAttrThumbClickEvent);
        if (!mainAttrListView_)
            mainAttrListView_ = list;
        addComponent(list);
    }
}

void PXCartProductAttrView::addCombinationRow(const PXJson &entry, const PXProductAttrCombinationIdentifier &identifier)
{
    // Rows start at y = 0; addComponent's relayout gives them their place.
    auto *row = new PXCartProductAttrCombinationView(QRectF(10, 0, content_->frame().width() - 20, PXCartProductAttrCombinationView::kRowHeight),
                                                     entry, identifier);
    // The remove button deletes the row and restacks the rest.
    row->addTarget(this, [this](UIControl *s, UIEvent *) { removeComponent(static_cast<UIView *>(s)); },
                   PXCartProductAttrCombinationView::kPXAttrCombinationRemoveEvent);
    addComponent(row);
}

void PXCartProductAttrView::productAttrListThumbClicked(PXCartProductAttrListView *list)
{
    if (!list)
        return;
    // The value is read before expandClicked, which folds the list that was opened to show the
    // chips.
    const QString value = list->attrKey();
    list->expandClicked();
    PXCartProductAttrListView *main = mainAttrListView_.data();
    // A choice in a secondary list before the main one shows a hint and stops here. That list
    // keeps the value, but no narrowing or row follows.
    if (list != main && main && !main->isThumbClicked()) {
        MBProgressHUD *hud = MBProgressHUD::showHUDAddedTo(this, true);
        hud->setMode(MBProgressHUDMode::Text);
        hud->setLabelText(QStringLiteral("请按顺序选择"));
        hud->setMargin(15);
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(true, kOrderHintSeconds);
        return;
    }
    const QList<PXCartProductAttrListView *> lists = attrListViews();
    // A main choice narrows every other list to the values the table gives for it; a value without
    // an entry leaves them unchanged.
    if (list == main && !attrCombinesData_.value(value).isEmpty())
        for (PXCartProductAttrListView *other : lists)
            if (other != main)
                other->reloadWithAttrs(attrCombinesData_.value(value));
    // With more than one attribute, a main choice only narrows the others; the row comes from a
    // later choice.
    if (list == main && attrListData_.size() > 1)
        return;
    PXProductAttrCombinationIdentifier chosen;
    // The key is built in stacking order; any list without a valid value stops the whole step.
    for (PXCartProductAttrListView *l : lists) {
        if (!PXFunction::checkStringValid(PXJson::fromString(l->attrKey())))
            return;
        chosen.array().append(l->attrKey());
    }
    // A variant that already has a row is not added twice.
    for (PXCartProductAttrCombinationView *row : combinationViews())
        if (row->identifier().isEqual(chosen))
            return;
    // Clearing the flag means the next secondary choice again needs a main choice first.
    if (main)
        main->setIsThumbClicked(false);
    // Lists get their full value sets back. lists[i] holds attribute attrListData_.size() − 1 − i
    // because configAttrList built them last-first; with two attributes, list 0 gets attribute 1.
    for (qsizetype i = 0; i < lists.size(); ++i) {
        const qsizetype attr = attrListData_.size() - 1 - i;
        if (attr >= 0)
            lists.at(i)->reloadWithAttrs(attrListData_.at(attr));
    }
    // A choice that names no sellable variant adds no row.
    const PXJson entry = combinationProductWithIdentifier(chosen);
    if (entry.isObject())
        addCombinationRow(entry, PXProductAttrCombinationIdentifier::identifierOfVariant(entry));
}

// ---- confirming ----

void PXCartProductAttrView::submit()
{
    // Ignores a second confirm while requests are in flight.
    if (submitting_)
        return;
    bool keepsPresent = false;
    QStringList itemIds;
    for (PXCartProductAttrCombinationView *row : combinationViews()) {
        // The line's own variant is not added again; its row being present means the line stays.
        if (row->identifier().isEqual(defaultCombination_)) {
            keepsPresent = true;
            continue;
        }
        // A variant the answer gave no id has nothing to send.
        const QString itemId = row->combination()["itemid"].stringValue();
        if (!itemId.isEmpty())
            itemIds.append(itemId);
    }
    const QString ids = itemIds.join(QLatin1Char(','));
    // The line is removed only if its row was removed and it has an item id.
    const bool removes = !keepsPresent && !productItemId_.isEmpty();
    // With nothing to add and nothing to remove, the panel just closes.
    if (ids.isEmpty() && !removes) {
        dismiss();
        return;
    }
    submitting_ = true;
    QPointer<PXCartProductAttrView> self(this);
    // Only a removal is needed, so the append is skipped.
    if (ids.isEmpty()) {
        finishSubmit(true);
        return;
    }
    MBProgressHUD *hud = MBProgressHUD::showHUDAddedTo(this, true);
    hud->setLabelText(QStringLiteral("正在加载..."));
    // The new variants go in first; the line goes only once they are in.
    PXCartRequestQueue::sendChange(QStringLiteral("cart_append_products"), {{QStringLiteral("product_ids"), ids}},
                                   [self, removes](const PXJson &answer) {
                                       if (!self)
                                           return;
                                       MBProgressHUD::hideHUDForView(self, true);
                                       // A failed append keeps the line and only reloads the cart;
                                       // removal also needs the line's row to have been removed.
                                       const bool added = answer.isObject() && pxIntValue(answer["errorCode"].stringValue()) == 0;
                                       self->finishSubmit(added && removes);
                                   });
}

void PXCartProductAttrView::finishSubmit(bool remove)
{
    // The cart reload is requested once the removal answers, whatever the result.
    if (remove) {
        PXCartRequestQueue::sendChange(QStringLiteral("cart_remove_item"),
                                       {{QStringLiteral("item_ids"), productItemId_}, {QStringLiteral("batch_ids"), QString()}},
                                       [](const PXJson &) { PXCartStorage::cartNeedReload(); });
    } else {
        // Nothing to remove, so the cart reloads at once.
        PXCartStorage::cartNeedReload();
    }
    // The flag clears before any removal answer arrives, while the panel is already sliding away.
    submitting_ = false;
    dismiss();
}
