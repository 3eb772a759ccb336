#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// One choice of the filter panel, shared by the panel (which builds it from a facet answer and
// reads it when the filter is applied) and its body (which records the shopper's pick in it).
struct PXFilterOption {
    // Style: what kind of choice it is.
    static inline const QString kAttribute = QStringLiteral("属性");
    static inline const QString kPrice = QStringLiteral("价格");
    static inline const QString kBrand = QStringLiteral("品牌");
    static inline const QString kCheckBox = QStringLiteral("筛选");
    static inline const QString kSeller = QStringLiteral("商家");

    QString Style;
    QString Name;
    QStringList OptionArray;       // the choices' texts; empty for boxes
    QString SelectedValue = QStringLiteral("0");   // "0" nothing ("全部"); k: the k-th choice; "1" a ticked box
    QString DisplayLabel;
    QString Key;                   // the filter key a box sets
};

using PXFilterOptionPtr = std::shared_ptr<PXFilterOption>;
using PXFilterOptionList = QList<PXFilterOptionPtr>;
