/*
 * Builds the screen shown over an empty cart and fills its "猜你喜欢" row. Each move to a superview
 * calls refreshData, which asks recoService_ for recommendations. RecoDataDidLoad either fills
 * productList_ or, when the answer fails, asks bestsellService_ for best-sellers.
 * ProductBestsellDidLoad fills the list or leaves it unchanged. configView turns productList_ into
 * tiles. Every button stores its link on itself, and buttonPressed reads the link back and hands
 * it to PXUIUtils::actionForLinkURL. requestsMade_ counts every request sent, recommendation and
 * fallback alike.
 */
#include "Classes/Cart/NewCart/View/PXCartEmptyView.h"

#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
// The link a button carries is the one button-link property of the application (the search
// panel's hot words carry theirs the same way).
#include "Classes/Search/UIButton+PXSearchHotWordBtn.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXUILib/PXWebImage/UIButton+PXWebImageEngine.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/OldService/PXBangService/PXBangService.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"

namespace {
// Passed as the first and second arguments of both the recommendation request and the best-seller
// request.
const char *const kCartEmptyRecoPage = "1";
const char *const kCartEmptyRecoPageSize = "10";
} // namespace

// Each element is placed below the bottom of the one before it: the picture at y 80, the message
// 28 points lower, the buttons 15 lower, the heading 70 lower and the row 22 lower. The services
// are only created here; nothing is requested until the view moves to a superview.
PXCartEmptyView::PXCartEmptyView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::white);
    const double W = frame.width();
    const double cx = frame.width() / 2;
    const UIImage picture = UIImage::imageNamed(QStringLiteral("status_nocart"));
    // Centres the picture horizontally: x is cx minus half the picture's width.
    auto *image = new UIImageView(QRectF(cx - picture.size().width() / 2, 80, picture.size().width(), picture.size().height()));
    image->setImage(picture);
    image->setUserInteractionEnabled(false);
    addSubview(image);
    UILabel *message = cartLabel(QRectF(0, image->frame().bottom() + 28, W, 20), 14, cartGrey(150), Qt::transparent);
    message->setTextAlignment(NSTextAlignment::Center);
    message->setText(QStringLiteral("您的购物车中没有商品"));
    addSubview(message);
    // The two 130-point buttons sit 10 points either side of the centre. With a width of 1024, cx
    // is 512, so the left button spans 372 to 502 and the right one 522 to 652.
    leftButton_ = linkButton(QRectF(cx - 140, message->frame().bottom() + 15, 130, 40), QStringLiteral("去逛逛"), QStringLiteral("index://"));
    rightButton_ = linkButton(QRectF(cx + 10, message->frame().bottom() + 15, 130, 40), QStringLiteral("我的收藏"),
                              QStringLiteral("wishlist://"));
    UILabel *heading = cartLabel(QRectF(10, rightButton_->frame().bottom() + 70, 290, 32), 16, cartGrey(50), Qt::transparent);
    heading->setText(QStringLiteral("猜你喜欢"));
    addSubview(heading);
    // kRowHeight 212 is exactly one tile: a 177-point square picture button, a 10-point gap and a
    // 25-point price label.
    productScrollView_ = new UIScrollView(QRectF(10, heading->frame().bottom() + 22, W - 20, kRowHeight));
    productScrollView_->setShowsHorizontalScrollIndicator(false);
    addSubview(productScrollView_);
    // Each service is bound to its own callback, so recommendation answers reach RecoDataDidLoad
    // and best-seller answers reach ProductBestsellDidLoad.
    recoService_ = std::make_shared<PXBangService>(this, &PXCartEmptyView::RecoDataDidLoad);
    bestsellService_ = std::make_shared<PXBangService>(this, &PXCartEmptyView::ProductBestsellDidLoad);
}

PXCartEmptyView::~PXCartEmptyView()
{
    recoService_->releaseService();
    bestsellService_->releaseService();
}

UIButton *PXCartEmptyView::linkButton(const QRectF &frame, const QString &title, const QString &link)
{
    auto *button = new UIButton(frame);
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(cartGrey(217));
    button->setTitle(title);
    button->setTitleColor(cartGrey(50));
    button->setTitleColor(cartRed(), UIControlStateHighlighted);
    setLinkUrl(button, link);
    // The sender is cast back to UIButton because only buttons are registered with this handler.
    button->addTarget(this, [this](UIControl *s, UIEvent *) { buttonPressed(static_cast<UIButton *>(s)); }, UIControlEventTouchUpInside);
    addSubview(button);
    return button;
}

// Every round starts from the recommendation list. The best-seller request is only sent from
// RecoDataDidLoad.
void PXCartEmptyView::refreshData()
{
    ++requestsMade_;
    recoService_->listReco(QString::fromLatin1(kCartEmptyRecoPage), QString::fromLatin1(kCartEmptyRecoPageSize));
}

void PXCartEmptyView::RecoDataDidLoad(const PXModelPtr &answer)
{
    auto reco = std::dynamic_pointer_cast<Reco>(answer);
    // A null answer, an error or a model that is not a Reco all switch to the best-seller request.
    // productList_ is not cleared here, so tiles from an earlier load stay on screen. One failed
    // round adds 2 to requestsMade_.
    if (!answer || answer->hasError() || !reco) {
        ++requestsMade_;
        bestsellService_->listProductBestsellpage(QString::fromLatin1(kCartEmptyRecoPage), QString::fromLatin1(kCartEmptyRecoPageSize));
        return;
    }
    // The list is replaced rather than appended to, and configView rebuilds the whole row from it.
    productList_.clear();
    for (const auto &product : reco->products)
        productList_.append(product);
    configView();
}

void PXCartEmptyView::ProductBestsellDidLoad(const PXModelPtr &answer)
{
    auto list = std::dynamic_pointer_cast<ProductBestsell>(answer);
    // When the fallback fails too, nothing changes. If the list is still empty, the next tap on
    // the view starts again from the recommendations.
    if (!answer || answer->hasError() || !list)
        return;
    productList_.clear();
    for (const auto &item : list->productList)
        productList_.append(item);
    configView();
}

// Removes the previous tiles, found by their marker property, and then lays out one tile per
// record. Tile i starts at x = 182·i + 5 and is 177 wide, which leaves 5-point gaps between tiles.
void PXCartEmptyView::configView()
{
    for (UIView *tile : productScrollView_->subviews()) {
        // The scroll view's own parts stay; only the tiles go.
        if (tile->property("cartEmptyTile").toBool()) {
            tile->removeFromSuperview();
            tile->deleteLater();
        }
    }
    const double h = productScrollView_->frame().height();
    for (qsizetype i = 0; i < productList_.size(); ++i) {
        const PXModelPtr &record = productList_.at(i);
        QString picture, price, id;
        // Records come from either answer type. A record of neither type still gets a tile, with
        // an empty picture, price and id.
        if (auto product = std::dynamic_pointer_cast<CommonProduct>(record)) {
            picture = product->image_url();
            price = product->price();
            id = product->product_id();
        } else if (auto item = std::dynamic_pointer_cast<ProductBestsellItem>(record)) {
            picture = item->img_path();
            price = item->pxprice();
            id = item->product_id();
        }
        auto *tile = new UIView(QRectF(kTileStep * double(i) + 5, 0, kTileWidth, h));
        tile->setProperty("cartEmptyTile", true);
        auto *button = new UIButton(QRectF(0, 0, kTileWidth, kTileWidth));
        button->setBackgroundColor(cartGrey(109));
        button->layer()->setBorderWidth(1);
        button->layer()->setBorderColor(cartGrey(220));
        setLinkUrl(button, QStringLiteral("product://pid=%1").arg(id));
        button->addTarget(this, [this](UIControl *s, UIEvent *) { buttonPressed(static_cast<UIButton *>(s)); }, UIControlEventTouchUpInside);
        setBackgroundImageWithUrl(button, picture, UIControlStateNormal, this, false);
        tile->addSubview(button);
        UILabel *label = cartLabel(QRectF(0, button->frame().bottom() + 10, kTileWidth, 25), 16, cartRed(), Qt::transparent);
        label->setText(pxPriceAsSent(price, u" ¥ "));
        tile->addSubview(label);
        productScrollView_->addSubview(tile);
    }
    // The content width is 182 per record: 10 records give 1820, so the last tile ends at 1643 +
    // 177 = 1820.
    productScrollView_->setContentSize(QSizeF(kTileStep * double(productList_.size()), h));
}

void PXCartEmptyView::buttonPressed(UIButton *button)
{
    // Every button of this view carries its destination as its link, so one handler serves all of
    // them.
    const QString link = linkUrl(button);
    if (link == QLatin1String("wishlist://")) {
        // The personal centre opens on its wish-list page when it finds this.
        NSUserDefaults::standardUserDefaults()->setObject(QStringLiteral("1"), QString::fromLatin1(kMyPeloraIndexKey));
        NSUserDefaults::standardUserDefaults()->synchronize();
    }
    PXUIUtils::actionForLinkURL(link);
}

void PXCartEmptyView::willMoveToSuperview(UIView *newSuperview)
{
    UIView::willMoveToSuperview(newSuperview);
    // Runs on every move, including a move with a null newSuperview, so each attach or detach
    // sends a new recommendation request.
    refreshData();
}

void PXCartEmptyView::touchesBegan(const UITouchSet &, UIEvent *)
{
    // A tap anywhere retries while nothing could be shown; the touch goes no further.
    if (productList_.isEmpty())
        refreshData();
}
