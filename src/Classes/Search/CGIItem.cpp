/*
 * Stores the text of one XML child element in the CGIItem string field of the same name, using a
 * fixed table of names and member pointers.
 */
#include "Classes/Search/CGIItem.h"

#include <array>
#include <utility>

bool CGIItem::setField(std::string_view name, const QString &value)
{
    // The table holds eleven pairs of element name and member pointer, and it is a static
    // constant.
    static constexpr std::array<std::pair<std::string_view, QString CGIItem::*>, 11> fields{{
        {"cid", &CGIItem::cid},
        {"title", &CGIItem::title},
        {"author", &CGIItem::author},
        {"publisher", &CGIItem::publisher},
        {"pubdate", &CGIItem::pubdate},
        {"barcode", &CGIItem::barcode},
        {"page", &CGIItem::page},
        {"price", &CGIItem::price},
        {"img_url", &CGIItem::img_url},
        {"abstract", &CGIItem::abstract},
        {"content", &CGIItem::content},
    }};
    // Scans the table in order and the first match wins. Names are compared exactly, so "Title"
    // stores nothing and the method returns false.
    for (const auto &[field, member] : fields) {
        if (field == name) {
            this->*member = value;
            return true;
        }
    }
    return false;
}
