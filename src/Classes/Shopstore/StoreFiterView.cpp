#include "Classes/Shopstore/StoreFiterView.h"

#include "Classes/Shopstore/StoreFiterDetailViewCtrler.h"
#include "platform/foundation/PXLog.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"

namespace {
const QColor kFiterTextGrey(50, 50, 50);
const QColor kFiterLineGrey(220, 220, 220);
const QColor kFiterRowGrey(250, 250, 250);
const QColor kFiterOpenRed(255, 70, 60);
constexpr double kFiterShadowHeight = 5;
constexpr int kFiterBackTag = 601020001;
constexpr int kFiterTopShadowTag = 601020002;
constexpr int kFiterBottomShadowTag = 601020003;
constexpr int kFiterLineTag = 601020004;

UILabel *fiterLabel(const QRectF &frame, int tag)
{
    auto *label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(kFiterTextGrey);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    label->setTag(tag);
    return label;
}

UIView *fiterLine(double y, double width)
{
    auto *line = new UIView(QRectF(0, y, width, 1));
    line->setBackgroundColor(kFiterLineGrey);
    return line;
}

UIImageView *fiterShadow(const QString &name, double y, int tag)
{
    auto *shadow = new UIImageView(QRectF(0, y, StoreFiterView::kListWidth, kFiterShadowHeight));
    shadow->setImage(UIImage::imageNamed(name).stretchableImage(int(StoreFiterView::kListWidth), int(kFiterShadowHeight)));
    shadow->setTag(tag);
    return shadow;
}
} // namespace

StoreFiterView::StoreFiterView(const QRectF &frame)
    : UIView(QRectF(0, kTopGap, frame.width(), frame.height() - kTopGap))
{
    const double width = frame.width();
    const double height = frame.height() - kTopGap;
    setBackgroundColor(Qt::transparent);

    backView_ = new UIView(QRectF(0, 0, width, height));
    backView_->setBackgroundColor(Qt::black);
    backView_->setUserInteractionEnabled(true);
    backView_->setAlpha(0);
    backView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(backView_);

    listtableview_ = new MultiLevelTableView(QRectF(0, 0, kListWidth, height));
    listtableview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    listtableview_->setBackgroundColor(QColor(255, 255, 255, qRound(0.95 * 255)));
    listtableview_->setMultiLevelDataSource(this);
    listtableview_->setMultiLevelDelegate(this);
    addSubview(listtableview_);
}

bool StoreFiterView::toggleOn(UIViewController *screen, PXStoreNameViewDelegate *delegate,
                              const std::shared_ptr<PXShopstore> &shop, QPointer<StoreFiterView> &panel, bool isOpen)
{
    if (isOpen) {
        if (panel)
            panel->closeView();
        // The closing panel removes itself; the next opening builds a new one.
        panel = nullptr;
        return false;
    }
    UIView *root = screen->view();
    if (!panel) {
        panel = new StoreFiterView(root->frame());
        panel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        panel->setStoredelegate(delegate);
        panel->setSuperviewcotrlr(screen);
        panel->setShopStore(shop);
        root->addSubview(panel);
    }
    panel->showfilterview(root->frame());
    return true;
}

void StoreFiterView::showfilterview(const QRectF &)
{
    const double width = bounds().width();
    const double height = bounds().height();
    listtableview_->setFrame(QRectF(width, 0, kListWidth, height));
    UIView::animate(kShowSeconds, 0, UIViewAnimationOptionCurveEaseInOut, [this, width, height] {
        backView_->setAlpha(kDimAlpha);
        listtableview_->setFrame(QRectF(width - kListWidth, 0, kListWidth, height));
    });
    UpdateView(shopStore_);
}

void StoreFiterView::closeView()
{
    if (closing_)
        return;
    closing_ = true;
    const double width = bounds().width();
    const double height = bounds().height();
    QPointer<StoreFiterView> self(this);
    UIView::animate(
        kCloseSeconds,
        [this, width, height] {
            backView_->setAlpha(0);
            listtableview_->setFrame(QRectF(width, 0, kListWidth, height));
        },
        [self](bool) {
            if (self)
                self->removeFromSuperview();
        });
}

void StoreFiterView::UpdateView(const std::shared_ptr<PXShopstore> &shopStore)
{
    if (!shopStore || !shopStore->categories || shopStore->categories->isEmpty())
        return;
    arrayCategorite_ = *shopStore->categories;
    listtableview_->reloadLevels();
}

void StoreFiterView::tapActionAtPoint(const QPointF &)
{
    if (storedelegate_)
        storedelegate_->PushStoreFilterView();
}

// A touch sequence counts as a tap on the dimmed page only when a single finger made it.
void StoreFiterView::touchesBegan(const UITouchSet &touches, UIEvent *)
{
    if (activeTouches_ == 0)
        sequenceTouches_ = 0;
    activeTouches_ += int(touches.size());
    sequenceTouches_ = qMax(sequenceTouches_, activeTouches_);
}

void StoreFiterView::touchesCancelled(const UITouchSet &touches, UIEvent *)
{
    activeTouches_ = qMax(0, activeTouches_ - int(touches.size()));
    sequenceTouches_ = 2;   // a cancelled sequence is no tap
}

void StoreFiterView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    activeTouches_ = qMax(0, activeTouches_ - int(touches.size()));
    const int fingers = qMax(sequenceTouches_, event ? int(event->allTouches().size()) : 0);
    if (activeTouches_ > 0 || fingers != 1 || touches.size() != 1)
        return;
    UITouch *touch = touches.first();
    UIView *hit = touch->view();
    if (touch->tapCount() != 1 || (hit && listtableview_ && hit->isDescendantOfView(listtableview_)))
        return;
    tapActionAtPoint(touch->locationInView(this));
}

// ---------------------------------------------------------------- the list

int StoreFiterView::numberOfSectionsInMultiLevelTableView(MultiLevelTableView *)
{
    return int(arrayCategorite_.size());
}

int StoreFiterView::multiLevelTableViewNumberOfRowsInSection(MultiLevelTableView *, int section)
{
    if (section < 0 || section >= arrayCategorite_.size() || !arrayCategorite_.at(section))
        return 0;
    const auto &subs = arrayCategorite_.at(section)->sub_cats;
    return subs ? int(subs->size()) : 0;
}

UIView *StoreFiterView::multiLevelTableViewHeaderForSection(MultiLevelTableView *tableView, int section)
{
    auto *header = new UIView(QRectF(0, 0, kListWidth, kHeaderHeight));
    header->setBackgroundColor(Qt::white);
    UILabel *label = fiterLabel(QRectF(20, 10, bounds().width() - 50, 25), kHeaderLabelTag);
    label->setNumberOfLines(0);
    if (section >= 0 && section < arrayCategorite_.size() && arrayCategorite_.at(section))
        label->setText(arrayCategorite_.at(section)->Name());
    if (section == tableView->openSection())
        label->setTextColor(kFiterOpenRed);
    header->addSubview(label);
    header->addSubview(fiterLine(kHeaderHeight - 1, header->frame().width()));
    return header;
}

UITableViewCell *StoreFiterView::multiLevelTableViewCellForRow(MultiLevelTableView *tableView, const NSIndexPath &path)
{
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        auto *back = new UIView(QRectF(0, 0, kListWidth, kRowHeight));
        back->setBackgroundColor(kFiterRowGrey);
        back->setTag(kFiterBackTag);
        back->addSubview(fiterLabel(QRectF(45, 10, 170, 25), kCellLabelTag));
        back->addSubview(fiterShadow(QStringLiteral("shop_bg.png"), 0, kFiterTopShadowTag));
        back->addSubview(fiterShadow(QStringLiteral("shop_bgup.png"), kRowHeight - kFiterShadowHeight, kFiterBottomShadowTag));
        UIView *line = fiterLine(kRowHeight - 1, kListWidth);
        line->setTag(kFiterLineTag);
        back->addSubview(line);
        cell->contentView()->addSubview(back);
    }
    fillCell(cell, path);
    return cell;
}

// A reused cell keeps its views; only the text and the row's edges change.
void StoreFiterView::fillCell(UITableViewCell *cell, const NSIndexPath &path)
{
    UIView *back = cell->contentView()->viewWithTag(kFiterBackTag);
    if (!back)
        return;
    if (auto *label = qobject_cast<UILabel *>(back->viewWithTag(kCellLabelTag))) {
        const bool known = path.row >= 0 && path.row < arraySubcats_.size() && arraySubcats_.at(path.row);
        label->setText(known ? arraySubcats_.at(path.row)->Name() : QString());
    }
    const int last = multiLevelTableViewNumberOfRowsInSection(listtableview_, path.section) - 1;
    back->viewWithTag(kFiterTopShadowTag)->setHidden(path.row != 0);
    back->viewWithTag(kFiterBottomShadowTag)->setHidden(path.row != last);
    UIView *line = back->viewWithTag(kFiterLineTag);
    line->setHidden(path.row == last);
    line->setFrame(QRectF(0, kRowHeight - 1, qMax(cell->contentView()->bounds().width(), kListWidth), 1));
}

void StoreFiterView::setHeaderHighlighted(int section, bool highlighted)
{
    UIView *header = listtableview_ ? listtableview_->headerViewForSection(section) : nullptr;
    if (auto *label = header ? qobject_cast<UILabel *>(header->viewWithTag(kHeaderLabelTag)) : nullptr)
        label->setTextColor(highlighted ? kFiterOpenRed : kFiterTextGrey);
}

void StoreFiterView::multiLevelTableViewWillOpenSection(MultiLevelTableView *, int section)
{
    if (section < 0 || section >= arrayCategorite_.size() || !arrayCategorite_.at(section))
        return;
    const auto &subs = arrayCategorite_.at(section)->sub_cats;
    if (subs && !subs->isEmpty())
        arraySubcats_ = *subs;
    setHeaderHighlighted(section, true);
}

void StoreFiterView::multiLevelTableViewDidCloseSection(MultiLevelTableView *, int section)
{
    PXLOG(QStringLiteral("shop category %1 closed").arg(section));
    setHeaderHighlighted(section, false);
}

void StoreFiterView::multiLevelTableViewDidSelectRow(MultiLevelTableView *, const NSIndexPath &path)
{
    if (path.section < 0 || path.section >= arrayCategorite_.size() || !arrayCategorite_.at(path.section))
        return;
    const auto &category = arrayCategorite_.at(path.section);
    auto *grid = new StoreFiterDetailViewCtrler();
    grid->setStorecategorite(category);
    grid->setStrname(shopStore_ ? shopStore_->shop_name : QString());
    const auto &subs = category->sub_cats;
    if (subs && path.row >= 0 && path.row < subs->size())
        grid->setStoresubcat(subs->at(path.row));
    UINavigationController *nav = superviewcotrlr_ ? superviewcotrlr_->navigationController() : nullptr;
    if (!nav) {
        delete grid;
        return;
    }
    nav->pushViewController(grid, true);
}
