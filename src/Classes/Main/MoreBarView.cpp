/*
 * Builds a fixed strip of six picture buttons on a PXScrollButton and passes the index of a chosen
 * button on to the delegate.
 */
#include "Classes/Main/MoreBarView.h"

MoreBarView::MoreBarView(const QRectF &frame) : UIView(frame)
{
    initMorebar();
}

QVariantList MoreBarView::itemsForMoreBar()
{
    QVariantList items;
    // Each name gives a normal picture with ".png" and a selected picture with "_sel.png", so
    // "bangzhu_btn" gives "bangzhu_btn.png" and "bangzhu_btn_sel.png".
    for (const char *name : {"wodepelora_btn", "wuliuchaxun_btn", "liulanlishi_btn", "wodeshoucang_btn", "pelorabang_btn",
                             "bangzhu_btn"}) {
        const QString base = QString::fromLatin1(name);
        items.append(QVariantMap{{QStringLiteral("image_name"), base + QStringLiteral(".png")},
                                 {QStringLiteral("image_name_sel"), base + QStringLiteral("_sel.png")}});
    }
    return items;
}

QVariantMap MoreBarView::paramsForMoreBar()
{
    return {{QStringLiteral("btn_width"), 60},
            {QStringLiteral("btn_height"), 50},
            {QStringLiteral("btn_blank_offset"), 95},
            {QStringLiteral("btn_pos_offset_x"), 95},
            {QStringLiteral("btn_move_offset"), 50}};
}

void MoreBarView::initMorebar()
{
    setBackgroundColor(QColor(250, 250, 250));
    // The row starts 5 points down and is 10 points shorter than the view, which leaves a 5-point
    // margin above and below it.
    scrollBtnView_ = new PXScrollButton(QRectF(0, 5, bounds().width(), bounds().height() - 10));
    scrollBtnView_->setDelegate(this);
    scrollBtnView_->setSelectionSyle(0);
    scrollBtnView_->scrollView()->setAlwaysBounceHorizontal(true);
    addSubview(scrollBtnView_);
    scrollBtnView_->addButtonsForItems(itemsForMoreBar(), paramsForMoreBar());
}

void MoreBarView::scrollButtonChooseIndex(qint64 index)
{
    // With no delegate, or once the delegate has gone, the choice is dropped.
    if (MoreBarViewDelegate *d = delegate_.get())
        d->moreBarViewDidAction(index);
}
