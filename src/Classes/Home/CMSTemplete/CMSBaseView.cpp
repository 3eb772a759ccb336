#include "Classes/Home/CMSTemplete/CMSBaseView.h"

#include "Classes/Home/CMSTemplete/CMSActivityButton.h"
#include "Classes/Home/CMSTemplete/CMSScrollView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "Classes/Home/CMSTemplete/ComponentCreator.h"

namespace {

const QString kBaseCanvasNumber = QString::number(kCMSCanvasTag);

void baseCollectPairs(const PXJson &node, QList<CMSTagDepenPair> &out)
{
    if (node.isArray()) {
        for (const PXJson &e : node.elements())
            baseCollectPairs(e, out);
        return;
    }
    if (!node.isObject())
        return;
    for (const auto &[key, value] : node.members()) {
        if (key != QLatin1String("component_type")) {
            baseCollectPairs(value, out);
            continue;
        }
        if (!node.contains(std::string_view("tag")) || !node.contains(std::string_view("depen_totag")))
            continue;
        out << CMSTagDepenPair{node["component_type"].stringValue(), node["tag"].stringValue(),
                               node.contains(std::string_view("add_totag")) ? node["add_totag"].stringValue() : QString(),
                               node["depen_totag"].stringValue()};
    }
}

// Puts `view` right below `above`, keeping its x, width and height.
void basePlaceBelow(UIView *view, UIView *above)
{
    QRectF f = view->frame();
    const double y = above->frame().y() + above->frame().height();
    if (f.y() == y)
        return;
    f.moveTop(y);
    view->setFrame(f);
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
    layoutElements();
    fixLayoutRelationships();
}

void CMSBaseView::layoutElements()
{
    if (templeteString_.isEmpty())
        return;
    dataDriven_ = TempleteEngine::isDataDriveTemplete(templeteString_);
    const QString formal = dataDriven_ ? TempleteEngine::assembleFormalTempleteForData(templeteData_, templeteString_)
                                       : templeteString_;
    if (formal.isEmpty())
        return;
    if (!engine_) {
        engine_ = std::make_unique<TempleteEngine>();
        engine_->setDelegate(this);
    }
    engine_->setTemplete(formal);
    engine_->engineStart();
}

UIView *CMSBaseView::viewForNumber(int tag)
{
    UIView *known = numbered_.value(tag);
    if (known && known->tag() == tag && (known == this || known->isDescendantOfView(this)))
        return known;
    UIView *found = viewWithTag(tag);
    if (found)
        numbered_.insert(tag, found);
    return found;
}

bool CMSBaseView::addComponentToParent(UIView *root, UIView *view, const PXJson &compoDic, const PXJson &data,
                                       const std::function<UIView *(int)> &find)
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
    QPointer<UIView> guard(view);
    if (!addComponentToParent(this, view, compoDic, templeteData_, [this](int tag) { return viewForNumber(tag); }))
        return;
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
    baseCollectPairs(templete, pairs);
    return pairs;
}

void CMSBaseView::callTargetFixDependence()
{
    if (!engine_)
        return;
    if (pairsTemplete_ != engine_->templete() || pairsTemplete_.isEmpty()) {
        // The template is read once; the chain is re-applied from the numbers.
        pairsTemplete_ = engine_->templete();
        pairs_.clear();
        for (const CMSTagDepenPair &p : findTagDepenPairs(engine_->templeteDic())) {
            const QString tag = TempleteEngine::localValueOfCompoValue(p.compTag);
            const QString depen = TempleteEngine::localValueOfCompoValue(p.compDepenTotag);
            if (tag.isNull() || depen.isNull() || depen == kBaseCanvasNumber)
                continue;
            pairs_.append({pxIntValue(tag), pxIntValue(depen)});
        }
    }
    for (const NumberedPair &p : std::as_const(pairs_)) {
        UIView *view = viewForNumber(p.tag);
        UIView *above = view ? viewForNumber(p.depen) : nullptr;
        if (view && above)
            basePlaceBelow(view, above);
    }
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
