/*
 * Builds the expiry panel once, in the constructor: a pale title bar, a white band holding three
 * headings with underlines, and three empty value labels below the band. updateData later fills
 * those labels. The value labels are held through QPointer members so updateData can reach them
 * after construction.
 */
#include "Classes/Ruzuzurroveriv/MyRuzuzur/Expiredata.h"

#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurStyle.h"
#include "PXEngine/OldService/PXRuzuzurService/PXYBAccountModels.h"

namespace {

// One rectangle table of the panel: the columns stand 60 points apart, 160 wide.
struct ExpiredataLayout {
    QRectF titleBar{0, 0, 0, 40};   // full width
    QRectF title{20, 10, 160, 20};
    QRectF band{0, 40, 0, 40};      // full width
    double columns[3]{60, 280, 500};
    double columnWidth = 160;
    double headingY = 10;           // inside the band
    double lineY = 39;              // inside the band
    // The band ends at 80, so the values sit 10 below it, on the panel itself rather than inside
    // the band.
    double valueY = 90;
    double textHeight = 20;
};

} // namespace

Expiredata::Expiredata(const QRectF &frame) : UIView(frame)
{
    const ExpiredataLayout l;
    const double w = frame.width();
    setBackgroundColor(Qt::transparent);
    UIView *bar = myRuzuzurPaleBar(this, QRectF(0, 0, w, l.titleBar.height()));
    myRuzuzurLabel(bar, l.title, 16, kMyRuzuzurDark, NSTextAlignment::Left, QStringLiteral("元宝有效期"));

    auto *band = new UIView(QRectF(0, l.band.y(), w, l.band.height()));
    band->setBackgroundColor(Qt::white);
    addSubview(band);
    const QString headings[3] = {QStringLiteral("年度"), QStringLiteral("可用元宝"), QStringLiteral("有效期")};
    const QColor headingColours[3] = {kMyRuzuzurGrey, kMyRuzuzurMid, kMyRuzuzurGrey};
    // Addresses of the members let the loop store each new value label into its own member, in the
    // same column order as the headings.
    QPointer<UILabel> *values[3] = {&yearLabelnext_, &availabelLabelnext_, &expireDateLabelnext_};
    for (int i = 0; i < 3; ++i) {
        const double x = l.columns[i];
        myRuzuzurLabel(band, QRectF(x, l.headingY, l.columnWidth, l.textHeight), 14, headingColours[i],
                       NSTextAlignment::Center, headings[i]);
        auto *line = new UIView(QRectF(x, l.lineY, l.columnWidth, 1));
        line->setBackgroundColor(kMyRuzuzurLine);
        band->addSubview(line);
        *values[i] = myRuzuzurLabel(this, QRectF(x, l.valueY, l.columnWidth, l.textHeight), 14, kMyRuzuzurRed,
                                    NSTextAlignment::Center);
    }
}

void Expiredata::updateData(const std::shared_ptr<PXYBExpireInfo> &info)
{
    // A null info leaves the three values as they were.
    if (!info)
        return;
    yearLabelnext_->setText(info->obtain_year());
    availabelLabelnext_->setText(info->ruzuzur_use());
    expireDateLabelnext_->setText(info->expire_date());
}
