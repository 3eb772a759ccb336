/*
 * Builds and updates the filter panel's body as five bands stacked top to bottom: the crumb row at
 * y 0, a horizontally scrolling sub-category band at 50, the price and check-box band at 100, the
 * option-row scroll band at kOptionsTop, and the band holding the "筛选" button beneath it. The
 * static crumb builders make the texts, DrawBttonData turns them and the sub-categories into
 * views, and these views are then moved into the bands. Picks are written straight into the option
 * records of the stored lists. After every layout change the body's height is set to the bottom of
 * the button band.
 */
#include "Classes/Filter/bgListCategoryView.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"

namespace {
const QColor kBodyLineGrey(220, 220, 220);
const QColor kBodyRed(255, 70, 60);
const QString kBodyBoxOff = QStringLiteral("select_noexpress.png");
const QString kBodyBoxOn = QStringLiteral("express_check.png");

UIView *bodyLine(const QRectF &frame)
{
    auto *line = new UIView(frame);
    line->setBackgroundColor(kBodyLineGrey);
    return line;
}

// A missing page gives a null text, which arg() prints as empty.
QString bodyTotal(const std::shared_ptr<CommonPageInfo> &page)
{
    return page ? page->total() : QString();
}

void bodyEmpty(UIView *band)
{
    // The subview list is copied first because removing views changes it during the loop.
    for (UIView *v : QList<UIView *>(band->subviews()))
        v->removeFromSuperview();
}
} // namespace

const QRectF &bgListCategoryView::sureButtonFrame()
{
    // The frame is in the button band's coordinates; filterBrandShow sets it again after moving
    // the band.
    static const QRectF frame(377, 30, 210, 43);
    return frame;
}

bgListCategoryView::bgListCategoryView(const QRectF &frame) : UIScrollView(frame)
{
    setBackgroundColor(Qt::white);
    const double w = frame.width();
    drawBtnData_ = new DrawBttonData;
    // Parented to the body, so it is deleted with it.
    drawBtnData_->setParent(this);
    drawBtnData_->setDelegate(this);

    firstView_ = new UIView(QRectF(0, 0, kWidth, 50));
    firstView_->setBackgroundColor(Qt::transparent);
    addSubview(firstView_);
    filterdetailView_ = new UIScrollView(QRectF(10, 50, 930, 49));
    filterdetailView_->setBackgroundColor(Qt::transparent);
    filterdetailView_->setShowsHorizontalScrollIndicator(false);
    addSubview(filterdetailView_);
    addSubview(bodyLine(QRectF(10, 99, w - 20, 1)));
    notice_ = new UILabel(QRectF(20, 0, 800, 50));
    notice_->setText(QStringLiteral("当前已是最后一级分类"));
    notice_->setTextColor(QColor(100, 100, 100));
    notice_->setFont(UIFont::systemFontOfSize(16));
    notice_->setBackgroundColor(Qt::transparent);
    notice_->setTag(kNoticeTag);
    notice_->setHidden(true);
    // The notice lives in the sub-category band; fillSubCategoryBand removes only buttons, so the
    // label stays.
    filterdetailView_->addSubview(notice_);

    sencondView_ = new UIView(QRectF(0, 100, kWidth, 60));
    sencondView_->setBackgroundColor(Qt::transparent);
    addSubview(sencondView_);
    thirdView_ = new UIScrollView(QRectF(0, kOptionsTop, kWidth, 50));
    thirdView_->setBackgroundColor(Qt::transparent);
    thirdView_->setAlwaysBounceVertical(true);
    thirdView_->setAlwaysBounceHorizontal(false);
    addSubview(thirdView_);
    // Kept as a member so filterBrandShow can move it to the option band's new bottom.
    thirdLine_ = bodyLine(QRectF(10, thirdView_->frame().bottom() - 1, w - 20, 1));
    addSubview(thirdLine_);

    mroeBackView_ = new UIView(QRectF(0, thirdView_->frame().bottom(), kWidth, 100));
    mroeBackView_->setBackgroundColor(Qt::transparent);
    addSubview(mroeBackView_);
    UIButton *sure = UIButton::buttonWithType(UIButtonType::Custom);
    sure->setFrame(sureButtonFrame());
    sure->setBackgroundColor(kBodyRed);
    sure->setTitle(QStringLiteral("筛选"));
    sure->setTitleColor(Qt::white);
    sure->setTitleColor(Qt::white, UIControlStateHighlighted);
    sure->titleLabel()->setFont(UIFont::systemFontOfSize(19));
    sure->setTag(kSureButtonTag);
    sure->addTarget(this, [this](UIControl *, UIEvent *) { sureBtn(); }, UIControlEventTouchUpInside);
    mroeBackView_->addSubview(sure);
}

// ---------------------------------------------------------------- crumbs and sub-categories

QStringList bgListCategoryView::searchCrumbs(const PXSearch &answer, const QList<std::shared_ptr<PXSearch>> &saved,
                                             const PXListQuery &query)
{
    // The first crumb takes the keyword and the total of the first saved answer. Parent i is
    // paired with saved answer i + 1 and kept only while that level is below saved.size() − 1:
    // with 4 saved answers and 3 parents, levels 1 and 2 are shown and level 3 is dropped. The
    // current category is added only when its ClassName is non-empty, though the crumb shows its
    // Name.
    QStringList crumbs;
    if (!saved.isEmpty() && saved.first())
        crumbs.append(QStringLiteral("全部商品\"%1\"（%2）")
                          .arg(query.value(QStringLiteral("keyword")).toString(), bodyTotal(saved.first()->pageInfo)));
    if (answer.parrentCat) {
        for (qsizetype i = 0; i < answer.parrentCat->size(); ++i) {
            const qsizetype level = i + 1;
            if (level < saved.size() - 1 && saved.at(level) && answer.parrentCat->at(i))
                crumbs.append(QStringLiteral("%1(%2)").arg(answer.parrentCat->at(i)->Name(), bodyTotal(saved.at(level)->pageInfo)));
        }
    }
    if (answer.currentCat && !answer.currentCat->ClassName().isEmpty())
        crumbs.append(QStringLiteral("%1(%2)").arg(answer.currentCat->Name(), bodyTotal(answer.pageInfo)));
    return crumbs;
}

QStringList bgListCategoryView::categoryCrumbs(const PXCategory &answer)
{
    // Here the first crumb carries no count, and the parents carry no counts either. A null parent
    // still adds an empty entry, so the positions stay aligned with parrentCat.
    QStringList crumbs{QStringLiteral("全部商品")};
    if (answer.parrentCat) {
        for (const auto &parent : *answer.parrentCat)
            crumbs.append(parent ? parent->Name() : QString());
    }
    if (answer.currentCat && !answer.currentCat->Name().isEmpty())
        crumbs.append(QStringLiteral("%1(%2)").arg(answer.currentCat->Name(), bodyTotal(answer.pageInfo)));
    return crumbs;
}

void bgListCategoryView::upDateSearch(const std::shared_ptr<PXSearch> &answer, const QList<std::shared_ptr<PXSearch>> &saved,
                                      const PXListQuery &query)
{
    if (!answer)
        return;
    const QStringList crumbs = searchCrumbs(*answer, saved, query);
    // value(0) gives an empty text when there are no crumbs.
    allStr_ = crumbs.value(0);
    showCrumbs(crumbs, answer->categories);
}

void bgListCategoryView::upDatefirstView(const std::shared_ptr<PXCategory> &answer)
{
    if (!answer)
        return;
    const QStringList crumbs = categoryCrumbs(*answer);
    allStr_ = crumbs.value(0);
    showCrumbs(crumbs, answer->categories);
}

void bgListCategoryView::placeCrumbs(const QStringList &names)
{
    // The names are kept so creatAnimationgShowUp can drop one of them by index.
    categoryArray_ = names;
    drawBtnData_->showAllCategoryName(names);
    // The old crumb views are removed before the views for the new names are added.
    bodyEmpty(firstView_);
    for (const QPointer<UIView> &v : drawBtnData_->thumbnailsArray()) {
        if (v)
            firstView_->addSubview(v);
    }
    firstView_->addSubview(bodyLine(QRectF(10, 49, frame().width() - 20, 1)));
}

void bgListCategoryView::showCrumbs(const QStringList &names, const PXModelList<CommonCategory> &subCategories)
{
    placeCrumbs(names);
    // The notice shows exactly when there is no sub-category to list, and the band is refilled in
    // either case.
    const bool hasSubs = subCategories && !subCategories->isEmpty();
    notice_->setHidden(hasSubs);
    if (hasSubs)
        drawBtnData_->selectCategoryList(subCategories);
    fillSubCategoryBand();
}

void bgListCategoryView::fillSubCategoryBand()
{
    // Only buttons are removed, so the notice label survives; this also removes a flying copy,
    // which is why the copy needs setRetainedWhenDetached.
    for (UIView *v : QList<UIView *>(filterdetailView_->subviews())) {
        if (qobject_cast<UIButton *>(v))
            v->removeFromSuperview();
    }
    const auto buttons = drawBtnData_->secondfilterArray();
    for (const QPointer<UIButton> &b : buttons) {
        if (b)
            filterdetailView_->addSubview(b);
    }
    // The content width is 25 per button plus sWidth() plus 10: 4 buttons with an sWidth() of 400
    // give 510.
    filterdetailView_->setContentSize(QSizeF(25.0 * double(buttons.size()) + drawBtnData_->sWidth() + 10,
                                             filterdetailView_->frame().height()));
}

void bgListCategoryView::selecteCate(UIButton *crumb)
{
    if (listdelegate_)
        listdelegate_->selectFirstCategoryBtn(crumb);
}

void bgListCategoryView::creatAnimationShowDown(UIButton *subCategory)
{
    // Once this is set, filterBrandShow animates its band moves.
    isthirdViewAnimation_ = true;
    // The button's tag is the index the delegate later searches with.
    const int index = subCategory->tag();
    // The copy goes into the sub-category band, whose refill below takes it out again: it makes
    // its flight out of sight, and the flight times the move to the sub-category.
    UIButton *copy = UIButton::buttonWithType(UIButtonType::Custom);
    // Shifting by the band's origin places the copy in body coordinates; the band's scroll offset
    // is not taken into account.
    copy->setFrame(subCategory->frame().translated(filterdetailView_->frame().topLeft()));
    copy->setBackgroundColor(kBodyRed);
    copy->setTitle(subCategory->titleForState(UIControlStateNormal));
    copy->setTitleColor(Qt::white);
    copy->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    copy->setTag(kFlyingCopyTag);
    copy->setUserInteractionEnabled(false);
    copy->setRetainedWhenDetached(true);   // the flight keeps it until it lands
    filterdetailView_->addSubview(copy);

    drawBtnData_->clearSecondfilterArray();
    fillSubCategoryBand();

    // With no crumbs, the copy stays where it is. Otherwise it flies to 45 past the last crumb's
    // right edge, in body coordinates.
    QPointF target = copy->frame().topLeft();
    const auto crumbs = drawBtnData_->thumbnailsArray();
    if (!crumbs.isEmpty() && crumbs.last()) {
        const QRectF last = crumbs.last()->frame();
        target = QPointF(last.right() + 45 + firstView_->frame().x(), last.y() + firstView_->frame().y());
    }
    flyThenSearch(copy, target, index);
}

// Both flights end alike: the flying view goes and the delegate searches with the index. A
// view already out of the tree when it lands (the sub-category copy) is let go here.
void bgListCategoryView::flyThenSearch(UIView *view, const QPointF &target, int index)
{
    // Guarded pointers let the completion skip a view or a body that was deleted during the
    // 5-second flight.
    QPointer<UIView> flying(view);
    QPointer<bgListCategoryView> self(this);
    UIView::animate(kFlightSeconds, [flying, target] {
        if (flying)
            flying->setFrame(QRectF(target, flying->frame().size()));
    }, [flying, self, index](bool) {
        if (flying && flying->superview())
            flying->removeFromSuperview();
        else if (flying)
            flying->deleteLater();
        if (self && self->listdelegate_)
            self->listdelegate_->searchMoreFilter(index);
    });
}

void bgListCategoryView::creatAnimationgShowUp(UIView *crumb)
{
    if (!crumb)
        return;
    const int index = crumb->tag();
    // The start frame is taken in body coordinates before reparenting, so the crumb does not jump.
    const QRectF start = crumb->superview() ? crumb->convertRectToView(crumb->bounds(), this) : crumb->frame();
    // The crumb moves into the body before placeCrumbs empties the crumb row, so the emptying does
    // not take it out.
    addSubview(crumb);
    crumb->setFrame(start);
    // An index outside the path leaves the crumbs as they are.
    if (index >= 0 && index < categoryArray_.size()) {
        QStringList names = categoryArray_;
        names.removeAt(index);
        placeCrumbs(names);
    }

    // Just after the last sub-category (the band's first place when it has none).
    const QPointF band = filterdetailView_->frame().topLeft() - filterdetailView_->contentOffset();
    QPointF target = band + QPointF(10, 10);
    const auto subs = drawBtnData_->secondfilterArray();
    if (!subs.isEmpty() && subs.last()) {
        const QRectF last = subs.last()->frame();
        // Subtracting the band's scroll offset aims at where the last sub-category shows on
        // screen, 15 past its right edge.
        target = band + QPointF(last.right() + 15, last.y());
    }
    flyThenSearch(crumb, target, index);
}

// ---------------------------------------------------------------- price and boxes

void bgListCategoryView::filterMoreViewShow(const PXFilterOptionList &options, const PXFilterOptionList &boxes,
                                            const PXFilterOptionList &price)
{
    bodyEmpty(sencondView_);
    arrayFilterOption_ = options;
    mArray_ = boxes;
    pArray_ = price;
    double x0 = 20;
    if (!price.isEmpty() && price.first()) {
        // The "0" texts are the open ends; they are reset only when a slider is built.
        lStr_ = hStr_ = QStringLiteral("0");
        priceView_ = new PriceView(QRectF(0, 0, 500, 59));
        priceView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleWidth |
                                        UIViewAutoresizingFlexibleRightMargin);
        priceView_->setBackgroundColor(Qt::transparent);
        priceView_->setDelegate(this);
        priceView_->setValueArray(price.first()->OptionArray);
        sencondView_->addSubview(priceView_);
        // The boxes move right of the 500-wide slider, to x 520.
        x0 = 520;
    }
    // The check marks restart off, while the records' SelectedValue keeps its earlier value.
    isSelect1_ = isSelect2_ = false;
    struct Box {
        int which;
        double buttonX, labelX, labelW, inset;
    };
    for (const Box &b : {Box{1, x0, x0 + 30, 170, 180}, Box{2, x0 + 170, x0 + 240, 200, 100}}) {
        // A box is drawn only for an offered option.
        if (boxes.size() < b.which || !boxes.at(b.which - 1))
            continue;
        UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(QRectF(b.buttonX, 20, 198, 18));
        button->setBackgroundColor(Qt::transparent);
        button->setImage(UIImage::imageNamed(kBodyBoxOff));
        button->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, b.inset));
        const int which = b.which;
        button->addTarget(this, [this, which](UIControl *, UIEvent *) { which == 1 ? checkBoxClick() : checkBoxClick2(); },
                          UIControlEventTouchUpInside);
        auto *label = new UILabel(QRectF(b.labelX, 10, b.labelW, 40));
        label->setText(boxes.at(b.which - 1)->Name);
        label->setTextColor(QColor(100, 100, 100));
        label->setFont(UIFont::systemFontOfSize(14));
        label->setBackgroundColor(Qt::transparent);
        label->setUserInteractionEnabled(false);
        sencondView_->addSubview(button);
        sencondView_->addSubview(label);
        (b.which == 1 ? box1_ : box2_) = button;
    }
    sencondView_->addSubview(bodyLine(QRectF(10, sencondView_->frame().height() - 1, frame().width() - 20, 1)));
    resizeToButtonBand();
}

void bgListCategoryView::flipBox(int which)
{
    // Toggles the flag, shows the matching image, and writes "1" or "0" into that box's option
    // record. A box with no record only changes its look.
    bool &on = which == 1 ? isSelect1_ : isSelect2_;
    UIButton *button = which == 1 ? box1_ : box2_;
    on = !on;
    if (button)
        button->setImage(UIImage::imageNamed(on ? kBodyBoxOn : kBodyBoxOff));
    if (mArray_.size() >= which && mArray_.at(which - 1))
        mArray_.at(which - 1)->SelectedValue = on ? QStringLiteral("1") : QStringLiteral("0");
}

void bgListCategoryView::checkBoxClick()
{
    flipBox(1);
}

void bgListCategoryView::checkBoxClick2()
{
    flipBox(2);
}

void bgListCategoryView::valueChangeValue(const QString &low, const QString &high)
{
    // Two null texts clear both bounds to null, unlike the "0" texts set when the slider is built.
    if (low.isNull() && high.isNull()) {
        lStr_ = hStr_ = QString();
        return;
    }
    lStr_ = low;
    hStr_ = high;
}

// ---------------------------------------------------------------- option rows

double bgListCategoryView::optionBandHeight(qsizetype rows)
{
    const double full = kRowHeight * double(rows);
    // The band shows every row while its bottom stays above kOptionsLimit, and is otherwise held
    // at 150 and scrolls. 4 rows give 200 (160 + 200 = 360 < 370); 5 rows give 150 (160 + 250 =
    // 410).
    return kOptionsTop + full < kOptionsLimit ? full : kScrollingOptionsHeight;
}

QList<ChoseView *> bgListCategoryView::optionRows() const
{
    QList<ChoseView *> rows;
    // Any subview that is not an option row is skipped.
    for (UIView *v : thirdView_->subviews()) {
        if (auto *row = qobject_cast<ChoseView *>(v))
            rows.append(row);
    }
    return rows;
}

void bgListCategoryView::filterBrandShow(const PXFilterOptionList &options)
{
    for (ChoseView *row : optionRows())
        row->removeFromSuperview();
    const double w = frame().width();
    for (int i = 0; i < options.size(); ++i) {
        auto *row = new ChoseView(QRectF(10, kRowHeight * i, w - 20, kRowHeight));
        row->setBackgroundColor(Qt::transparent);
        row->setTag(i);
        row->setSuperView(this);
        // A null option gives the row a default-built option.
        row->setBtnCountDic(options.at(i) ? *options.at(i) : PXFilterOption());
        thirdView_->addSubview(row);
    }
    const double height = optionBandHeight(options.size());
    // The content holds every row, so a band capped at 150 scrolls through the rest.
    thirdView_->setContentSize(QSizeF(0, kRowHeight * double(options.size())));
    QPointer<bgListCategoryView> self(this);
    // The guarded pointer covers an animated block that runs after the body is gone. The option
    // band is resized first, and the divider, the button band and the body height all follow its
    // new bottom.
    const auto place = [self, height, w] {
        if (!self)
            return;
        QRectF band = self->thirdView_->frame();
        band.setHeight(height);
        self->thirdView_->setFrame(band);
        self->thirdLine_->setFrame(QRectF(10, band.bottom() - 1, w - 20, 1));
        self->mroeBackView_->setFrame(QRectF(0, band.bottom(), kWidth, 100));
        if (UIView *sure = self->mroeBackView_->viewWithTag(kSureButtonTag))
            sure->setFrame(sureButtonFrame());
        self->resizeToButtonBand();
    };
    if (isthirdViewAnimation_)
        UIView::animate(0.3, place);
    else
        place();
}

void bgListCategoryView::actionCategoryFilter(int index, int inView)
{
    if (inView < 0 || inView >= arrayFilterOption_.size() || !arrayFilterOption_.at(inView))
        return;
    PXFilterOption &option = *arrayFilterOption_.at(inView);
    // Index 0 stands for all values and is labelled "全部" plus the option's name. Index n shows
    // OptionArray[n − 1], or an empty text past the end: index 2 shows OptionArray[1].
    option.SelectedValue = QString::number(index);
    option.DisplayLabel = index == 0 ? QStringLiteral("全部%1").arg(option.Name) : option.OptionArray.value(index - 1);
}

void bgListCategoryView::resizeToButtonBand()
{
    // The body's height is the button band's bottom: an option band 200 high puts the button band
    // at 360, so the body is 460 high.
    setFrame(QRectF(0, 0, kWidth, mroeBackView_->frame().bottom()));
}

void bgListCategoryView::sureBtn()
{
    if (listdelegate_)
        listdelegate_->filterBtnClick();
}
