#pragma once

#include "Classes/Home/CMSTemplete/CMSSubView.h"
#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIView.h"

#include <QColor>

// One coupon of a template page ("cms_couponview"), usually a tile of a tile container: its
// amount, kind, name and validity on a ground coloured by its position in the list; a tap
// reports "local_coupon://apply_id=<id>". Drawn from its data once, and again (replacing what
// it drew) when the data or the position change. Made by the component factory; main thread.
class CMSCouponView : public UIView, public CMSTargetHolder, public CMSTileIndexed
{
    Q_OBJECT
public:
    struct Palette {
        QColor background;
        QColor amount;
        QColor text;
    };

    explicit CMSCouponView(const QRectF &frame);

    void drawRect(const QRectF &rect) override;
    void drawCoupon();

    // The palette of list position `tileIndex` (0 without one): six, repeating.
    static Palette paletteForIndex(int tileIndex);
    // "2015-06-01 00:00:00" -> "2015.6.1"; anything without three dashed parts -> "".
    static QString shortDate(const QString &date);
    // The amount shown: the part of "coupon_money" before its first ".".
    static QString amountOf(const QString &money);

    const PXJson &couponData() const { return couponData_; }
    void setCouponData(const PXJson &d);
    int tileIndex() const { return tileIndex_.value_or(0); }
    bool hasTileIndex() const { return tileIndex_.has_value(); }
    void setTileIndex(int index) override;

private:
    PXJson couponData_;
    std::optional<int> tileIndex_;
    bool drawn_ = false;
};

// Up to five stars of a rating ("cms_starview"), 18 points apart: full, half and empty
// pictures; a rating of −1 draws nothing. Made by the component factory; main thread.
class CMSStarView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kStarStep = 18;
    enum class Star { On, Half, Off };

    explicit CMSStarView(const QRectF &frame);

    void drawRect(const QRectF &rect) override;
    void drawStars();
    // The stars a rating draws, left to right from x = 0.
    static QList<Star> starsForPoint(double starPoint);

    double starPoint() const { return starPoint_; }
    void setStarPoint(double p);

private:
    double starPoint_ = -1;
    bool drawn_ = false;
};
