#include "Classes/Home/PXComponentView/PXComponentViewManager.h"

#include "Classes/Home/PXComponentView/PXComponent155View.h"
#include "Classes/Home/PXComponentView/PXComponent157View.h"
#include "Classes/Home/PXComponentView/PXComponent158View.h"
#include "Classes/Home/PXComponentView/PXComponent159View.h"
#include "Classes/Home/PXComponentView/PXComponent160View.h"
#include "Classes/Home/PXComponentView/PXComponent161View.h"
#include "Classes/Home/PXComponentView/PXComponent169View.h"
#include "Classes/Home/PXComponentView/PXComponent189View.h"
#include "Classes/Home/PXComponentView/PXComponent98View.h"
#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <optional>

namespace {

template <class Floor>
PXComponentViewManager::Maker makerOf()
{
    return [](const PXJson &dict) -> std::unique_ptr<PXComponentView> { return std::make_unique<Floor>(dict); };
}

// The floor classes by component id. An id listed in floorIds but missing here has no class
// linked in yet and makes no floor.
const QHash<qint64, PXComponentViewManager::Maker> &builtinMakers()
{
    static const QHash<qint64, PXComponentViewManager::Maker> table = [] {
        QHash<qint64, PXComponentViewManager::Maker> t;
        t.insert(98, makerOf<PXComponent98View>());
        t.insert(155, makerOf<PXComponent155View>());
        t.insert(157, makerOf<PXComponent157View>());
        t.insert(158, makerOf<PXComponent158View>());
        t.insert(159, makerOf<PXComponent159View>());
        t.insert(160, makerOf<PXComponent160View>());
        t.insert(161, makerOf<PXComponent161View>());
        t.insert(169, makerOf<PXComponent169View>());
        t.insert(189, makerOf<PXComponent189View>());
        return t;
    }();
    return table;
}

constexpr qint64 kFloorIds[] = {98, 155, 157, 158, 159, 160, 161, 169, 189};

bool isFloorId(qint64 id)
{
    return std::find(std::begin(kFloorIds), std::end(kFloorIds), id) != std::end(kFloorIds);
}

// The views of `floor` whose first paint does work the window keeps (see floorWarmView), in the
// order the tree lists them.
QList<QPointer<UIView>> floorWarmViews(PXComponentView *floor)
{
    QList<QPointer<UIView>> views;
    std::function<void(UIView *)> collect = [&](UIView *v) {
        const auto *label = qobject_cast<UILabel *>(v);
        const auto *button = qobject_cast<UIButton *>(v);
        if ((label && !label->text().isEmpty()) || (button && !button->currentBackgroundImage().isNull()))
            views.append(v);
        for (UIView *sub : v->subviews())
            collect(sub);
    };
    collect(floor);
    return views;
}

// Draws `view` once into `scratch`, at the scale and sub-pixel place the desktop window will draw
// it, unless it lies in `shownInScene` (the window drew it already) or is not shown: a label lays
// its text out and renders its glyphs into the font's shared glyph cache, a button resamples its
// background picture to the size it is shown at (the picture keeps that copy). The frame that
// scrolls such a view in then only copies pixels: on the home page a label's first paint took
// 0.3-4 ms, most of it new glyphs of the CJK font, a tile's picture 1-5 ms. What the window shows
// does not change. False when it had nothing to draw.
bool floorWarmView(UIView *view, const QRectF &shownInScene, QImage &scratch)
{
    UIWindow *window = view->window();
    if (!window || !window->hasScreenView() || !view->isVisible() || view->sceneBoundingRect().intersects(shownInScene))
        return false;
    const QTransform device = view->deviceTransform(window->screenView()->viewportTransform());
    const QRectF box = device.mapRect(view->boundingRect());
    const QSize need(int(box.width()) + 2, int(box.height()) + 2);
    if (scratch.width() < need.width() || scratch.height() < need.height())
        scratch = QImage(need.expandedTo(scratch.size()), QImage::Format_ARGB32_Premultiplied);
    // The window's pixmaps keep the fractional part of a view's place: so does the scratch.
    QTransform place = device;
    place *= QTransform::fromTranslate(-std::floor(box.left()) + 1, -std::floor(box.top()) + 1);
    QPainter p(&scratch);
    p.setWorldTransform(place);
    QStyleOptionGraphicsItem option;
    view->paint(&p, &option, nullptr);
    return true;
}

// Builds the content of a page's floors as they near the part of the page on screen, and the
// rest one floor per turn of the event loop, so the page shows at once and is complete shortly
// after without a long pause; then draws ahead what the floors not on screen yet would draw
// first when they come (floorWarmView), one view per turn: a whole floor in one turn took up to
// 4 ms, four times a scroll frame, and the turns of an idle loop follow each other closely
// enough to warm a page in well under a second. Lives on the page's scroll view and goes with
// it; main thread.
class FloorContentLoader : public QObject
{
public:
    explicit FloorContentLoader(UIScrollView *scroll) : QObject(scroll), scroll_(scroll)
    {
        connect(scroll, &UIScrollView::contentOffsetChanged, this, [this] { loadNear(kLookAhead); });
    }

    static FloorContentLoader *of(UIScrollView *scroll)
    {
        for (QObject *child : scroll->children())
            if (auto *loader = dynamic_cast<FloorContentLoader *>(child))
                return loader;
        return new FloorContentLoader(scroll);
    }

    void setFloors(const QList<PXComponentView *> &floors)
    {
        waiting_.clear();
        unwarmed_.clear();
        warming_.clear();
        for (PXComponentView *floor : floors) {
            unwarmed_.append(floor);
            if (!floor->isContentLoaded() || floor->hasWaitingParts())
                waiting_.append(floor);
        }
        loadNear(0);
        scheduleIdleLoad();
    }

private:
    // How far beyond the visible part, in points, a scrolled page builds floors ahead.
    static constexpr qreal kLookAhead = 400;

    void loadNear(qreal margin)
    {
        if (waiting_.isEmpty() || !scroll_)
            return;
        const QRectF visible = scroll_->bounds();
        if (visible.isEmpty())
            return;
        const qreal top = visible.top() - margin, bottom = visible.bottom() + margin;
        for (qsizetype i = 0; i < waiting_.size();) {
            PXComponentView *floor = waiting_.at(i).data();
            if (!floor) {
                waiting_.removeAt(i);
                continue;
            }
            const QRectF f = floor->frame();
            if (f.bottom() >= top && f.top() <= bottom) {
                // A floor reaching out of the visible part may leave what lies outside for later.
                floor->loadContentNear(QRectF(visible.left() - f.left(), top - f.top(), visible.width(), bottom - top));
                if (!floor->hasWaitingParts()) {
                    waiting_.removeAt(i);
                    continue;
                }
            }
            ++i;
        }
    }

    void scheduleIdleLoad()
    {
        if (idleScheduled_ || (waiting_.isEmpty() && unwarmed_.isEmpty() && warming_.isEmpty()))
            return;
        idleScheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            idleScheduled_ = false;
            if (!waiting_.isEmpty())
                loadNextWaiting();
            else
                warmNextView();
            scheduleIdleLoad();
        });
    }

    void loadNextWaiting()
    {
        while (!waiting_.isEmpty()) {
            QPointer<PXComponentView> floor = waiting_.takeFirst();
            if (floor) {
                floor->loadContentIfNeeded();
                return;
            }
        }
    }

    // Draws ahead the next view of the floor being warmed that has something to draw, starting
    // the next floor when none is.
    void warmNextView()
    {
        if (!scroll_)
            return;
        while (warming_.isEmpty() && !unwarmed_.isEmpty()) {
            QPointer<PXComponentView> floor = unwarmed_.takeFirst();
            if (floor && floor->isContentLoaded() && !floor->isHidden())
                warming_ = floorWarmViews(floor);
        }
        const QRectF shown = scroll_->sceneBoundingRect();
        while (!warming_.isEmpty()) {
            const QPointer<UIView> view = warming_.takeFirst();
            if (view && floorWarmView(view, shown, warmScratch_))
                break;
        }
        if (warming_.isEmpty() && unwarmed_.isEmpty())
            warmScratch_ = QImage();
    }

    QPointer<UIScrollView> scroll_;
    QList<QPointer<PXComponentView>> waiting_;
    QList<QPointer<PXComponentView>> unwarmed_;
    // The views of the floor being warmed still to draw, and the picture they are drawn into.
    QList<QPointer<UIView>> warming_;
    QImage warmScratch_;
    bool idleScheduled_ = false;
};

QString modelNameOf(const PXJson &componentDict)
{
    return componentDict["content"]["conf"]["model_name"].stringValue();
}

} // namespace

PXComponentViewManager::PXComponentViewManager() = default;

PXComponentViewManager *PXComponentViewManager::defaultManager()
{
    static std::once_flag once;
    static PXComponentViewManager *instance = nullptr;
    std::call_once(once, [] { instance = new PXComponentViewManager; });
    return instance;
}

QList<qint64> PXComponentViewManager::floorComponentIds()
{
    return QList<qint64>(std::begin(kFloorIds), std::end(kFloorIds));
}

PXComponentViewManager::Maker PXComponentViewManager::makerFor(qint64 componentId) const
{
    if (!isFloorId(componentId))
        return {};
    auto o = overrides_.constFind(componentId);
    if (o != overrides_.constEnd())
        return *o;
    return builtinMakers().value(componentId);
}

bool PXComponentViewManager::hasFloorClass(qint64 componentId) const
{
    return bool(makerFor(componentId));
}

bool PXComponentViewManager::makesAnyFloor(const PXJson &ret) const
{
    // The same test stackFloors makes before it asks for a floor.
    const QList<PXJson> components = ret.elements();
    return std::any_of(components.begin(), components.end(), [this](const PXJson &component) {
        return component.isObject() && !component["component_id"].isNil()
               && hasFloorClass(PXComponentView::componentIdOf(component));
    });
}

bool PXComponentViewManager::setMaker(qint64 componentId, Maker maker)
{
    if (!isFloorId(componentId))
        return false;
    if (maker)
        overrides_.insert(componentId, std::move(maker));
    else
        overrides_.remove(componentId);
    return true;
}

std::unique_ptr<PXComponentView> PXComponentViewManager::componentViewWith(const PXJson &componentDict) const
{
    if (!componentDict.isObject() || componentDict["component_id"].isNil())
        return nullptr;
    return floorWith(PXComponentView::componentIdOf(componentDict), componentDict);
}

std::unique_ptr<PXComponentView> PXComponentViewManager::floorWith(qint64 componentId, const PXJson &componentDict) const
{
    if (!isFloorId(componentId))
        return nullptr;
    auto o = overrides_.constFind(componentId);
    if (o != overrides_.constEnd())
        return (*o)(componentDict);
    const QHash<qint64, Maker> &makers = builtinMakers();
    auto m = makers.constFind(componentId);
    return m != makers.constEnd() ? (*m)(componentDict) : nullptr;
}

void PXComponentViewManager::drain()
{
    componentViewArray_.removeIf([](const QPointer<UIView> &v) { return !v || !v->superview(); });
}

qreal PXComponentViewManager::gapAfterComponent(const PXJson &componentDict)
{
    return gapAfter(PXComponentView::componentIdOf(componentDict), componentDict);
}

qreal PXComponentViewManager::gapAfter(qint64 componentId, const PXJson &componentDict)
{
    // Only two ids look at the layout name: the others need not read it.
    switch (componentId) {
    case 98: {
        const QString model = modelNameOf(componentDict);
        return (model == QLatin1String("outlets") || model == QLatin1String("style23")) ? 30 : 0;
    }
    case 157:
    case 158:
    case 160:
    case 169:
    case 189:
        return 30;
    case 159:
        return modelNameOf(componentDict) == QLatin1String("style12") ? 0 : 30;
    default:
        return 0;
    }
}

QColor PXComponentViewManager::backgroundColorForComponent(const PXJson &componentDict)
{
    const QStringList parts = componentDict["page_name"].stringValue().split(QLatin1Char('|'));
    if (parts.size() >= 2)
        return PXFunction::colorFromHexString(parts.at(1));
    return QColor(Qt::white);
}

QList<PXComponentView *> PXComponentViewManager::stackFloors(UIView *contentView, const PXJson &ret) const
{
    QList<PXComponentView *> floors;
    if (!contentView)
        return floors;
    auto *scroll = qobject_cast<UIScrollView *>(contentView);
    // On a scrolling page, floors are placed at once and filled as they near the screen.
    std::optional<PXComponentView::DeferContent> defer;
    if (scroll)
        defer.emplace();
    qreal y = 0;
    qint64 n = 0;
    const QList<PXJson> components = ret.elements();
    // The page takes the colour of its last component.
    if (!components.isEmpty())
        contentView->setBackgroundColor(backgroundColorForComponent(components.last()));
    for (const PXJson &component : components) {
        // Read once: the id picks the floor class and the gap after the component.
        const qint64 id = PXComponentView::componentIdOf(component);
        std::unique_ptr<PXComponentView> floor;
        if (component.isObject() && !component["component_id"].isNil())
            floor = floorWith(id, component);
        if (floor) {
            const QRectF own = floor->frame();
            floor->setFrame(QRectF(0, y, own.width(), own.height()));
            PXComponentView *placed = floor.release();
            contentView->addSubview(placed);
            y = placed->frame().bottom();
            placed->setFloorIndex(n++);
            floors.append(placed);
        }
        y += gapAfter(id, component);
    }
    defer.reset();
    if (scroll) {
        scroll->setContentSize(QSizeF(scroll->bounds().width(), y));
        FloorContentLoader::of(scroll)->setFloors(floors);
    }
    return floors;
}
