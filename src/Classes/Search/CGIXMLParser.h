#pragma once

#include "Classes/Search/CGIItem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// Reads the XML answer of a book look-up (one `item` element per book, a `res` result code and
// a `reason` text anywhere in the tree) into CGIItem records, through libxml2 and XPath.
// Books of later parses are appended to those of earlier ones. The reader never reaches the
// network or a file: no DTD is loaded and no entity is substituted, and bytes that do not form
// a document (malformed or too deeply nested) give a document-less parse. Nothing in the app
// creates it yet; any thread, one parser per thread.
class CGIXMLParser
{
public:
    enum Result { Parsed = 0, ItemQueryFailed = 1, ResQueryFailed = 2, ReasonQueryFailed = 3 };

    // 0 parsed (also a document-less parse); 1, 2, 3 the item, res or reason query failed (the
    // books read before stay).
    int startParse(const QByteArray &data);

    QString res() const { return res_; }
    void setRes(const QString &v) { res_ = v; }
    QString reason() const { return reason_; }
    void setReason(const QString &v) { reason_ = v; }
    const QList<std::shared_ptr<CGIItem>> &itemArray() const { return itemArray_; }
    // Whether a parse has created the list yet.
    bool hasItemArray() const { return hasItemArray_; }

private:
    QString res_;
    QString reason_;
    QList<std::shared_ptr<CGIItem>> itemArray_;
    bool hasItemArray_ = false;
};
