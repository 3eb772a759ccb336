#pragma once

#include "Classes/Filter/PXListQuery.h"

#include <QString>
#include <QStringList>

#include <optional>

// The parameter record of one filtered-list request ("all_search", "list_category",
// "list_filter", "list_search_filter"). A text field that is a null QString is absent and not
// sent; an empty text is set and sent with nothing after its equals sign. Lives for one
// request: the screen builds it from its list query and the service encodes it at once.
class Merchandise
{
public:
    QString cid;
    QString page;
    QString pagesize;
    QString sorttype;
    QString brandid;
    QString lowp;       // "0": open lower end
    QString highp;      // "0": open upper end
    std::optional<QStringList> superIds;  // attribute group ids
    std::optional<QStringList> arrIds;    // chosen value id of the group at the same position
    bool is_promo = false;
    bool is_stock = false;
    bool is_bestsell = false;
    bool is_new = false;
    bool is_out = false;  // wire key is_outlets
    QString shop_type;    // "0" all sellers, "1" the mall's own, "2" the sellers' shops
    QString imgsize;      // carried, never sent: the services send the engine's image size

    // The record of a list query: texts taken as they are (absent stays absent), a flag true
    // only for exactly "1", the attribute lists only when the query holds both. The keyword
    // is not part of the record.
    static Merchandise fromListQuery(const PXListQuery &query);

    // The parameter text of one of the four list actions. `keyword` is sent first by the two
    // search actions when it is not null (an empty keyword is still sent). Every value goes
    // through the shared parameter builder.
    QString listParameters(const QString &action, const QString &keyword = QString()) const;
};

// The four actions the list-parameter builder knows.
inline const QString kListActionAllSearch = QStringLiteral("all_search");
inline const QString kListActionListCategory = QStringLiteral("list_category");
inline const QString kListActionListFilter = QStringLiteral("list_filter");
inline const QString kListActionListSearchFilter = QStringLiteral("list_search_filter");
