/*
 * Builds the recommendation list on top of the shared paging. Its own service delivers answers to
 * listReco, which keeps the Reco answer and passes its product count to showAnswer. Each row then
 * takes three consecutive products, and the header depends on the header type. Row height and
 * footer look are supplied to the base class here.
 */
#include "Classes/MyPelora/MySelfPelo/GuesslistLikeView.h"

#include "Classes/MyPelora/MySelfPelo/LikeTableViewCell.h"
#include "Classes/MyPelora/MySelfPelo/SecondCentreStyle.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

GuesslistLikeView::GuesslistLikeView(const QRectF &frame) : GuessPagedListView(frame)
{
    recoService_ = std::make_shared<PXBangService>(this, &GuesslistLikeView::listReco);
}

GuesslistLikeView::~GuesslistLikeView()
{
    recoService_->releaseService();
}

void GuesslistLikeView::show()
{
    recoService_->listReco(QStringLiteral("1"), QStringLiteral("100"));
}

void GuesslistLikeView::listReco(const PXModelPtr &model)
{
    auto reco = std::dynamic_pointer_cast<Reco>(model);
    // An answer that is not a Reco, or that carries an error, is dropped; earlier products stay in
    // place.
    if (!reco || reco->hasError())
        return;
    reco_ = reco;
    showAnswer(reco_->products.size());
}

double GuesslistLikeView::rowHeight() const
{
    return LikeTableViewCell::kRowHeight;
}

GuessPagedListView::FooterLook GuesslistLikeView::footerLook() const
{
    // The footer spans the view's width, has no title, uses the light colour and puts the spinner
    // at (300, 50).
    return {frame().width(), QString(), SecondCentreStyle::kLight, QPointF(300, 50)};
}

UITableViewCell *GuesslistLikeView::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    auto *cell = qobject_cast<LikeTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = new LikeTableViewCell(kCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->contentView()->setBackgroundColor(Qt::white);
    }
    // Indexes past the list, or any index before an answer arrives, give null. Null leaves that
    // block invisible.
    const auto productAt = [this](qsizetype i) { return reco_ && i < reco_->products.size() ? reco_->products.at(i) : nullptr; };
    // Row 2 shows products 6, 7 and 8.
    const qsizetype first = qsizetype(indexPath.row) * kProductsPerRow;
    cell->setCommonProduct(productAt(first), productAt(first + 1), productAt(first + 2));
    cell->setParentController(parentController());
    return cell;
}

UIView *GuesslistLikeView::tableViewViewForHeaderInSection(UITableView *, int)
{
    auto *header = new UIView(QRectF(0, 0, frame().width() - 60, 40));
    header->setBackgroundColor(Qt::white);
    auto *label = new UILabel(QRectF(65, 10, 100, 20));
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(SecondCentreStyle::kText);
    // Type 0 puts the icon at the left with the label at x 65. Any other type has no icon and
    // moves the label to x 20.
    if (type_like_ == 0) {
        auto *icon = new UIImageView(QRectF(20, 15, 24.5, 21));
        icon->setImage(UIImage::imageNamed(QStringLiteral("guess_like.png")));
        header->addSubview(icon);
        label->setText(QStringLiteral("猜您喜欢"));
    } else {
        label->setText(QStringLiteral("相关推荐"));
        label->setFrame(QRectF(20, 10, 100, 20));
    }
    header->addSubview(label);
    return header;
}
