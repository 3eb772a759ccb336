#pragma once

#include "Classes/Home/Compo.h"
#include "PXEngine/Model/PXModel.h"

#include <QList>

// A parsed CMS page: its component models in page order.
class PXCmsInfo : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXCmsInfo"); }

    const QList<CompoPtr> &compoAry() const { return m_compoAry; }
    void setCompoAry(const QList<CompoPtr> &v) { m_compoAry = v; }
    void addCompo(const CompoPtr &c) { m_compoAry.append(c); }

private:
    QList<CompoPtr> m_compoAry;
};

using PXCmsInfoPtr = std::shared_ptr<PXCmsInfo>;
