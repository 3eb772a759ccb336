#pragma once

#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXMagazineService/Magazine.h"

// The issues of the e-magazine in answer order; absent when the answer has no "result" array.
class PXMagazineList : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXMagazineList"); }

    const PXModelList<Magazine> &issueList() const { return m_issueList; }
    void setIssueList(PXModelList<Magazine> v) { m_issueList = std::move(v); }

private:
    PXModelList<Magazine> m_issueList;
};
