#pragma once

#include <QString>

#include <string_view>

// One book of the book look-up's XML answer: each field is the text of the `item` child element
// of the same name.
class CGIItem
{
public:
    QString cid;
    QString title;
    QString author;
    QString publisher;
    QString pubdate;
    QString barcode;
    QString page;
    QString price;
    QString img_url;
    QString abstract;
    QString content;

    // Stores `value` in the field named `name`; false (nothing stored) for any other name.
    bool setField(std::string_view name, const QString &value);
};
