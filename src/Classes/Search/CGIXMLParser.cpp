#include "Classes/Search/CGIXMLParser.h"

#include "platform/foundation/PXLazyLibrary.h"
#include "platform/foundation/PXLog.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <climits>
#include <memory>

namespace {

// libxml2 is opened when the first look-up is read, not at the program's start.
constexpr const char *kBookXmlLibrary = PX_XML2_SONAME; // the build reads it from the installed library

// The libxml2 functions the reader calls.
struct BookXmlApi {
    decltype(&xmlInitParser) initParser;
    decltype(&xmlNewParserCtxt) newParserCtxt;
    decltype(&xmlFreeParserCtxt) freeParserCtxt;
    decltype(&xmlCtxtReadMemory) ctxtReadMemory;
    decltype(&xmlFreeDoc) freeDoc;
    decltype(&xmlXPathNewContext) xpathNewContext;
    decltype(&xmlXPathFreeContext) xpathFreeContext;
    decltype(&xmlXPathEvalExpression) xpathEvalExpression;
    decltype(&xmlXPathFreeObject) xpathFreeObject;

    bool complete() const
    {
        return initParser && newParserCtxt && freeParserCtxt && ctxtReadMemory && freeDoc && xpathNewContext
            && xpathFreeContext && xpathEvalExpression && xpathFreeObject;
    }
};

// The table, with the parser initialised once; null when libxml2 cannot be opened (every read
// then gives a document-less parse).
const BookXmlApi *bookXmlApi()
{
    static const BookXmlApi api = [] {
        const PXLazyLibrary lib(kBookXmlLibrary);
        const BookXmlApi a{PX_LAZY_FUNCTION(lib, xmlInitParser), PX_LAZY_FUNCTION(lib, xmlNewParserCtxt),
                           PX_LAZY_FUNCTION(lib, xmlFreeParserCtxt), PX_LAZY_FUNCTION(lib, xmlCtxtReadMemory),
                           PX_LAZY_FUNCTION(lib, xmlFreeDoc), PX_LAZY_FUNCTION(lib, xmlXPathNewContext),
                           PX_LAZY_FUNCTION(lib, xmlXPathFreeContext), PX_LAZY_FUNCTION(lib, xmlXPathEvalExpression),
                           PX_LAZY_FUNCTION(lib, xmlXPathFreeObject)};
        if (a.complete())
            a.initParser();
        return a;
    }();
    return api.complete() ? &api : nullptr;
}

// Only objects the table made are ever freed, so the table is there.
struct BookXmlDocFree {
    void operator()(xmlDoc *d) const { bookXmlApi()->freeDoc(d); }
};
struct BookXmlContextFree {
    void operator()(xmlXPathContext *c) const { bookXmlApi()->xpathFreeContext(c); }
};
struct BookXmlObjectFree {
    void operator()(xmlXPathObject *o) const { bookXmlApi()->xpathFreeObject(o); }
};
struct BookXmlParserFree {
    void operator()(xmlParserCtxt *c) const { bookXmlApi()->freeParserCtxt(c); }
};
using BookXmlDoc = std::unique_ptr<xmlDoc, BookXmlDocFree>;
using BookXmlObject = std::unique_ptr<xmlXPathObject, BookXmlObjectFree>;

// Options of the reader: nothing from the network, no DTD loaded, entities left as references
// (XML_PARSE_NOENT and XML_PARSE_DTDLOAD stay off), no messages on standard error.
constexpr int kBookXmlOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

BookXmlDoc bookXmlRead(const QByteArray &data)
{
    const BookXmlApi *api = bookXmlApi();
    if (!api || data.isEmpty() || data.size() > INT_MAX)
        return nullptr;
    std::unique_ptr<xmlParserCtxt, BookXmlParserFree> parser(api->newParserCtxt());
    if (!parser)
        return nullptr;
    return BookXmlDoc(api->ctxtReadMemory(parser.get(), data.constData(), int(data.size()), nullptr, nullptr,
                                          kBookXmlOptions));
}

// The string value of a node: the text of the node and of everything below it, in document
// order. References to declared entities are left out rather than expanded, so a document
// cannot grow its text by nesting entities.
QString bookXmlText(xmlNode *node)
{
    QByteArray text;
    xmlNode *n = node;
    while (n) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            if (n->content)
                text += reinterpret_cast<const char *>(n->content);
        } else if (n->type == XML_ELEMENT_NODE && n->children) {
            n = n->children;
            continue;
        }
        while (n != node && !n->next)
            n = n->parent;
        if (n == node)
            break;
        n = n->next;
    }
    return QString::fromUtf8(text);
}

// The string value of the first child of the first node the query matched; empty without one.
QString bookXmlFirstChildText(const xmlXPathObject *found)
{
    const xmlNodeSet *nodes = found->nodesetval;
    if (!nodes || nodes->nodeNr < 1 || !nodes->nodeTab[0]->children)
        return QString(QLatin1String(""));
    return bookXmlText(nodes->nodeTab[0]->children);
}

} // namespace

int CGIXMLParser::startParse(const QByteArray &data)
{
    const BookXmlDoc doc = bookXmlRead(data);
    if (!doc) {
        // Not a document: nothing to read.
        res_ = QString();
        reason_ = QString();
        return Parsed;
    }
    const BookXmlApi *api = bookXmlApi();
    const std::unique_ptr<xmlXPathContext, BookXmlContextFree> xpath(api->xpathNewContext(doc.get()));
    const auto query = [&](const char *expression) {
        return BookXmlObject(
            xpath ? api->xpathEvalExpression(reinterpret_cast<const xmlChar *>(expression), xpath.get()) : nullptr);
    };

    const BookXmlObject items = query("//item");
    if (!items) {
        PXLOG(QStringLiteral("book XML: the item query failed"));
        return ItemQueryFailed;
    }
    hasItemArray_ = true;
    if (const xmlNodeSet *nodes = items->nodesetval) {
        for (int i = 0; i < nodes->nodeNr; ++i) {
            auto item = std::make_shared<CGIItem>();
            for (xmlNode *child = nodes->nodeTab[i]->children; child; child = child->next) {
                if (child->type == XML_ELEMENT_NODE)
                    item->setField(reinterpret_cast<const char *>(child->name), bookXmlText(child));
            }
            itemArray_.append(item);
        }
    }

    const BookXmlObject res = query("//res");
    if (!res) {
        PXLOG(QStringLiteral("book XML: the res query failed"));
        return ResQueryFailed;
    }
    res_ = bookXmlFirstChildText(res.get());

    const BookXmlObject reason = query("//reason");
    if (!reason) {
        PXLOG(QStringLiteral("book XML: the reason query failed"));
        return ReasonQueryFailed;
    }
    reason_ = bookXmlFirstChildText(reason.get());
    return Parsed;
}
