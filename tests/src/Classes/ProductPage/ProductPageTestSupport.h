#pragma once

// Sample product answers for the product page tests: the local mall server's samples (one per
// shape of product) and small hand-made answers.

#include "PXDevLib/PXUILib/PXSheetView/PXSheetView.h"
#include "Classes/ProductPage/GeneralProductView.h"
#include "MallServer.h"
#include "platform/foundation/PXJson.h"
#include "support/PXUITestHarness.h"

#include <boost/json.hpp>

#include <QByteArray>
#include <QString>

#include <ctime>

// The server's sample answer of a product ("errorCode" and "errorMsg" as the server sends them).
inline PXJson productSample(const QString &id)
{
    static MallServer server;
    const boost::json::value pages = server.dataFile(QStringLiteral("product_pages.json"));
    const auto *page = pages.is_object() ? pages.as_object().if_contains(id.toStdString()) : nullptr;
    if (!page)
        return PXJson();
    boost::json::object answer{{"errorCode", 0}, {"errorMsg", ""}};
    for (const auto &kv : page->as_object())
        answer[kv.key()] = kv.value();
    return PXJson::fromValue(answer);
}

// A hand-made answer from JSON text.
inline PXJson productAnswer(const char *json)
{
    return PXJson::parse(json);
}

// Where a text the page draws (a sheet's text, or a label's or a button's) is, in the
// coordinates of the view that shows it; an empty rectangle when nothing under root shows it.
inline QRectF productShownText(UIView *root, const QString &text)
{
    if (UIView *view = pxui::findByText(root, text))
        return view->frame();
    for (PXSheetView *sheet : pxui::findAll<PXSheetView>(root))
        for (const PXSheetView::Text &t : sheet->texts())
            if (t.text == text)
                return t.frame;
    return QRectF();
}

// Scrolls the product body by 200 points, so the sections that start just below the first
// screen (the delivery row, the shop box) are made, as a shopper's scroll makes them.
inline void productRevealBelowFirstScreen(GeneralProductView *body)
{
    body->contentView()->setContentOffset(QPointF(0, 200));
    body->scrollViewDidScroll(body->contentView());
}

// The device's time zone, set for as long as this lives (the process's TZ), then put back.
class ProductTimeZone
{
public:
    explicit ProductTimeZone(const char *zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ProductTimeZone()
    {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }
    ProductTimeZone(const ProductTimeZone &) = delete;
    ProductTimeZone &operator=(const ProductTimeZone &) = delete;

private:
    bool had_;
    QByteArray old_;
};
