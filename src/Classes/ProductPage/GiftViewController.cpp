/*
 * Lists the offers of one promotion from data_["gift_list"] in a table, one row per offer: gift
 * rows when promoType_ is 0 and exchange rows when it is 1. The shopper's choice is reported to
 * the delegate. Outside buy mode a choice closes the screen. In buy mode the header's buttons send
 * an instant-buy request through buy_ with the main product, the chosen gift (or none) and the
 * quantity, and buyDataDidLoad passes the answer on. addToCartWithGiftID adds the product and gift
 * pair through a cart service made on first use, then leaves after the success toast.
 */
#include "Classes/ProductPage/GiftViewController.h"

#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/ProductBuying.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"

namespace {
// Orange for the out-of-stock note and for the number in the limit note.
const QColor kGiftNoteOrange(250, 100, 50);

// Strings and numbers give their text; an absent value, a list or an object gives an empty string.
QString giftText(const PXJson &offer, const char *path)
{
    const PXJson v = PXFunction::valueOfData(offer, QString::fromLatin1(path));
    return v.isString() || v.isNumber() ? v.stringValue() : QString();
}

// Whether the value at the key path passes checkStringValid; callers test this before comparing
// giftText results.
bool giftValid(const PXJson &offer, const char *path)
{
    return PXFunction::checkStringValid(PXFunction::valueOfData(offer, QString::fromLatin1(path)));
}

void giftRegisterCells()
{
    // The static initializer runs once per process, so both row classes are registered only when
    // the first controller is made.
    static const bool registered = [] {
        PXTableCellRegistry::registerCellClass<GiftCell>(QStringLiteral("GiftCell"));
        PXTableCellRegistry::registerCellClass<ExchangeCell>(QStringLiteral("ExchangeCell"));
        return true;
    }();
    Q_UNUSED(registered);
}

// Starts hidden; showConfirmButtons reveals it once an offer is chosen or preselected.
UIButton *giftHeaderButton(const QRectF &frame, const QString &title)
{
    UIButton *button = buttonWithColor(productRed(), QColor());
    button->setFrame(frame);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setHidden(true);
    return button;
}
} // namespace

GiftViewController::GiftViewController(QObject *parent) : UIViewController(parent)
{
    giftRegisterCells();
}

GiftViewController::~GiftViewController()
{
    // Either service may be null: buy_.service only after a buy request, and addcartservice_ only
    // after an add to cart.
    for (const auto &service : {buy_.service, addcartservice_})
        if (service)
            service->releaseService();
    delegate_.set(nullptr);
}

void GiftViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = view();
    root->setBackgroundColor(productGrey(250));
    if (UINavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, false);
    const double W = root->frame().width();
    const double H = root->frame().height();
    // The table fills everything under the header and follows the root's size through its
    // autoresizing mask.
    listTable_ = new PXTableViewV2(QRectF(0, kHeaderHeight, W, H - kHeaderHeight));
    listTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    listTable_->setDelegate(this);
    listTable_->tableView()->setBackgroundColor(Qt::transparent);
    listTable_->tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    root->addSubview(listTable_);

    // Any promoType_ other than 0 or 1 gets an empty title, and refreshListTable then adds no
    // rows.
    const QString title = promoType_ == 0 ? QStringLiteral("选择赠品") : promoType_ == 1 ? QStringLiteral("选择换购品") : QString();
    UIButton *back = nullptr;
    // productTitleBar hands back its back button through the out-parameter, which is used without
    // a null check.
    UIView *header = productTitleBar(W, kHeaderHeight, title, UIFont::boldSystemFontOfSize(18), &back);
    back->addTarget(this, [this](UIControl *, UIEvent *) { backAction(); }, UIControlEventTouchUpInside);
    // Both buttons exist only in buy mode. Their x positions count from the right edge: with W =
    // 768, "确定" sits at 618 and "不换购" at 548.
    if (isBuyMode()) {
        confirmBtn_ = giftHeaderButton(QRectF(W - 150, 10, 50, 30), QStringLiteral("确定"));
        confirmWithoutGiftBtn_ = giftHeaderButton(QRectF(W - 220, 10, 60, 30), QStringLiteral("不换购"));
        for (UIButton *b : {confirmBtn_.data(), confirmWithoutGiftBtn_.data()}) {
            b->addTarget(this, [this](UIControl *s, UIEvent *) { gotoBuyPageAction(static_cast<UIButton *>(s)); },
                         UIControlEventTouchUpInside);
            header->addSubview(b);
        }
    }
    root->addSubview(header);
    // The table must exist before this call, because refreshListTable returns early without it.
    refreshListTable();
}

void GiftViewController::showConfirmButtons()
{
    if (confirmBtn_)
        confirmBtn_->setHidden(false);
    // Declining the offer is possible only for an exchange promotion, so that button never shows
    // for gifts.
    if (promoType_ == 1 && confirmWithoutGiftBtn_)
        confirmWithoutGiftBtn_->setHidden(false);
}

void GiftViewController::refreshListTable()
{
    // Returns with no rows when there is no data, an unknown type, no offer list, or no table yet.
    if (data_.isNil() || (promoType_ != 0 && promoType_ != 1) || !data_["gift_list"].isArray() || !listTable_)
        return;
    QVariantList offers;
    for (const PXJson &offer : data_["gift_list"].elements())
        offers.append(QVariant::fromValue(offer));
    // Each row's data is one offer; the reuse name picks the class registered for the promotion
    // type.
    listTable_->appendDataArray(offers, promoType_ == 0 ? QStringLiteral("GiftCell") : QStringLiteral("ExchangeCell"), 0);
    listTable_->refreshTable();
    if (selectedGiftData_.isNil())
        return;
    // An earlier choice is preselected when its gift_id matches an offer's. The first match is
    // selected and scrolled to the middle.
    if (giftValid(selectedGiftData_, "gift_id")) {
        const QString chosen = giftText(selectedGiftData_, "gift_id");
        for (int row = 0; row < offers.size(); ++row) {
            const PXJson offer = offers.at(row).value<PXJson>();
            if (giftValid(offer, "gift_id") && giftText(offer, "gift_id") == chosen) {
                listTable_->selectIndexPath(PXTableViewV2::indexPathWithSection(0, row), true, UITableViewScrollPosition::Middle);
                break;
            }
        }
    }
    // Reached whenever an earlier choice exists, even if no row matched its gift_id.
    showConfirmButtons();
}

void GiftViewController::PXTableViewV2DidSelectIndexPath(const NSIndexPath &, const QVariant &data, PXTableViewV2 *)
{
    const PXJson offer = data.value<PXJson>();
    if (!data.isValid() || offer.isNil())
        return;
    // Out-of-stock offers (stock status "0") cannot be chosen; setOfferBasics also gives their
    // rows no selection style.
    if (giftValid(offer, "stock.stock_status") && giftText(offer, "stock.stock_status") == QLatin1String("0"))
        return;
    selectedGiftData_ = offer;
    // The delegate hears about every choice. Outside buy mode that choice ends the screen; in buy
    // mode the buttons appear instead.
    if (GiftViewControllerDelegate *d = delegate_.get())
        d->GiftViewControllerDidSelect(this, offer, promoType_);
    if (!isBuyMode()) {
        backAction();
        return;
    }
    showConfirmButtons();
}

void GiftViewController::gotoBuyPageAction(UIButton *sender)
{
    // "确定" sends the chosen gift_id and "不换购" sends an empty one. A negative quantity is clamped,
    // so -1 is sent as 0.
    const QString gift = sender == confirmBtn_ ? giftText(selectedGiftData_, "gift_id") : QString();
    buy_.send(this, &GiftViewController::buyDataDidLoad, view(), mainProductID_, gift, quint64(std::max<qint64>(0, selecetedNum_)));
}

void GiftViewController::buyDataDidLoad(const PXModelPtr &answer)
{
    // Tells buy_ its request has finished before the answer is handed to
    // productInstantBuyAnswered.
    buy_.answered();
    productInstantBuyAnswered(view(), answer, shopId_);
}

void GiftViewController::addToCartWithGiftID(const QString &giftId)
{
    // Both the product and the gift id must be valid, or nothing is sent.
    if (!PXFunction::checkStringValid(PXJson::fromString(mainProductID_)) || !PXFunction::checkStringValid(PXJson::fromString(giftId)))
        return;
    // A second call cancels the pending request and reuses the same service instead of making
    // another one.
    if (addcartservice_)
        addcartservice_->cancelService();
    else
        addcartservice_ = std::make_shared<PXCartService>(this, &GiftViewController::overAddToCart);
    // The cart entry joins the product, quantity 1 and the gift: product "123" with gift "45"
    // gives "123.1-45".
    addcartservice_->addCart(QStringLiteral("%1.1-%2").arg(mainProductID_, giftId));
}

void GiftViewController::overAddToCart(const PXModelPtr &answer)
{
    // A missing answer is ignored. An error shows a warning toast and keeps the screen open.
    if (!answer)
        return;
    if (answer->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, answer->errorMsg(), kToastSeconds);
        return;
    }
    if (GiftViewControllerDelegate *d = delegate_.get())
        d->GiftViewControllerDidSelect(this, selectedGiftData_, promoType_);
    // The success toast goes on the top controller's view, so it stays visible while this screen
    // is popped.
    UINavigationController *nav = navigationController();
    UIViewController *top = nav ? nav->topViewController() : nullptr;
    PXPadToast::showToastFromView(top ? top->view() : nullptr, PXToastTypeSuccess, QStringLiteral("加入购物车成功!"), kToastSeconds);
    PXUIUtils::refreshCart();
    // Leaves once the toast's time has passed, kToastSeconds × 1000 milliseconds.
    dispatch_after(int(kToastSeconds * 1000), this, [this] { backAction(); });
}

void GiftViewController::backAction()
{
    // The delegate is cleared first, so no selection is reported after leaving.
    delegate_.set(nullptr);
    if (UINavigationController *nav = navigationController())
        nav->popViewController(true);
}

// ---- rows ----

GiftOfferCell::GiftOfferCell(UITableViewCellStyle style, const QString &reuseIdentifier) : UITableViewCell(style, reuseIdentifier)
{
    UIView *content = contentView();
    content->setBackgroundColor(productGrey(250));
    setAccessoryType(UITableViewCellAccessoryType::None);
    setSelectionStyle(UITableViewCellSelectionStyle::Gray);
    // A white background for a selected row, set off from the grey content.
    auto *selected = new UIView(QRectF(0, 0, 708, kRowHeight));
    selected->setBackgroundColor(Qt::white);
    setSelectedBackgroundView(selected);
    checkMark_ = new UIImageView(QRectF(30, 56, 18, 18));
    checkMark_->setImage(UIImage::imageNamed(QStringLiteral("invoice_select_no.png")));
    content->addSubview(checkMark_);
    picture_ = new PXURLImageView(QRectF(70, 20, 90, 90));
    picture_->setBShowSpinner(true);
    picture_->setBUseUrlCache(true);
    content->addSubview(picture_);
    nameLabel_ = new UILabel(QRectF(180, 20, 500, 40));
    nameLabel_->setBackgroundColor(Qt::transparent);
    nameLabel_->setTextAlignment(NSTextAlignment::Left);
    nameLabel_->setFont(UIFont::systemFontOfSize(14));
    nameLabel_->setTextColor(productGrey(50));
    content->addSubview(nameLabel_);
    noteLabel_ = new PXStyleLabel(QRectF(578, 85, 100, 20));
    noteLabel_->setTextAlignment(int(NSTextAlignment::Right));
    content->addSubview(noteLabel_);
    auto *line = new UIView(QRectF(0, kRowHeight - 1, 708, 1));
    line->setBackgroundColor(productGrey(220));
    content->addSubview(line);
    // Every part of the row ignores touches, so taps reach the cell and the table's selection.
    // Parts added later by subclasses switch this off themselves.
    for (UIView *v : content->subviews())
        v->setUserInteractionEnabled(false);
}

void GiftOfferCell::updateCheckMark()
{
    // The check mark is ticked while the row is selected or being pressed.
    if (checkMark_)
        checkMark_->setImage(UIImage::imageNamed(isSelected() || isHighlighted() ? QStringLiteral("invoice_select.png")
                                                                                 : QStringLiteral("invoice_select_no.png")));
}

void GiftOfferCell::setSelected(bool selected, bool animated)
{
    UITableViewCell::setSelected(selected, animated);
    updateCheckMark();
}

void GiftOfferCell::setHighlighted(bool highlighted, bool animated)
{
    UITableViewCell::setHighlighted(highlighted, animated);
    updateCheckMark();
}

void GiftOfferCell::setOfferBasics(const PXJson &offer)
{
    // Both the cell and its content view are forced to kRowHeight, whatever height a reused cell
    // had.
    QRectF r = frame();
    r.setHeight(kRowHeight);
    setFrame(r);
    QRectF c = contentView()->frame();
    c.setHeight(kRowHeight);
    contentView()->setFrame(c);
    nameLabel_->setText(giftText(offer, "gift_name"));
    // Reset on each fill because an out-of-stock offer sets the style to None and cells are
    // reused.
    setSelectionStyle(UITableViewCellSelectionStyle::Gray);
    // The note is cleared first. With no valid stock status it stays empty; "0" shows "缺货";
    // otherwise a valid gift_count shows "限赠 n 件".
    noteLabel_->setTextParams({});
    if (!giftValid(offer, "stock.stock_status"))
        return;
    const QFont font = UIFont::systemFontOfSize(14);
    const auto run = [&font](const QString &text, const QColor &color) {
        return QVariant(QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("color"), color}, {QStringLiteral("font"), font}});
    };
    if (giftText(offer, "stock.stock_status") == QLatin1String("0")) {
        noteLabel_->setTextParams({run(QStringLiteral("缺货"), kGiftNoteOrange)});
        setSelectionStyle(UITableViewCellSelectionStyle::None);
    } else if (giftValid(offer, "gift_count")) {
        noteLabel_->setTextParams({run(QStringLiteral("限赠"), productGrey(150)), run(giftText(offer, "gift_count"), kGiftNoteOrange),
                                   run(QStringLiteral("件"), productGrey(150))});
    }
}

void GiftCell::setCellData(const QVariant &data)
{
    const PXJson offer = data.value<PXJson>();
    // Made on the first fill and reused for every later offer shown in this cell.
    if (!priceLabel_) {
        priceLabel_ = new UILabel(QRectF(180, 70, 200, 20));
        priceLabel_->setBackgroundColor(Qt::transparent);
        priceLabel_->setFont(UIFont::systemFontOfSize(14));
        priceLabel_->setTextColor(productRed());
        priceLabel_->setUserInteractionEnabled(false);
        contentView()->addSubview(priceLabel_);
    }
    picture()->startLoading(giftText(offer, "gift_img_url"));
    priceLabel_->setText(QStringLiteral("朗阅价 ") + pxPriceAsSent(giftText(offer, "gift_sale_price"), u"￥"));
    // Comes last so the row height, note and selection style follow the offer just shown.
    setOfferBasics(offer);
}

ExchangeCell::ExchangeCell(UITableViewCellStyle style, const QString &reuseIdentifier) : GiftOfferCell(style, reuseIdentifier)
{
    const auto grey = [this](const QRectF &frame) {
        auto *label = new UILabel(frame);
        label->setBackgroundColor(Qt::transparent);
        label->setFont(UIFont::systemFontOfSize(14));
        label->setTextColor(productGrey(150));
        label->setUserInteractionEnabled(false);
        contentView()->addSubview(label);
        return label;
    };
    fixedLabel_ = grey(QRectF(180, 70, 50, 20));
    fixedLabel_->setText(QStringLiteral("朗阅价"));
    priceLabel_ = grey(QRectF(226, 70, 200, 20));
    // Starts with zero width; setCellData sizes it to each price.
    strikeLine_ = new UIView(QRectF(223, 80, 0, 1));
    strikeLine_->setBackgroundColor(productGrey(150));
    strikeLine_->setUserInteractionEnabled(false);
    contentView()->addSubview(strikeLine_);
    // A red line the row keeps for a note of the offer; nothing fills it yet.
    redLine_ = grey(QRectF(180, 95, 200, 20));
    redLine_->setTextColor(productRed());
}

void ExchangeCell::setCellData(const QVariant &data)
{
    const PXJson offer = data.value<PXJson>();
    picture()->startLoading(giftText(offer, "exchange_img_url"));
    const QString price = giftText(offer, "gift_sale_price");
    priceLabel_->setText(pxPriceAsSent(price, u"￥"));
    // Measured on one 20-point line. The strike starts at 223, 3 points left of the label's 226,
    // and the extra 6 points let it overhang the price by 3 points on each side.
    const double w = PXTextMeasure::layout(priceLabel_->text(), priceLabel_->font(), 1000, NSLineBreakMode::ByWordWrapping, 0, 20).size.width();
    strikeLine_->setFrame(QRectF(223, 80, w + 6, 1));
    // The line crosses out a list price; the unavailable wording is none, so it stays uncrossed.
    strikeLine_->setHidden(!pxPriceCents(price));
    setOfferBasics(offer);
}
