/*
 * Builds the request URLs for a guan's product list and for the guess-you-like list as chains of
 * param() pieces handed to assembledUrl, and sends them with asynGet. Each get method sends
 * exactly the text its url method returns, so a URL can be checked without sending it. Every
 * answer is wrapped as a plain PXModel holding the raw JSON.
 */
#include "Classes/Home/PXGuanService.h"

namespace {
const QString kGuanImageSize = QStringLiteral("b");
constexpr qint64 kGuanGuessPageSize = 5;
} // namespace

QString PXGuanService::urlForProductList(const QString &guanId, const QString &cid, qint64 page, qint64 pagesize)
{
    QString params;
    // Only a null string leaves the key out: an empty but non-null guan id or cid still sends
    // "guan_id=" or "cid=" with no value.
    if (!guanId.isNull())
        params += param(QStringLiteral("guan_id"), guanId);
    if (!cid.isNull())
        params += param(QStringLiteral("cid"), cid);
    params += param(QStringLiteral("page"), QString::number(page));
    params += param(QStringLiteral("pagesize"), QString::number(pagesize));
    params += param(QStringLiteral("img_size"), kGuanImageSize);
    return assembledUrl(QStringLiteral("ad_guan"), params);
}

void PXGuanService::getProductListWithGuanID(const QString &guanId, const QString &cid, qint64 page, qint64 pagesize)
{
    asynGet(urlForProductList(guanId, cid, page, pagesize));
}

QString PXGuanService::urlForGuessYouLike(const QString &action, const QString &pageId, const QString &cid,
                                          qint64 pageNo, const QString &pageSize)
{
    // Both ids are required; the empty URL returned here tells getGuessYouLikeWithAction to send
    // nothing.
    if (cid.isEmpty() || pageId.isEmpty())
        return QString();
    QString params = param(QStringLiteral("cids"), cid) + param(QStringLiteral("page_id"), pageId);
    // Page 0 is sent as the first page, so pageNo 0 gives "page_no=1" and pageNo 3 gives
    // "page_no=3".
    params += param(QStringLiteral("page_no"), QString::number(pageNo == 0 ? 1 : pageNo));
    // The page size arrives as text; an empty one falls back to kGuanGuessPageSize, giving
    // "page_size=5".
    params += param(QStringLiteral("page_size"), pageSize.isEmpty() ? QString::number(kGuanGuessPageSize) : pageSize);
    params += param(QStringLiteral("img_size"), kGuanImageSize);
    return assembledUrl(action, params);
}

void PXGuanService::getGuessYouLikeWithAction(const QString &action, const QString &pageId, const QString &cid,
                                              qint64 pageNo, const QString &pageSize)
{
    const QString url = urlForGuessYouLike(action, pageId, cid, pageNo, pageSize);
    if (!url.isEmpty())
        asynGet(url);
}

PXModelPtr PXGuanService::assembledModel(const PXJson &dic, int type)
{
    Q_UNUSED(type);
    auto model = std::make_shared<PXModel>();
    model->setDictOriginalData(dic);
    return model;
}
