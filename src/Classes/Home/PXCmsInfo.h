#pragma once

#include "Classes/Home/Compo.h"
#include "PXEngine/Model/PXModel.h"

#include <QList>

// A parsed CMS page: one typed model per known component of "ret", in server order, and the
// page's "templetInfo" and "screenInfo" arrays. The raw answer stays in dictOriginalData() and
// the request URL in originalURL().
class PXCmsInfo : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXCmsInfo"); }

    // The typed component models (Compo and its family, Component87Info, Outlets,
    // Component93Info, Component91Info). Empty for a page without "ret" or without a
    // recorded request URL.
    const QList<PXModelPtr> &compoAry() const { return m_compoAry; }
    void setCompoAry(const QList<PXModelPtr> &v) { m_compoAry = v; }
    void addCompo(const PXModelPtr &c) { m_compoAry.append(c); }

    const PXJson &templetInfo() const { return m_templetInfo; }
    void setTempletInfo(const PXJson &v) { m_templetInfo = v; }
    const PXJson &screenInfo() const { return m_screenInfo; }
    void setScreenInfo(const PXJson &v) { m_screenInfo = v; }
    // Never filled.
    const QList<PXModelPtr> &component50() const { return m_component50; }

    // Whether a page answer holds its components as a list of objects that each name their id
    // (an empty list included). The screens that read the raw page show any other answer as a
    // failed load: components that do not say what they are make no page, not an empty one.
    static bool isReadablePage(const PXJson &answer);
    // The component id a typed model carries ("" for models without one, such as Outlets).
    static QString componentIdOf(const PXModel *model);
    // The typed models of one class, in order (e.g. compos<ProductListCompo>()).
    template <class T>
    QList<std::shared_ptr<T>> compos() const
    {
        QList<std::shared_ptr<T>> out;
        for (const PXModelPtr &m : m_compoAry)
            if (auto t = std::dynamic_pointer_cast<T>(m))
                out.append(t);
        return out;
    }

private:
    QList<PXModelPtr> m_compoAry;
    PXJson m_templetInfo;
    PXJson m_screenInfo;
    QList<PXModelPtr> m_component50;
};

using PXCmsInfoPtr = std::shared_ptr<PXCmsInfo>;
