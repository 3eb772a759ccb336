#include "Classes/Home/CMSTemplete/CMSBaseView.h"

#include "Classes/Home/CMSTemplete/CMSActivityButton.h"
#include "Classes/Home/CMSTemplete/CMSScrollView.h"
#include "Classes/Home/CMSTemplete/CMSSubView.h"
#include "Classes/Home/CMSTemplete/CMSTWebToolBarView.h"
#include "Classes/Home/CMSTemplete/CMSTimerLabel.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "Classes/Home/CMSTemplete/ComponentCreator.h"

#include <QVarLengthArray>
#include <boost/json.hpp>

#include <algorithm>

namespace {

const QString kBaseCanvasNumber = QString::number(kCMSCanvasTag);
const std::string kBaseCanvasBytes = std::to_string(kCMSCanvasTag);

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

// The "local." literal of a dependence number as the pairs read it: absent without one; the
// text of a value that is not text, as baseText writes it.
std::optional<QString> baseLocalText(const boost::json::value &value)
{
    const QString local = TempleteEngine::localValueOfCompoValue(QString::fromStdString(boost::json::serialize(value)));
    return local.isNull() ? std::nullopt : std::optional<QString>(local);
}

// A dependence number of a template value: false when the value has no "local." literal or
// (for `canvasIsNone`) names the canvas, which pairs leave out.
bool baseLocalNumber(const boost::json::value &value, bool canvasIsNone, int &number)
{
    if (!value.is_string()) {
        const std::optional<QString> local = baseLocalText(value);
        if (!local || (canvasIsNone && *local == kBaseCanvasNumber))
            return false;
        number = pxIntValue(*local);
        return true;
    }
    const std::string_view text(value.get_string().data(), value.get_string().size());
    const std::size_t at = text.find("local.");
    if (at == std::string_view::npos)
        return false;
    const std::string_view local = text.substr(at + 6);
    if (canvasIsNone && local == kBaseCanvasBytes)
        return false;
    // Numbers are short ASCII texts; anything else is read as text.
    QVarLengthArray<char16_t, 16> wide;
    for (char c : local) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            number = pxIntValue(QString::fromUtf8(local.data(), qsizetype(local.size())));
            return true;
        }
        wide.append(char16_t(static_cast<unsigned char>(c)));
    }
    number = pxIntValue(QStringView(wide.constData(), wide.size()));
    return true;
}

// The same walk as baseCollectPairs, keeping only what the dependence pass uses: the numbers
// of the view and of the view above it, for pairs whose view is not placed on the canvas's top.
// One pass over each dictionary's members: its own pair takes the place of its
// "component_type" among the pairs of its nested templates.
// A block's nested template left in place by the conversion (`shared`) is walked where the
// block's "compo_templete" stands; its pairs are read once and kept in `sharedPairs` for the
// other blocks sharing it.
using BaseNestedPairs = QHash<const boost::json::value *, QList<std::pair<int, int>>>;

void baseCollectNumbers(const boost::json::value &node, QList<std::pair<int, int>> &out,
                        const TempleteSharedNested &shared, BaseNestedPairs &sharedPairs)
{
    if (const auto *array = node.if_array()) {
        for (const boost::json::value &e : *array)
            baseCollectNumbers(e, out, shared, sharedPairs);
        return;
    }
    const auto *object = node.if_object();
    if (!object)
        return;
    qsizetype at = -1;
    const boost::json::value *tagValue = nullptr;
    const boost::json::value *depenValue = nullptr;
    for (const auto &member : *object) {
        const std::string_view key = member.key();
        if (key == "component_type") {
            at = out.size();
            continue;
        }
        if (key == "tag")
            tagValue = &member.value();
        else if (key == "depen_totag")
            depenValue = &member.value();
        if (!member.value().is_structured())
            continue;
        if (key == "compo_templete" && !shared.isEmpty()) {
            const auto nested = shared.constFind(&node);
            if (nested != shared.constEnd() && nested.value().raw()) {
                const boost::json::value *inside = nested.value().raw();
                auto kept = sharedPairs.constFind(inside);
                if (kept == sharedPairs.constEnd()) {
                    QList<std::pair<int, int>> pairs;
                    baseCollectNumbers(*inside, pairs, shared, sharedPairs);
                    kept = sharedPairs.insert(inside, pairs);
                }
                out.append(kept.value());
                continue;
            }
        }
        baseCollectNumbers(member.value(), out, shared, sharedPairs);
    }
    if (at < 0 || !tagValue || !depenValue)
        return;
    int tag = 0;
    int depen = 0;
    if (!baseLocalNumber(*tagValue, false, tag) || !baseLocalNumber(*depenValue, true, depen))
        return;
    out.insert(at, {tag, depen});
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
    // Planned components belong to the template and data being replaced.
    waiting_.clear();
    waitingByNumber_.clear();
    updateWaitingBottoms();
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
    for (NumberedPair &p : pairs_)
        p.view = p.above = nullptr;
    canvases_.clear();
    waiting_.clear();
    waitingByNumber_.clear();
    madeByOrder_.clear();
    componentOrder_ = 0;
    reversedCanvas_.clear();
    building_ = true;
    layoutElements();
    building_ = false;
    missing_.clear();
    updateWaitingBottoms();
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
    TempleteSharedNested shared;
    if (dataDriven_) {
        formal = TempleteEngine::assembleFormalTempleteDicForData(templeteData_, templeteString_, shared);
        if (formal.isNil())
            return;
    }
    sharedNested_ = std::move(shared);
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

void CMSBaseView::makeWaitingNumber(int tag)
{
    if (waitingByNumber_.isEmpty())
        return;
    const auto waiting = waitingByNumber_.constFind(tag);
    if (waiting != waitingByNumber_.constEnd())
        makeWaiting(waiting.value());
}

UIView *CMSBaseView::viewForNumber(int tag)
{
    makeWaitingNumber(tag);
    return madeViewForNumber(tag);
}

UIView *CMSBaseView::viewWithTag(int tag)
{
    makeWaitingNumber(tag);
    return UIView::viewWithTag(tag);
}

UIView *CMSBaseView::madeViewForNumber(int tag)
{
    UIView *known = numbered_.value(tag);
    if (known && known->tag() == tag && (known == this || known->isDescendantOfView(this)))
        return known;
    // While the page is built only its own placements add numbers: a number not found stays
    // missing until a component carrying it is placed.
    if (building_ && missing_.contains(tag))
        return nullptr;
    UIView *found = UIView::viewWithTag(tag);
    if (found)
        numbered_.insert(tag, found);
    else if (building_)
        missing_.insert(tag);
    return found;
}

bool CMSBaseView::addComponentToParent(UIView *root, UIView *view, const PXJson &compoDic, const PXJson &data,
                                       const std::function<UIView *(int)> &find, bool fixCanvasNow)
{
    const QString addTo = TempleteEngine::getUseableValueInCompoDic(compoDic, "add_totag", data);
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
    if (auto *canvas = qobject_cast<CMSScrollView *>(parent)) {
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
    const int order = componentOrder_++;
    if (building_ && planComponent(compoDic, order))
        return;
    UIView *view = ComponentCreator::cmsElementCreatedWithCompoDic(compoDic, templeteData_, this, this);
    if (!view)
        return;
    if (auto *countdown = qobject_cast<CMSTimerLabel *>(view))
        countdown->setServerTimestamp(serverTimestamp_);
    giveSharedNested(view, compoDic);
    // While the page is built its canvases take their height once, at the end of the build:
    // nothing reads it before, and the last computation is the one that stays.
    if (!addComponentToParent(this, view, compoDic, templeteData_, [this](int tag) { return viewForNumber(tag); },
                              !building_))
        return;
    if (building_ && CMSScrollView::canvasScrolling(view)) {
        if (madeByOrder_.size() <= std::size_t(order))
            madeByOrder_.resize(std::size_t(order) + 1);
        madeByOrder_[std::size_t(order)] = view;
    }
    // A component planned earlier with the same number is made first, as it would have been.
    makeWaitingNumber(view->tag());
    // A number looked for before and not found: this view is now the only one carrying it.
    if (missing_.remove(view->tag()))
        numbered_.insert(view->tag(), view);
    dirtyNumbers_.append(view->tag());
    if (auto *canvas = qobject_cast<CMSScrollView *>(view))
        canvases_.append(canvas);
    const QString depen = TempleteEngine::getUseableValueInCompoDic(compoDic, "depen_totag", templeteData_);
    if (!depen.isNull() && depen != kBaseCanvasNumber) {
        if (const NumberSpot above = spotForNumber(pxIntValue(depen)))
            NumberSpot{view, nullptr}.placeBelow(above);
    }
    callTargetFixDependence();
}

QRectF CMSBaseView::NumberSpot::frame() const
{
    return view ? view->frame() : waiting->frame;
}

bool CMSBaseView::NumberSpot::placeBelow(const NumberSpot &above)
{
    QRectF f = frame();
    const QRectF a = above.frame();
    const double y = a.y() + a.height();
    if (f.y() == y)
        return false;
    f.moveTop(y);
    if (view)
        view->setFrame(f);
    else
        waiting->frame = ComponentCreator::frameAsViewKeepsIt(f);
    return true;
}

CMSBaseView::NumberSpot CMSBaseView::spotForNumber(int tag)
{
    if (!waitingByNumber_.isEmpty()) {
        const auto waiting = waitingByNumber_.constFind(tag);
        if (waiting != waitingByNumber_.constEnd())
            return {nullptr, &waiting_.at(waiting.value())};
    }
    return {madeViewForNumber(tag), nullptr};
}

bool CMSBaseView::planComponent(const PXJson &compoDic, int order)
{
    const std::optional<QRectF> planned = ComponentCreator::plannedFrameOfCompoDic(compoDic, templeteData_);
    if (!planned)
        return false;
    const QString addTo = TempleteEngine::getUseableValueInCompoDic(compoDic, "add_totag", templeteData_);
    if (addTo.isNull())
        return false;
    auto *canvas = qobject_cast<CMSScrollView *>(madeViewForNumber(pxIntValue(addTo)));
    if (!canvas)
        return false;
    // A number already given keeps its views made in template order.
    const QString number = TempleteEngine::getUseableValueInCompoDic(compoDic, "tag", templeteData_);
    const int tag = number.isEmpty() ? 0 : pxIntValue(number);
    if (tag != 0 && (numbered_.contains(tag) || waitingByNumber_.contains(tag)))
        return false;
    WaitingComponent waiting{compoDic, *planned, tag, canvas};
    const QString depen = TempleteEngine::getUseableValueInCompoDic(compoDic, "depen_totag", templeteData_);
    if (!depen.isNull() && depen != kBaseCanvasNumber) {
        if (const NumberSpot above = spotForNumber(pxIntValue(depen)))
            NumberSpot{nullptr, &waiting}.placeBelow(above);
    }
    if (canvas->isNearShown(waiting.frame))
        return false;
    waiting_.emplace(order, std::move(waiting));
    if (tag != 0) {
        waitingByNumber_.insert(tag, order);
        missing_.remove(tag);
    }
    if (!watchedCanvases_.contains(canvas)) {
        watchedCanvases_.removeAll(nullptr);
        watchedCanvases_.append(canvas);
        connect(canvas, &CMSScrollView::shownAreaChanged, this, [this] { makeNearWaiting(); });
    }
    dirtyNumbers_.append(tag);
    callTargetFixDependence();
    return true;
}

UIView *CMSBaseView::makeWaiting(int order)
{
    const auto it = waiting_.find(order);
    if (it == waiting_.end())
        return nullptr;
    WaitingComponent waiting = std::move(it->second);
    waiting_.erase(it);
    if (waiting.tag != 0)
        waitingByNumber_.remove(waiting.tag);
    if (!waiting.canvas)
        return nullptr;
    UIView *view = ComponentCreator::cmsElementCreatedWithCompoDic(waiting.compoDic, templeteData_, this, this);
    if (!view)
        return nullptr;
    giveSharedNested(view, waiting.compoDic);
    view->setFrame(waiting.frame);
    insertInCanvas(waiting.canvas, view, order);
    // A block made late builds its insides, or waits for its canvas, as its first display would
    // have it: a jump shows no block without its insides.
    if (auto *block = qobject_cast<CMSSubView *>(view))
        block->buildNowOrWhenNear();
    return view;
}

void CMSBaseView::insertInCanvas(CMSScrollView *canvas, UIView *view, int order)
{
    UIScrollView *scroll = canvas->scrollView();
    const auto madeAt = [&](std::size_t i) -> UIView * {
        UIView *v = i < madeByOrder_.size() ? madeByOrder_[i].data() : nullptr;
        return v && v->superview() == scroll ? v : nullptr;
    };
    UIView *earlier = nullptr;
    for (std::size_t i = std::min(std::size_t(order), madeByOrder_.size()); i-- > 0 && !earlier;)
        earlier = madeAt(i);
    UIView *later = nullptr;
    for (std::size_t i = std::size_t(order) + 1; i < madeByOrder_.size() && !later; ++i)
        later = madeAt(i);
    // The build appends components in template order; a reversed canvas shows the first in front.
    const bool reversed = reversedCanvas_ == canvas;
    if (earlier)
        reversed ? scroll->insertSubviewBelow(view, earlier) : scroll->insertSubviewAbove(view, earlier);
    else if (later)
        reversed ? scroll->insertSubviewAbove(view, later) : scroll->insertSubviewBelow(view, later);
    else
        scroll->addSubview(view);
    if (madeByOrder_.size() <= std::size_t(order))
        madeByOrder_.resize(std::size_t(order) + 1);
    madeByOrder_[std::size_t(order)] = view;
}

void CMSBaseView::makeNearWaiting()
{
    if (waiting_.empty() || building_)
        return;
    QVarLengthArray<int, 16> due;
    for (const auto &[order, waiting] : waiting_)
        if (waiting.canvas && waiting.canvas->isNearShown(waiting.frame))
            due.append(order);
    for (int order : due)
        makeWaiting(order);
}

void CMSBaseView::updateWaitingBottoms()
{
    QHash<CMSScrollView *, double> bottoms;
    for (const QPointer<CMSScrollView> &canvas : std::as_const(watchedCanvases_))
        if (canvas)
            bottoms.insert(canvas, 0);
    for (const auto &[order, waiting] : waiting_)
        if (waiting.canvas)
            bottoms[waiting.canvas] = std::max(bottoms.value(waiting.canvas), waiting.frame.bottom());
    for (auto it = bottoms.constBegin(); it != bottoms.constEnd(); ++it)
        it.key()->setWaitingBottom(it.value());
}

void CMSBaseView::giveSharedNested(UIView *view, const PXJson &compoDic) const
{
    if (sharedNested_.isEmpty())
        return;
    const auto nested = sharedNested_.constFind(compoDic.raw());
    if (nested == sharedNested_.constEnd())
        return;
    if (auto *block = qobject_cast<CMSSubView *>(view))
        block->setTempleteDic(nested.value());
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
        QList<std::pair<int, int>> numbers;
        if (const boost::json::value *templete = engine_->templeteDic().raw()) {
            BaseNestedPairs sharedPairs;
            baseCollectNumbers(*templete, numbers, sharedNested_, sharedPairs);
        }
        for (const auto &[tag, depen] : std::as_const(numbers)) {
            pairs_.append({tag, depen, nullptr, nullptr});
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
    // Applies a pair; true when its view moved.
    // Waiting components take part by their planned frames (their spots are not kept).
    auto apply = [&](NumberedPair &p) {
        NumberSpot view{p.view, nullptr};
        NumberSpot above{p.above, nullptr};
        if (!building_ || !p.view || !p.above) {
            view = spotForNumber(p.tag);
            above = view ? spotForNumber(p.depen) : NumberSpot{};
            p.view = view.view;
            p.above = above.view;
        }
        if (!view || !above || !view.placeBelow(above))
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
        // Pair indexes still to apply, kept sorted from the last to the first (the next one
        // is taken from the end).
        QVarLengthArray<int, 16> work;
        auto enqueue = [&](int number, int after) {
            const auto named = pairsByNumber_.constFind(number);
            if (named == pairsByNumber_.constEnd())
                return;
            for (int i : named.value()) {
                if (i <= after)
                    continue;
                auto at = std::lower_bound(work.begin(), work.end(), i, std::greater<int>());
                if (at == work.end() || *at != i)
                    work.insert(at, i);
            }
        };
        for (int number : dirtyNumbers_)
            enqueue(number, -1);
        while (!work.isEmpty()) {
            const int i = work.back();
            work.removeLast();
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
    updateWaitingBottoms();
    for (UIView *canvas : TempleteEngine::findAllSpecifyViewByClass<CMSScrollView>(this))
        static_cast<CMSScrollView *>(canvas)->fixContentSize();
    // The chain may have moved waiting components near what their canvas shows.
    makeNearWaiting();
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
    reversedCanvas_ = canvas;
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
    // A web component's refresh button turns with its own page's load, which goes on.
    for (UIView *v : TempleteEngine::findAllSpecifyViewByClass<CMSActivityButton>(this))
        if (!qobject_cast<CMSTWebToolBarView *>(v->superview()))
            static_cast<CMSActivityButton *>(v)->stopAnimating();
}

void CMSBaseView::refreshSeverTimestamp(double timestamp)
{
    serverTimestamp_ = timestamp;
    for (UIView *v : TempleteEngine::findAllSpecifyViewByClass<CMSTimerLabel>(this))
        static_cast<CMSTimerLabel *>(v)->refreshSeverTimestamp(timestamp);
}
