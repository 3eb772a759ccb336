/*
 * Runs the older chooser over one line's offers. setMainProduct stores the line, sets the title
 * and reloads, and every table callback rebuilds the offer list through
 * PXCartService::assembleGiftLift. The choice starts unset: the first cell drawn whose offer is
 * flagged selected fixes both the current and the original choice, and later taps replace the
 * current one, with "0" meaning none. done() sends only a real change through a service made on
 * first use. Its answer reaches addGiftDidLoad, which updates the target and closes the slide
 * layer.
 */
#include "Classes/Cart/NewCart/View/PXCartGiftlistView.h"

#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "Classes/Cart/NewCart/Controllers/PXCartViewController.h"
#include "Classes/Cart/NewCart/View/PXCartGiftlistCell.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Main/PXSlideLayer.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/OldService/PXCartService/ExchangeProduct.h"
#include "PXEngine/OldService/PXCartService/GiftProduct.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIImage.h"

namespace {
// One reuse identifier for every row, since all rows use the same cell class.
const char *const kGiftlistCellId = "Cell";
} // namespace

PXCartGiftlistView::PXCartGiftlistView(const QRectF &frame) : UIView(frame)
{
    const double w = frame.width();
    setBackgroundColor(cartGrey(250));
    toolsView_ = new UIView(QRectF(0, 0, w, kBarHeight));
    toolsView_->setBackgroundColor(Qt::white);
    addSubview(toolsView_);
    auto *line = new UIView(QRectF(0, kBarHeight - 1, w, 1));
    line->setBackgroundColor(cartGrey(230));
    toolsView_->addSubview(line);
    auto *back = new UIButton(QRectF(10, 0, 50, kBarHeight));
    back->setImage(UIImage::imageNamed(QStringLiteral("btn_back.png")));
    back->setImage(UIImage::imageNamed(QStringLiteral("btn_back_sel.png")), UIControlStateHighlighted);
    back->addTarget(this, [this](UIControl *, UIEvent *) { cancel(); }, UIControlEventTouchUpInside);
    toolsView_->addSubview(back);
    auto *save = new UIButton(QRectF(w - 60, 0, 50, kBarHeight));
    save->setTitle(QStringLiteral("保存"));
    save->setTitleColor(cartGrey(50));
    save->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    save->addTarget(this, [this](UIControl *, UIEvent *) { done(); }, UIControlEventTouchUpInside);
    toolsView_->addSubview(save);
    titleLbl_ = cartLabel(QRectF(), 19, cartGrey(50), Qt::transparent);
    toolsView_->addSubview(titleLbl_);
    centreTitle(QStringLiteral("选择赠品"));
    // The table fills the area under the bar and follows the view's size.
    tableView_ = new UITableView(QRectF(0, kBarHeight, w, frame.height() - kBarHeight));
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    addSubview(tableView_);
}

PXCartGiftlistView::~PXCartGiftlistView()
{
    // Clearing the data source and delegate stops the table from calling back into this view once
    // it is being destroyed.
    if (tableView_) {
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
    }
    if (addGiftService_)
        addGiftService_->releaseService();
}

void PXCartGiftlistView::centreTitle(const QString &title)
{
    titleLbl_->setText(title);
    const double tw = PXTextMeasure::widthOfText(title, titleLbl_->font());
    // Centres the label across the view's width, so in a 512-wide view a 76-wide title starts at x
    // 218.
    titleLbl_->setFrame(QRectF((frame().width() - tw) / 2, 0, tw, kBarHeight));
}

void PXCartGiftlistView::setMainProduct(const std::shared_ptr<CommonProduct> &line)
{
    mainProduct_ = line;
    // Type "3" is a gift promotion; a null line or any other type gets the exchange title.
    centreTitle(line && line->promotion_type() == QLatin1String("3") ? QStringLiteral("选择赠品") : QStringLiteral("选择换购商品"));
    tableView_->reloadData();
}

QList<PXModelPtr> PXCartGiftlistView::offers() const
{
    if (!mainProduct_)
        return {};
    // Any type but a gift reads the offers as exchange items.
    const QString type = mainProduct_->promotion_type() == QLatin1String("3") ? QStringLiteral("3") : QStringLiteral("28");
    return PXCartService::assembleGiftLift(mainProduct_->gift_list(), mainProduct_->product_id(), type, mainProduct_->product_count());
}

QString PXCartGiftlistView::offerId(const PXModelPtr &offer)
{
    if (auto gift = std::dynamic_pointer_cast<GiftProduct>(offer))
        return gift->g_p_id();
    if (auto exchange = std::dynamic_pointer_cast<ExchangeProduct>(offer))
        return exchange->gift_id();
    return QString();
}

int PXCartGiftlistView::tableViewNumberOfRowsInSection(UITableView *, int)
{
    // The count comes from a freshly built list, so it follows the main line at each reload; with
    // no line there are zero rows.
    return int(offers().size());
}

UITableViewCell *PXCartGiftlistView::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    const QString id = QString::fromLatin1(kGiftlistCellId);
    auto *cell = qobject_cast<PXCartGiftlistCell *>(tableView->dequeueReusableCellWithIdentifier(id));
    if (!cell) {
        cell = new PXCartGiftlistCell(id);
        UIButton *button = cell->selectBtn();
        // The action is attached only when a cell is first made; a reused cell already carries it,
        // so the handler is never added twice.
        button->addTarget(this, [this](UIControl *s, UIEvent *) { selectGift(static_cast<UIButton *>(s)); }, UIControlEventTouchUpInside);
    }
    const QList<PXModelPtr> list = offers();
    // A row past the list's end returns the cell as it was last filled.
    if (indexPath.row >= list.size())
        return cell;
    const PXModelPtr offer = list.at(indexPath.row);
    cell->setViewWithGiftProduct(offer);
    const QString id2 = offerId(offer);
    // selectGift reads the offer id back from this tag as a number.
    cell->selectBtn()->setTag(id2.toInt());
    // Until a choice exists, each cell shows its offer's own selected flag, and the first cell
    // drawn with a non-zero flag sets both the current and the original choice. After that, every
    // cell is marked by comparing against the current choice.
    if (!selectGiftIdSet_) {
        QString selected;
        if (auto gift = std::dynamic_pointer_cast<GiftProduct>(offer))
            selected = gift->selected();
        else if (auto exchange = std::dynamic_pointer_cast<ExchangeProduct>(offer))
            selected = exchange->selected();
        const bool on = pxIntValue(selected) != 0;
        cell->selectBtn()->setSelected(on);
        if (on) {
            selectGiftId_ = originalSelectGiftId_ = id2;
            selectGiftIdSet_ = true;
        }
    } else {
        cell->selectBtn()->setSelected(id2 == selectGiftId_);
    }
    return cell;
}

void PXCartGiftlistView::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // A row tap goes through that row's select button, and only if the button is enabled.
    if (auto *cell = qobject_cast<PXCartGiftlistCell *>(tableView->cellForRowAtIndexPath(indexPath)))
        if (cell->selectBtn()->isEnabled())
            cell->selectBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
}

void PXCartGiftlistView::selectGift(UIButton *button)
{
    if (!button)
        return;
    // Tapping the chosen button gives "0", meaning none; any other tap picks that button's tag, so
    // tag 1024 becomes "1024". The reload then redraws every button against it.
    selectGiftId_ = button->isSelected() ? QStringLiteral("0") : QString::number(button->tag());
    selectGiftIdSet_ = true;
    tableView_->reloadData();
}

void PXCartGiftlistView::done()
{
    // With no choice from either the offers' flags or a tap, a warning toast asks for one and
    // nothing is sent.
    if (!selectGiftIdSet_) {
        const bool gift = mainProduct_ && mainProduct_->promotion_type() == QLatin1String("3");
        PXPadToast::showToastFromView(this, PXToastTypeWarning, gift ? QStringLiteral("请选择赠品") : QStringLiteral("请选择换购品"),
                                      kToastSeconds);
        return;
    }
    // An unchanged choice, including none kept as none, just closes the panel without a request.
    if (selectGiftId_ == originalSelectGiftId_) {
        cancel();
        return;
    }
    if (!mainProduct_)
        return;
    // The service is made once and kept, and its answers arrive in addGiftDidLoad.
    if (!addGiftService_)
        addGiftService_ = std::make_shared<PXCartService>(this, &PXCartGiftlistView::addGiftDidLoad);
    addGiftService_->addGift(selectGiftId_, mainProduct_->product_id());
}

void PXCartGiftlistView::addGiftDidLoad(const PXModelPtr &answer)
{
    // A null answer does nothing and an error answer shows the server's message; in both cases the
    // panel stays open.
    if (!answer)
        return;
    if (answer->hasError()) {
        PXPadToast::showToastFromView(this, PXToastTypeFail, answer->errorMsg(), kToastSeconds);
        return;
    }
    // A cart view controller target is updated directly. Any other target gets update invoked by
    // name through Qt's meta-object system, which reaches it only if update is a slot or invokable
    // method.
    if (auto *screen = qobject_cast<PXCartViewController *>(target_.data()))
        screen->update();
    else if (target_)
        QMetaObject::invokeMethod(target_.data(), "update");
    // The panel closes only after a successful answer.
    cancel();
}

void PXCartGiftlistView::cancel()
{
    // Backing out, an unchanged save and a successful save all close the panel through the shared
    // slide layer.
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}
