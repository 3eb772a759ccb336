/*
 * Builds a nested template inside a transparent view. Each entry of "compo_templete.layoutInfo" is
 * made by UIBuilder against the component's "data_source", or the outer data when that is absent.
 * Built views are keyed "1", "2", … in order, with this view under "0". A view hidden by
 * "display_depen" is parented but not added as a subview. Later views can take its top edge or
 * recompute their height from a "height_depen" expression over the keyed views. The view's own
 * height is evaluated last, once all children have their final frames.
 */
#include "Classes/Home/MIXTemplete/MIXSubView.h"

#include "Classes/Home/MIXTemplete/TemplateAnalyzer.h"
#include "Classes/Home/MIXTemplete/UIBuilder.h"

MIXSubView::MIXSubView()
{
    setBackgroundColor(Qt::transparent);
}

std::optional<double> MIXSubView::heightOfExpression(const QString &expression, const QHash<QString, UIView *> &views)
{
    if (expression.isEmpty())
        return std::nullopt;
    double sum = 0;
    // Each character is a separate key, so only keys 0 to 9 resolve. For example, "+1+12" adds
    // view 1 twice, and then the "2" follows a digit, so the sum is replaced by view 2's height.
    for (qsizetype i = 0; i < expression.size(); ++i) {
        const QChar c = expression.at(i);
        if (c == QLatin1Char('+') || c == QLatin1Char('-'))
            continue;
        UIView *view = views.value(QString(c));
        if (!view)
            continue;
        const QChar before = i > 0 ? expression.at(i - 1) : QChar();
        const double h = view->frame().height();
        sum = before == QLatin1Char('+') ? sum + h : before == QLatin1Char('-') ? sum - h : h;
    }
    // An expression made only of signs or unknown keys yields 0, not null.
    return sum;
}

void MIXSubView::fillingDataForUI(const PXJson &compoDic, const PXJson &data)
{
    if (compoDic.isNil() || data.isNil())
        return;
    const auto textOf = [](const PXJson &dic, const char *key, const PXJson &source) {
        return TemplateAnalyzer::getUseableTextInCompoDic(dic, QString::fromLatin1(key), source);
    };
    // Read against the outer data before the children exist, but evaluated only after they are
    // built.
    const QString ownHeight = textOf(compoDic, "height_depen", data);
    const PXJson templete = compoDic["compo_templete"];
    const PXJson layout = templete["layoutInfo"];
    // Without a template object and a non-empty layout array, nothing is built and the height
    // stays as UIBuilder framed it.
    if (!templete.isObject() || !layout.isArray() || layout.isEmpty())
        return;
    PXJson subData = TemplateAnalyzer::getUseableValueInCompoDic(compoDic, QStringLiteral("data_source"), data);
    if (subData.isNil())
        subData = data;
    // Keys are strings so that the single characters of a height expression can look them up
    // directly.
    QHash<QString, UIView *> views{{QStringLiteral("0"), this}};
    int key = 1;
    const auto hiddenView = [&](const QString &name) {
        // Gives a view only when the name exists in the map and that view is hidden; a null name
        // gives null.
        UIView *v = name.isNull() ? nullptr : views.value(name);
        return v && v->isHidden() ? v : nullptr;
    };
    for (const PXJson &element : layout.elements()) {
        UIView *view = UIBuilder::mixDrawElementWithCompoDic(element, subData, target());
        if (!view)
            continue;
        if (textOf(element, "display_depen", subData) == QLatin1String("0"))
            view->setHidden(true);
        // Only built views take a key, so an entry that UIBuilder rejects shifts the keys of all
        // later views down by one.
        views.insert(QString::number(key++), view);
        if (view->isHidden()) {
            // Kept for the dependences of later views; never shown.
            view->setParent(this);
            continue;
        }
        // A visible view whose "frameY_depen" names a hidden view moves to that view's top, taking
        // its place.
        if (UIView *gone = hiddenView(textOf(element, "frameY_depen", subData))) {
            QRectF f = view->frame();
            f.moveTop(gone->frame().y());
            view->setFrame(f);
        }
        // The height is recomputed only while the view named by "depend_compoIndex" is hidden. For
        // example, with view 1 hidden, "+2+3" gives the heights of views 2 and 3 added together.
        if (hiddenView(textOf(element, "depend_compoIndex", subData))) {
            if (auto h = heightOfExpression(textOf(element, "height_depen", subData), views)) {
                QRectF f = view->frame();
                f.setHeight(*h);
                view->setFrame(f);
            }
        }
        addSubview(view);
    }
    const QString own = textOf(compoDic, "depend_compoIndex", data);
    // The own height is recomputed when no dependence is named or the named view is hidden; a
    // visible named view keeps the frame height.
    if (own.isNull() || hiddenView(own)) {
        if (auto h = heightOfExpression(ownHeight, views)) {
            QRectF f = frame();
            f.setHeight(*h);
            setFrame(f);
        }
    }
}
