/*
 * Builds the tables that tie answer keys to the text members of each ranking and promotion record.
 * Each fieldRegistry keeps its table in a function-local static, built on the first call and
 * shared by every instance. Each table starts from PXModel's base registry and then adds the
 * class's text members. Members outside the table, such as price ranges, paging, item lists and
 * sub-records, stay empty until PXBangService sets them by hand.
 */
#include "PXEngine/OldService/PXBangService/PXBangModels.h"

// Counts and ranks are registered as text, like every other field here.
const PXModelFieldRegistry &ListSearch::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        // Starting from the base registry keeps the base class's own fields registered in every
        // subclass's table.
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ListSearch, boardName);
        PX_REG_TEXT(r, ListSearch, keyword);
        PX_REG_TEXT(r, ListSearch, boardID);
        PX_REG_TEXT(r, ListSearch, todayCnt);
        PX_REG_TEXT(r, ListSearch, totalCnt);
        PX_REG_TEXT(r, ListSearch, todayRank);
        PX_REG_TEXT(r, ListSearch, yestRank);
        PX_REG_TEXT(r, ListSearch, rankChange);
        return r;
    }();
    return registry;
}

// Both image_url and img_url are registered as two separate members, unlike ProductListInfo, where
// one name is an alias of the other.
const PXModelFieldRegistry &ListBestSell::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ListBestSell, name);
        PX_REG_TEXT(r, ListBestSell, author);
        PX_REG_TEXT(r, ListBestSell, pxprice);
        PX_REG_TEXT(r, ListBestSell, price);
        PX_REG_TEXT(r, ListBestSell, image_url);
        PX_REG_TEXT(r, ListBestSell, pid);
        PX_REG_TEXT(r, ListBestSell, score);
        PX_REG_TEXT(r, ListBestSell, totalreview);
        PX_REG_TEXT(r, ListBestSell, img_url);
        PX_REG_TEXT(r, ListBestSell, publisher);
        PX_REG_TEXT(r, ListBestSell, stock);
        PX_REG_TEXT(r, ListBestSell, seo_url);
        PX_REG_TEXT(r, ListBestSell, book_id);
        return r;
    }();
    return registry;
}

// Only five keys are registered; score5 is the only score this record carries.
const PXModelFieldRegistry &List5s::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, List5s, name);
        PX_REG_TEXT(r, List5s, pid);
        PX_REG_TEXT(r, List5s, score5);
        PX_REG_TEXT(r, List5s, img_url);
        PX_REG_TEXT(r, List5s, seo_url);
        return r;
    }();
    return registry;
}

// rangePrice is not in this table; bangItems fills it from "range_price" after the text fields are
// set.
const PXModelFieldRegistry &ListNewhot::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ListNewhot, price);
        PX_REG_TEXT(r, ListNewhot, name);
        PX_REG_TEXT(r, ListNewhot, author);
        PX_REG_TEXT(r, ListNewhot, pxprice);
        PX_REG_TEXT(r, ListNewhot, pid);
        PX_REG_TEXT(r, ListNewhot, score);
        PX_REG_TEXT(r, ListNewhot, totalreview);
        PX_REG_TEXT(r, ListNewhot, img_url);
        PX_REG_TEXT(r, ListNewhot, image_url);
        PX_REG_TEXT(r, ListNewhot, stock);
        PX_REG_TEXT(r, ListNewhot, publisher);
        PX_REG_TEXT(r, ListNewhot, seo_url);
        return r;
    }();
    return registry;
}

// The stock key here is stock_count, where the other rankings use stock.
const PXModelFieldRegistry &List5rmb::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, List5rmb, name);
        PX_REG_TEXT(r, List5rmb, pid);
        PX_REG_TEXT(r, List5rmb, author);
        PX_REG_TEXT(r, List5rmb, pxprice);
        PX_REG_TEXT(r, List5rmb, book_id);
        PX_REG_TEXT(r, List5rmb, stock_count);
        PX_REG_TEXT(r, List5rmb, image_url);
        return r;
    }();
    return registry;
}

// As in ListBestSell, image_url and img_url land in separate members.
const PXModelFieldRegistry &ListRise::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ListRise, image_url);
        PX_REG_TEXT(r, ListRise, name);
        PX_REG_TEXT(r, ListRise, pid);
        PX_REG_TEXT(r, ListRise, author);
        PX_REG_TEXT(r, ListRise, pxprice);
        PX_REG_TEXT(r, ListRise, price);
        PX_REG_TEXT(r, ListRise, book_id);
        PX_REG_TEXT(r, ListRise, score);
        PX_REG_TEXT(r, ListRise, totalreview);
        PX_REG_TEXT(r, ListRise, stock);
        PX_REG_TEXT(r, ListRise, publisher);
        PX_REG_TEXT(r, ListRise, seo_url);
        PX_REG_TEXT(r, ListRise, img_url);
        return r;
    }();
    return registry;
}

// Dates, price and remaining time are registered as text; nothing here parses them.
const PXModelFieldRegistry &Word::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, Word, buy_limit);
        PX_REG_TEXT(r, Word, end_date);
        PX_REG_TEXT(r, Word, html_id);
        PX_REG_TEXT(r, Word, word_id);
        PX_REG_TEXT(r, Word, minuend);
        PX_REG_TEXT(r, Word, price);
        PX_REG_TEXT(r, Word, start_date);
        PX_REG_TEXT(r, Word, string);
        PX_REG_TEXT(r, Word, time_left);
        PX_REG_TEXT(r, Word, time_str);
        return r;
    }();
    return registry;
}

// These fields are registered even though the promotion answer's "all_promo_type" entries are
// built as CommonProduct records.
const PXModelFieldRegistry &AllPromoType::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, AllPromoType, promo_type);
        PX_REG_TEXT(r, AllPromoType, name);
        PX_REG_TEXT(r, AllPromoType, num);
        return r;
    }();
    return registry;
}

// The keys of the five-star and best-seller items meet in one record here, with score5 beside
// score.
const PXModelFieldRegistry &BangTopListItem::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, BangTopListItem, name);
        PX_REG_TEXT(r, BangTopListItem, pid);
        PX_REG_TEXT(r, BangTopListItem, score5);
        PX_REG_TEXT(r, BangTopListItem, seo_url);
        PX_REG_TEXT(r, BangTopListItem, img_url);
        PX_REG_TEXT(r, BangTopListItem, author);
        PX_REG_TEXT(r, BangTopListItem, pxprice);
        PX_REG_TEXT(r, BangTopListItem, book_id);
        PX_REG_TEXT(r, BangTopListItem, score);
        PX_REG_TEXT(r, BangTopListItem, totalreview);
        PX_REG_TEXT(r, BangTopListItem, stock);
        return r;
    }();
    return registry;
}

// Only row_num is in this table. The six ranking subclasses share it, since none of them overrides
// fieldRegistry. pageInfo and list are filled by bangTop.
const PXModelFieldRegistry &BangTop::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, BangTop, row_num);
        return r;
    }();
    return registry;
}

// word is not in this table; assembleProductList builds it from an object "word".
const PXModelFieldRegistry &ProductListInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ProductListInfo, product_id);
        PX_REG_TEXT(r, ProductListInfo, stockCount);
        PX_REG_TEXT(r, ProductListInfo, name);
        PX_REG_TEXT(r, ProductListInfo, img_url);
        // The second name writes and reads the same member.
        r.text<ProductListInfo, &ProductListInfo::m_img_url>("image_url");
        PX_REG_TEXT(r, ProductListInfo, pxprice);
        return r;
    }();
    return registry;
}

// Only titleCall is registered; content is left for whoever builds the record.
const PXModelFieldRegistry &BangNew1st::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, BangNew1st, titleCall);
        return r;
    }();
    return registry;
}
