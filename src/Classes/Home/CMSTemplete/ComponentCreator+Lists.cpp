// The creators of the tile containers, the banner, coupon, stars, countdown and ticker.

#include "Classes/Home/CMSTemplete/ComponentCreator.h"

#include "Classes/Home/CMSTemplete/CMSCircleImageView.h"
#include "Classes/Home/CMSTemplete/CMSCompoReader.h"
#include "Classes/Home/CMSTemplete/CMSCouponView.h"
#include "Classes/Home/CMSTemplete/CMSHornView.h"
#include "Classes/Home/CMSTemplete/CMSIconsView.h"
#include "Classes/Home/CMSTemplete/CMSTilesView.h"
#include "Classes/Home/CMSTemplete/CMSTimerLabel.h"
#include "platform/uikit/UIScrollView.h"

UIView *ComponentCreator::createCMSTimerLabelWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    // Returns null for another type, for a frame that cannot be read, or when is_show is present
    // and reads 0; when is_show is absent, the timer is made.
    if (!r.isType("cms_timerlabel"))
        return nullptr;
    if (r.present("is_show") && r.intValue("is_show") == 0)
        return nullptr;
    const auto rect = r.frame();
    if (!rect)
        return nullptr;
    // The style number goes straight to the constructor, which builds the matching look.
    auto *timer = new CMSTimerLabel(*rect, r.intValue("style"));
    r.applyTag(timer);
    // Set only when present; otherwise the label keeps the end it was made with.
    if (r.present("advance_date"))
        timer->setAdvanceDate(pxIntegerValue(r.value("advance_date")));
    return timer;
}

UIView *ComponentCreator::createCMSCircleImageViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    const auto rect = r.frame();
    // The type and the frame are both checked before anything is made.
    if (!r.isType("cms_circleimageview") || !rect)
        return nullptr;
    auto *banner = new CMSCircleImageView(*rect);
    const PXJson source = r.dataOf("data_source");
    // The data source is set only when data_source is an array; any other value leaves the banner
    // without one.
    if (source.isArray())
        banner->setDataSource(source);
    r.applyBackground(banner);
    // The template can only turn the index on; any value other than 1 leaves it as the banner made
    // it.
    if (r.intValue("index_enable") == 1)
        banner->setIndexEnabled(true);
    r.applyTag(banner);
    const QString alignment = r.value("pagectr_alignment");
    if (!alignment.isEmpty())
        banner->setPageCtlAlignment(alignment == QLatin1String("left") ? 0 : alignment == QLatin1String("right") ? 1 : 2);
    return banner;
}

UIView *ComponentCreator::createCMSTilesViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    const auto rect = r.frame();
    if (!r.isType("cms_tilesview") || !rect)
        return nullptr;
    // Receives the whole component and data and reads its tiles from them; the creator adds only
    // the background, tag and source dependency.
    auto *tiles = new CMSTilesView(*rect, compoDic, templeteData);
    r.applyBackground(tiles);
    r.applyTag(tiles);
    r.applySourceDepen(tiles);
    return tiles;
}

UIView *ComponentCreator::createCMSHorizTilesViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    const auto rect = r.frame();
    if (!r.isType("cms_horiztilesview") || !rect)
        return nullptr;
    auto *strip = new CMSHorizTilesView(*rect, compoDic, templeteData);
    r.applyBackground(strip);
    // Scrolling is turned off only by the exact text "0"; any other value, or none, keeps the
    // scroll view's setting.
    if (r.value("scrollEnabled") == QLatin1String("0"))
        strip->scrollView()->setScrollEnabled(false);
    r.applyTag(strip);
    r.applySourceDepen(strip);
    return strip;
}

UIView *ComponentCreator::createCMSIconsViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    const auto rect = r.frame();
    if (!r.isType("cms_iconsview") || !rect)
        return nullptr;
    // The icons view takes the component at creation, and the data_source list afterwards, only
    // when that is an array.
    auto *icons = new CMSIconsView(*rect, compoDic);
    const PXJson source = r.dataOf("data_source");
    if (source.isArray())
        icons->setTempleteData(source);
    r.applyBackground(icons);
    r.applyTag(icons);
    return icons;
}

UIView *ComponentCreator::createCMSCouponViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    const auto rect = r.frame();
    if (!r.isType("cms_couponview") || !rect)
        return nullptr;
    auto *coupon = new CMSCouponView(*rect);
    // The coupon takes the whole template data, not a data_source entry.
    coupon->setCouponData(templeteData);
    r.applyTag(coupon);
    return coupon;
}

UIView *ComponentCreator::createCMSStarViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    const auto rect = r.frame();
    if (!r.isType("cms_starview") || !rect)
        return nullptr;
    auto *stars = new CMSStarView(*rect);
    const QString star = r.value("star");
    // An empty or absent star value is passed as -1; any other text is read as a number.
    stars->setStarPoint(star.isEmpty() ? -1 : double(pxFloatValue(star)));
    r.applyBackground(stars);
    r.applyTag(stars);
    return stars;
}

UIView *ComponentCreator::createCMSHornViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    const auto rect = r.frame();
    if (!r.isType("cms_hornview") || !rect)
        return nullptr;
    auto *horn = new CMSHornView(*rect);
    const PXJson source = r.dataOf("data_source");
    // Same pattern as the banner: the ticker gets data_source only when it is an array.
    if (source.isArray())
        horn->setDataSource(source);
    r.applyBackground(horn);
    r.applyTag(horn);
    return horn;
}
