#pragma once

#include "Classes/Cart/NewCart/Common/PXCartGroup.h"

// The lines collected under one cross-product promotion: "206" an N-piece package (checked and
// removed together), "225"/"226" a package whose lines share one count.
class PXCartCollectGroup : public PXCartGroup
{
    Q_OBJECT
public:
    // initWithId:type:name: — the promotion's id, type and name; the group id is "<type>_<id>_c".
    PXCartCollectGroup(const QString &promotionId, const QString &promotionType, const QString &name);

    const QString &collectId() const { return collectId_; }
    bool isNPackage() const { return isNPackage_; }
    bool isPackage() const { return isPackage_; }

protected:
    void productAdded(PXCartProduct *product) override;

private:
    QString collectId_;
    bool isNPackage_ = false;
    bool isPackage_ = false;
};
