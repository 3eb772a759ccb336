#pragma once

// The answers of the rank and recommendation lists (PXBangService) and their item records.
// Text fields are named after the answer keys that fill them; the service builds the nested
// records (page information, item lists, sub-records) by hand.

#include "Classes/Filter/Model/CommonCategory.h"
#include "PXEngine/Common/CommonPageInfo.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Common/RangePrice.h"
#include "PXEngine/Model/PXModel.h"

#include <QList>

#include <memory>
#include <optional>

// One entry of the search-word ranking ("list_topsearch").
class ListSearch : public PXModel
{
    PX_TEXT_FIELD(boardName, setBoardName)
    PX_TEXT_FIELD(keyword, setKeyword)
    PX_TEXT_FIELD(boardID, setBoardID)
    PX_TEXT_FIELD(todayCnt, setTodayCnt)
    PX_TEXT_FIELD(totalCnt, setTotalCnt)
    PX_TEXT_FIELD(todayRank, setTodayRank)
    PX_TEXT_FIELD(yestRank, setYestRank)
    PX_TEXT_FIELD(rankChange, setRankChange)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ListSearch"); }
};

// One product of the best-seller ranking ("list_bastsell").
class ListBestSell : public PXModel
{
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(author, setAuthor)
    PX_TEXT_FIELD(pxprice, setPxprice)
    PX_TEXT_FIELD(price, setPrice)
    PX_TEXT_FIELD(image_url, setImage_url)
    PX_TEXT_FIELD(pid, setPid)
    PX_TEXT_FIELD(score, setScore)
    PX_TEXT_FIELD(totalreview, setTotalreview)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(publisher, setPublisher)
    PX_TEXT_FIELD(stock, setStock)
    PX_TEXT_FIELD(seo_url, setSeo_url)
    PX_TEXT_FIELD(book_id, setBook_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ListBestSell"); }
};

// One product of the five-star ranking ("list_5s").
class List5s : public PXModel
{
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(pid, setPid)
    PX_TEXT_FIELD(score5, setScore5)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(seo_url, setSeo_url)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("List5s"); }
};

// One product of the new-and-hot ranking ("list_newhot"), with its price range.
class ListNewhot : public PXModel
{
    PX_TEXT_FIELD(price, setPrice)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(author, setAuthor)
    PX_TEXT_FIELD(pxprice, setPxprice)
    PX_TEXT_FIELD(pid, setPid)
    PX_TEXT_FIELD(score, setScore)
    PX_TEXT_FIELD(totalreview, setTotalreview)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(image_url, setImage_url)
    PX_TEXT_FIELD(stock, setStock)
    PX_TEXT_FIELD(publisher, setPublisher)
    PX_TEXT_FIELD(seo_url, setSeo_url)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ListNewhot"); }
    std::shared_ptr<RangePrice> rangePrice;
};

// One product of the five-yuan list ("list_5rmb").
class List5rmb : public PXModel
{
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(pid, setPid)
    PX_TEXT_FIELD(author, setAuthor)
    PX_TEXT_FIELD(pxprice, setPxprice)
    PX_TEXT_FIELD(book_id, setBook_id)
    PX_TEXT_FIELD(stock_count, setStock_count)
    PX_TEXT_FIELD(image_url, setImage_url)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("List5rmb"); }
};

// One product of the rising ranking ("list_rise").
class ListRise : public PXModel
{
    PX_TEXT_FIELD(image_url, setImage_url)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(pid, setPid)
    PX_TEXT_FIELD(author, setAuthor)
    PX_TEXT_FIELD(pxprice, setPxprice)
    PX_TEXT_FIELD(price, setPrice)
    PX_TEXT_FIELD(book_id, setBook_id)
    PX_TEXT_FIELD(score, setScore)
    PX_TEXT_FIELD(totalreview, setTotalreview)
    PX_TEXT_FIELD(stock, setStock)
    PX_TEXT_FIELD(publisher, setPublisher)
    PX_TEXT_FIELD(seo_url, setSeo_url)
    PX_TEXT_FIELD(img_url, setImg_url)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ListRise"); }
};

// The "word" sub-record of a promotion product.
class Word : public PXModel
{
    PX_TEXT_FIELD(buy_limit, setBuy_limit)
    PX_TEXT_FIELD(end_date, setEnd_date)
    PX_TEXT_FIELD(html_id, setHtml_id)
    PX_TEXT_FIELD(word_id, setWord_id)
    PX_TEXT_FIELD(minuend, setMinuend)
    PX_TEXT_FIELD(price, setPrice)
    PX_TEXT_FIELD(start_date, setStart_date)
    PX_TEXT_FIELD(string, setString)
    PX_TEXT_FIELD(time_left, setTime_left)
    PX_TEXT_FIELD(time_str, setTime_str)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Word"); }
};

// One promotion kind of "all_promo_type" (kept for completeness: the answer's entries become CommonProduct records).
class AllPromoType : public PXModel
{
    PX_TEXT_FIELD(promo_type, setPromo_type)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(num, setNum)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("AllPromoType"); }
};

// One product of a book ranking; no request builds it.
class BangTopListItem : public PXModel
{
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(pid, setPid)
    PX_TEXT_FIELD(score5, setScore5)
    PX_TEXT_FIELD(seo_url, setSeo_url)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(author, setAuthor)
    PX_TEXT_FIELD(pxprice, setPxprice)
    PX_TEXT_FIELD(book_id, setBook_id)
    PX_TEXT_FIELD(score, setScore)
    PX_TEXT_FIELD(totalreview, setTotalreview)
    PX_TEXT_FIELD(stock, setStock)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("BangTopListItem"); }
};

// A page of one of the paged rankings: its paging, its items (of the ranking's item class, in
// answer order) and the answer's "row_num" as text.
class BangTop : public PXModel
{
    PX_TEXT_FIELD(row_num, setRow_num)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("BangTop"); }
    std::shared_ptr<CommonPageInfo> pageInfo;
    std::optional<QList<PXModelPtr>> list;
};

// The six paged rankings; each holds its own item class.
#define PX_BANG_TOP_CLASS(Name)                                                     \
    class Name : public BangTop                                                     \
    {                                                                               \
    public:                                                                         \
        QString className() const override { return QStringLiteral(#Name); }        \
    };
PX_BANG_TOP_CLASS(SearchTop)           // "list_topsearch": ListSearch
PX_BANG_TOP_CLASS(SearchListBestsell)  // "list_bastsell": ListBestSell
PX_BANG_TOP_CLASS(Search5s)            // "list_5s": List5s
PX_BANG_TOP_CLASS(SearchNewhot)        // "list_newhot": ListNewhot
PX_BANG_TOP_CLASS(Search5rmb)          // "list_5rmb": List5rmb
PX_BANG_TOP_CLASS(SearchRise)          // "list_rise": ListRise
#undef PX_BANG_TOP_CLASS

// The content of one rank-list tab ("list_bang_2nd", "list_bang_new"): the ranked products,
// the raw "uptime" and "bang_title" values and the dictionaries of "tab_data".
class Bang2nd : public PXModel
{
public:
    QString className() const override { return QStringLiteral("Bang2nd"); }
    std::optional<QList<std::shared_ptr<CommonProduct>>> list;
    PXJson uptime;
    PXJson bangTitle;
    std::optional<QList<PXJson>> tabArr;
};

// One product of a promotion list ("product_list_info"). "image_url" is a second name of
// "img_url": both read and write the one value.
class ProductListInfo : public PXModel
{
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(stockCount, setStockCount)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(pxprice, setPxprice)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ProductListInfo"); }
    const QString &image_url() const { return img_url(); }
    void setImage_url(const QString &value) { setImg_url(value); }
    // Arrays are not filled by key name: stays absent.
    PXJson red;
    std::shared_ptr<Word> word;
};

// One page of a promotion product list ("list_promo").
class Promo : public PXModel
{
public:
    QString className() const override { return QStringLiteral("Promo"); }
    std::optional<QList<std::shared_ptr<CommonProduct>>> allPromoType;
    std::shared_ptr<CommonPageInfo> pageInfo;
    std::optional<QList<std::shared_ptr<CommonCategory>>> categories;
    std::optional<QList<std::shared_ptr<ProductListInfo>>> productListInfo;
};

// The (empty) answer of the book rankings ("bang_tab", "bang_tushu", "bang_tongshu").
class PXBangBooks : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXBangBooks"); }
};

// The first level of the newer rankings; no request builds it.
class BangNew1st : public PXModel
{
    PX_TEXT_FIELD(titleCall, setTitleCall)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("BangNew1st"); }
    PXJson content;
};
