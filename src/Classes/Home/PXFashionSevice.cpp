/*
 * Builds the URLs of the fashion channel's list_cms request and sends them with asynGet. Each
 * answer is wrapped in a PXFashionInfo that keeps the whole dictionary.
 */
#include "Classes/Home/PXFashionSevice.h"

#include "PXEngine/Utilities/Utilities.h"

namespace {
const QString kFashionAction = QStringLiteral("list_cms");
}

QString PXFashionSevice::urlForFashionData(const QString &pageId, qint64 withPageIndex)
{
    // The page index plays no part in the URL. Only the page id, when given, and the image size
    // are sent.
    Q_UNUSED(withPageIndex);
    QString params;
    if (!pageId.isEmpty())
        params += param(QStringLiteral("pageid"), pageId);
    params += param(QStringLiteral("img_size"), Utilities::chooseImageSize());
    return assembledUrl(kFashionAction, params);
}

QString PXFashionSevice::urlForFashionData(const QString &params)
{
    // Empty params give an empty URL, which getFashionData skips instead of sending a request.
    if (params.isEmpty())
        return QString();
    return assembledUrl(kFashionAction, params + param(QStringLiteral("img_size"), Utilities::chooseImageSize()));
}

void PXFashionSevice::getFashionData(const QString &pageId, qint64 withPageIndex)
{
    asynGet(urlForFashionData(pageId, withPageIndex));
}

void PXFashionSevice::getFashionData(const QString &params)
{
    const QString url = urlForFashionData(params);
    if (!url.isEmpty())
        asynGet(url);
}

PXModelPtr PXFashionSevice::assembledModel(const PXJson &dic, int type)
{
    // The type is ignored: every answer becomes the same kind of model.
    Q_UNUSED(type);
    auto model = std::make_shared<PXFashionInfo>();
    model->setDictOriginalData(dic);
    return model;
}
