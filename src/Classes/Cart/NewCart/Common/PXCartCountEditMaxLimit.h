#pragma once

#include <QList>
#include <QString>

#include <memory>

// A quantity limit of a cart line ("stock", "package"); the rows' count checks ask which limit
// an entered quantity breaks.
class PXCartCountEditMaxLimit
{
public:
    PXCartCountEditMaxLimit(quint64 max, const QString &identifier) : max_(max), identifier_(identifier) {}

    static std::shared_ptr<PXCartCountEditMaxLimit> maxLimit(quint64 max, const QString &identifier);
    // The identifier of the largest limit below `quantity`; null when it breaks none.
    static QString sp_compara(quint64 quantity, const QList<std::shared_ptr<PXCartCountEditMaxLimit>> &items);
    // The first limit (largest first) that `quantity` reaches or breaks; null when none.
    static QString compara(quint64 quantity, const QList<std::shared_ptr<PXCartCountEditMaxLimit>> &items);

    quint64 max() const { return max_; }
    void setMax(quint64 v) { max_ = v; }
    const QString &identifier() const { return identifier_; }
    void setIdentifier(const QString &v) { identifier_ = v; }

private:
    quint64 max_ = 0;
    QString identifier_;
};
