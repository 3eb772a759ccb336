#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

// The product lists of a guan ("ad_guan") and the guess-you-like list under an action the
// caller names; both answered as a plain PXModel with the answer in dictOriginalData. Nothing
// in the app sends them yet. Created by its screen with itself as delegate; main thread.
class PXGuanService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // "&guan_id=" and "&cid=" when given, "&page=", "&pagesize=", "&img_size=b".
    void getProductListWithGuanID(const QString &guanId, const QString &cid, qint64 page, qint64 pagesize);
    QString urlForProductList(const QString &guanId, const QString &cid, qint64 page, qint64 pagesize);
    // Nothing without a cid or a page id; "&cids=", "&page_id=", "&page_no=" (1 for page 0),
    // "&page_size=" (5 when none is given), "&img_size=b".
    void getGuessYouLikeWithAction(const QString &action, const QString &pageId, const QString &cid, qint64 pageNo,
                                   const QString &pageSize);
    QString urlForGuessYouLike(const QString &action, const QString &pageId, const QString &cid, qint64 pageNo,
                               const QString &pageSize);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
};
