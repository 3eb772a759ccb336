#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXMervaleService/PXWeiCategorieInfo.h"

#include <QList>

#include <memory>
#include <optional>

// The categories of the clearance channel; absent when the answer carried no array.
class PXWeiCategories : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXWeiCategories"); }

    const std::optional<QList<std::shared_ptr<PXWeiCategorieInfo>>> &categories() const { return m_categories; }
    void setCategories(const QList<std::shared_ptr<PXWeiCategorieInfo>> &v) { m_categories = v; }

private:
    std::optional<QList<std::shared_ptr<PXWeiCategorieInfo>>> m_categories;
};
