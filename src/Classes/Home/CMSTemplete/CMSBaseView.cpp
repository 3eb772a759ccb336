#include "Classes/Home/CMSTemplete/CMSBaseView.h"

#include "Classes/Home/CMSTemplete/CMSActivityButton.h"
#include "Classes/Home/CMSTemplete/CMSScrollView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "Classes/Home/CMSTemplete/ComponentCreator.h"

#include <QVarLengthArray>
#include <boost/json.hpp>

#include <algorithm>
#include <set>

namespace {

const QString kBaseCanvasNumber = QString::number(kCMSCanvasTag);

QString baseText(const boost::json::object &o, std::string_view key)
{
    const auto it = o.find(key);
    if (it == o.end())
        return QString();
    if (!it->value().is_string())
        return QString::fromStdString(boost::json::serialize(it->value()));
    const boost::json::string &t = it->value().as_string();
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

// Walks the template's own values (no copies): every dictionary with "component_type", "tag"
// and "depen_totag" is a pair, nested templates included, in document order.
void baseCollectPairs(const boost::json::value &node, QList<CMSTagDepenPair> &out)
{
    if (const auto *array = node.if_array()) {
        for (const boost::json::value &e : *array)
            baseCollectPairs(e, out);
        return;
    }
    const auto *object = node.if_object();
    if (!object)
        return;
    for (const auto &member : *object) {
        if (member.key() != "component_type") {
            baseCollectPairs(member.value(), out);
            continue;
        }
        if (!object->contains("tag") || !object->contains("depen_totag"))
            continue;
        out << CMSTagDepenPair{baseText(*object, "component_type"), baseText(*object, "tag"),
                               baseText(*object, "add_totag"), baseText(*object, "depen_totag")};
    }
}

// Puts `view` right below `above`, keeping its x, width and height; true when it moved.
bool basePlaceBelow(UIView *view, UIView *above)
{
    QRectF f = view->frame();
    const QRectF a = above->frame();
    const double y = a.y() + a.height();
    if (f.y() == y)
        return false;
    f.moveTop(y);
    view->setFrame(f);
    return true;
}

} // namespace

CMSBaseView::CMSBaseView(const QRectF &frame, const QString &templete, const PXJson &data)
    : UIView(frame), templeteString_(templete), templeteData_(data)
{
    setBackgroundColor(Qt::transparent);
    setClipsToBounds(false);
}

CMSBaseView::~CMSBaseView()
{
    if (engine_)
        engine_->setDelegate(nullptr);
}

void CMSBaseView::refreshBaseView(const QString &templete, const PXJson &data)
{
    templeteString_ = templete;
    templeteData_ = data;
    built_ = false;
    setNeedsDisplay();
}

void CMSBaseView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    buildIfNeeded();
}

void CMSBaseView::buildIfNeeded()
{
    if (!built_)
        rebuild();
}

void CMSBaseView::rebuild()
{
    built_ = true;
    const QList<UIView *> old = subviews();
    for (UIView *v : old) {
        v->removeFromSuperview();
        v->deleteLater();
    }
    numbered_.clear();
    missing_.clear();
    dirtyNumbers_.clear();
    canvases_.clear();
    building_ = true;
    layoutElements();
    building_ = false;
    missing_.clear();
    for (const QPointer<CMSScrollView> &canvas : std::as_const(canvases_))
        if (canvas)
            canvas->fixContentSize();
    fixLayoutRelationships();
}

void CMSBaseView::layoutElements()
{
    if (templeteString_.isEmpty())
        return;
    dataDriven_ = TempleteEngine::isDataDriveTemplete(templeteString_);
    PXJson formal;
    if (dataDriven_) {
        formal = TempleteEngine::assembleFormalTempleteDicForData(templeteData_, templeteString_);
        if (formal.isNil())
            return;
    }
    if (!engine_) {
        engine_ = std::make_unique<TempleteEngine>();
        engine_->setDelegate(this);
    }
    // A converted template goes to the engine as it is, not written out and read again.
    if (dataDriven_)
        engine_->setTempleteDic(formal);
    else
        engine_->setTemplete(templeteString_);
    engine_->engineStart();
}

UIView *CMSBaseView::viewForNumber(int tag)
{
    UIView *known = numbered_.value(tag);
    if (known && known->tag() == tag && (known == this || known->isDescendantOfView(this)))
        return known;
    // While the page is built only its own placements add numbers: a number not found stays
    // missing until a component carrying it is placed.
    if (building_ && missing_.contains(tag))
        return nullptr;
    UIView *found = viewWithTag(tag);
    if (found)
        numbered_.insert(tag, found);
    else if (building_)
        missing_.insert(tag);
    return found;
}

bool CMSBaseView::addComponentToParent(UIView *root, UIView *view, const PXJson &compoDic, const PXJson &data,
                                       const std::function<UIView *(int)> &find, bool fixCanvasNow)
{
    const QString addTo = TempleteEngine::getUseableValueInCompoDic(compoDic, QStringLiteral("add_totag"), data);
    if (addTo.isNull()) {
        root->addSubview(view);
        return true;
    }
    const int number = pxIntValue(addTo);
    UIView *parent = find ? find(number) : root->viewWithTag(number);
    if (!parent) {
        delete view;
        return false;
    }
    if (auto *canvas = dynamic_cast<CMSScrollView *>(parent)) {
        canvas->scrollView()->addSubview(view);
        if (fixCanvasNow)
            canvas->fixContentSize();
    } else {
        parent->addSubview(view);
    }
    return true;
}

void CMSBaseView::templeteEngineOrderDrawComponent(const PXJson &compoDic)
{
    UIView *view = ComponentCreator::cmsElementCreatedWithCompoDic(compoDic, templeteData_, this);
    if (!view)
        return;
    // Countdown components take the server time here once they are part of the factory.
    // While the page is built its canvases take their height once, at the end of the build:
    // nothing reads it before, and the last computation is the one that stays.
    if (!addComponentToParent(this, view, compoDic, templeteData_, [this](int tag) { return viewForNumber(tag); },
                              !building_))
        return;
    missing_.remove(view->tag());
    dirtyNumbers_.append(view->tag());
    if (auto *canvas = dynamic_cast<CMSScrollView *>(view))
        canvases_.append(canvas);
    const QString depen = TempleteEngine::getUseableValueInCompoDic(compoDic, QStringLiteral("depen_totag"), templeteData_);
    if (!depen.isNull() && depen != kBaseCanvasNumber) {
        if (UIView *above = viewForNumber(pxIntValue(depen)))
            basePlaceBelow(view, above);
    }
    callTargetFixDependence();
}

QList<CMSTagDepenPair> CMSBaseView::findTagDepenPairs(const PXJson &templete)
{
    QList<CMSTagDepenPair> pairs;
    if (templete.raw())
        baseCollectPairs(*templete.raw(), pairs);
    return pairs;
}

void CMSBaseView::callTargetFixDependence()
{
    if (!engine_)
        return;
    if (!pairsRead_ || pairsGeneration_ != engine_->templeteGeneration()) {
        // The template is read once; the chain is re-applied from the numbers.
        pairsRead_ = true;
        pairsResolvedOnce_ = false;
        pairsGeneration_ = engine_->templeteGeneration();
        pairs_.clear();
        pairsByNumber_.clear();
        for (const CMSTagDepenPair &p : findTagDepenPairs(engine_->templeteDic())) {
            const QString tag = TempleteEngine::localValueOfCompoValue(p.compTag);
            const QString depen = TempleteEngine::localValueOfCompoValue(p.compDepenTotag);
            if (tag.isNull() || depen.isNull() || depen == kBaseCanvasNumber)
                continue;
            pairs_.append({pxIntValue(tag), pxIntValue(depen), nullptr, nullptr});
            const int index = int(pairs_.size()) - 1;
            pairsByNumber_[pairs_.last().tag].append(index);
            if (pairs_.last().depen != pairs_.last().tag)
                pairsByNumber_[pairs_.last().depen].append(index);
        }
    }
    // While the page is built, a pair whose views did not move since it was last applied would
    // be applied to the same effect: only pairs naming a number placed or moved since then are
    // applied (in template order, so a move reaches the views below it in the same pass).
    // Numbers appear then only with a placed component, and found views are kept with their
    // pair (nothing leaves the page while it is built). Outside the build (a container grew)
    // every pair is looked up and applied.
    const bool incremental = building_ && pairsResolvedOnce_;
    QVarLengthArray<int, 8> moved;
    // Applies pair i; true when its view moved.
    auto apply = [&](NumberedPair &p) {
        if (!building_ || !p.view || !p.above) {
            p.view = viewForNumber(p.tag);
            p.above = p.view ? viewForNumber(p.depen) : nullptr;
        }
        if (!p.view || !p.above || !basePlaceBelow(p.view, p.above))
            return false;
        if (std::find(moved.begin(), moved.end(), p.tag) == moved.end())
            moved.append(p.tag);
        return true;
    };
    if (!incremental) {
        for (NumberedPair &p : pairs_)
            apply(p);
    } else {
        // The pairs naming a placed or moved number, in template order; a move adds the pairs
        // after it that name the moved view.
        std::set<int> work;
        auto enqueue = [&](int number, int after) {
            for (int i : pairsByNumber_.value(number))
                if (i > after)
                    work.insert(i);
        };
        for (int number : dirtyNumbers_)
            enqueue(number, -1);
        while (!work.empty()) {
            const int i = *work.begin();
            work.erase(work.begin());
            if (apply(pairs_[i]))
                enqueue(pairs_[i].tag, i);
        }
    }
    pairsResolvedOnce_ = true;
    // Numbers moved after pairs that name them were applied: looked at again in the next pass.
    dirtyNumbers_.clear();
    for (int number : moved)
        dirtyNumbers_.append(number);
    if (building_)
        return;
    for (UIView *canvas : TempleteEngine::findAllSpecifyViewByClass<CMSScrollView>(this))
        static_cast<CMSScrollView *>(canvas)->fixContentSize();
}

void CMSBaseView::fixLayoutRelationships()
{
    if (!dataDriven_ || subviews().isEmpty())
        return;
    auto *canvas = dynamic_cast<CMSScrollView *>(subviews().first());
    if (!canvas || canvas->subviews().isEmpty() || canvas->subviews().first() != canvas->scrollView())
        return;
    UIScrollView *scroll = canvas->scrollView();
    const int n = int(scroll->subviews().size());
    if (n < 2)
        return;
    for (int i = 0; i < n / 2; ++i)
        scroll->exchangeSubviewAtIndex(i, n - 1 - i);
}

void CMSBaseView::callTargetTrigger(const QVariantMap &dic)
{
    if (dic.isEmpty())
        return;
    if (CMSBaseViewDelegate *d = delegate())
        d->cmsBaseViewDidSelect(this, dic.value(QStringLiteral("link_url")).toString());
}

void CMSBaseView::callTargetRederect(const QVariantMap &dic)
{
    if (CMSBaseViewDelegate *d = delegate())
        d->cmsBaseViewDidGotRederectURL(this, dic.value(QStringLiteral("rederect_url")).toString(),
                                        dic.value(QString::fromLatin1(kRederectOriginHostKey)).toString());
}

void CMSBaseView::callTargetWebFinishLoad(UIWebView *webView)
{
    CMSBaseViewDelegate *d = delegate();
    if (d && webView)
        d->cmsBaseViewDidFinishWebLoad(this, webView);
}

void CMSBaseView::doneLoading()
{
    for (UIView *v : TempleteEngine::findAllSpecifyViewByClass<CMSScrollView>(this))
        static_cast<CMSScrollView *>(v)->doneLoading();
    for (UIView *v : TempleteEngine::findAllSpecifyViewByClass<CMSActivityButton>(this))
        static_cast<CMSActivityButton *>(v)->stopAnimating();
}

void CMSBaseView::refreshSeverTimestamp(double timestamp)
{
    // Countdown components are not part of this build's factory; the time is kept for them.
    serverTimestamp_ = timestamp;
}
