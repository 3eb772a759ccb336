/*
 * Builds the URL of the mixed channel's "channel" request and sends it. The page number always
 * goes first, then each optional value that is not empty, then the image size chosen by Utilities.
 * The answer is wrapped as a PXMixInfo holding the raw JSON.
 */
#include "Classes/Home/PXMixService.h"

#include "PXEngine/Utilities/Utilities.h"

QString PXMixService::urlForMixData(const QString &pageCode, const QString &withChannelId, const QString &withTabIndex,
                                    const QString &withSort, qint64 withPageIndex, qint64 withPageSize)
{
    Q_UNUSED(withPageSize);
    QString params = param(QStringLiteral("page_no"), QString::number(withPageIndex));
    // The keys go out in this order whenever they are present, so a call with only a sort of "new"
    // yields page_no, sort, then img_size.
    const QList<QPair<QString, QString>> optional{{QStringLiteral("channel_id"), withChannelId},
                                                  {QStringLiteral("page_code"), pageCode},
                                                  {QStringLiteral("sort"), withSort},
                                                  {QStringLiteral("tab_index"), withTabIndex}};
    for (const auto &[key, value] : optional)
        if (!value.isEmpty())
            params += param(key, value);
    params += param(QStringLiteral("img_size"), Utilities::chooseImageSize());
    return assembledUrl(QStringLiteral("channel"), params);
}

void PXMixService::getMixData(const QString &pageCode, const QString &withChannelId, const QString &withTabIndex,
                              const QString &withSort, qint64 withPageIndex, qint64 withPageSize)
{
    // getMixData sets the kind to 0 before each request; the url method alone leaves the kind
    // unchanged.
    setType(0);
    asynGet(urlForMixData(pageCode, withChannelId, withTabIndex, withSort, withPageIndex, withPageSize));
}

PXModelPtr PXMixService::assembledModel(const PXJson &dic, int type)
{
    Q_UNUSED(type);
    auto model = std::make_shared<PXMixInfo>();
    model->setDictOriginalData(dic);
    return model;
}
