#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QVarLengthArray>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CMSBaseView;
class CMSScrollView;
class UIWebView;

// What a template page tells its screen; every operation is optional.
class CMSBaseViewDelegate
{
public:
    virtual ~CMSBaseViewDelegate() = default;
    // A component was tapped; the link may be empty.
    virtual void cmsBaseViewDidSelect(CMSBaseView *view, const QString &linkURL) { Q_UNUSED(view); Q_UNUSED(linkURL); }
    // A web component is being sent to another address. `webPageHost` is null while the
    // page's own HTML shows, else the host of the web page the address was taken from.
    virtual void cmsBaseViewDidGotRederectURL(CMSBaseView *view, const QString &rederectURL, const QString &webPageHost)
    {
        Q_UNUSED(view);
        Q_UNUSED(rederectURL);
        Q_UNUSED(webPageHost);
    }
    virtual void cmsBaseViewDidFinishWebLoad(CMSBaseView *view, UIWebView *webView) { Q_UNUSED(view); Q_UNUSED(webView); }
};

// One dependence of a template: the view numbered `tag` sits below the view `depenTag`.
struct CMSTagDepenPair {
    QString compType;
    QString compTag;
    QString compAddTotag;
    QString compDepenTotag;
};

// The root view of a CMS template page. It turns the page's template (formal, or data-driven
// and converted against the page data) into views: the engine hands over the components in
// order, the factory makes each, and this view puts it into the view its "add_totag" names,
// places it below the view its "depen_totag" names, and re-applies the whole dependence chain
// and the canvas heights after every component (containers that grow later ask for the same).
// It is the target of every component and passes taps, redirects and finished web loads to its
// delegate (the page screen). Built on its first display and again whenever template or data
// are replaced, not at every drawing. Blocks and plain views that the build places on a canvas
// far outside what it shows are planned, not made: their frames take part in the chain and the
// canvas's height, and each is made (in its place among the canvas's views) once the canvas
// scrolls near it or grows to show near it, the chain moves it near, or its number is looked
// for. Main thread.
class CMSBaseView : public UIView, public TempleteEngineDelegate, public CMSTempleteTarget
{
    Q_OBJECT
public:
    CMSBaseView(const QRectF &frame, const QString &templete, const PXJson &data);
    ~CMSBaseView() override;

    // Replaces template and data; the page is built again at the next display.
    void refreshBaseView(const QString &templete, const PXJson &data);
    void drawRect(const QRectF &rect) override;
    // Builds the page now when it is not built yet (the next display would do it).
    void buildIfNeeded();

    void layoutElements();
    void fixLayoutRelationships();
    static QList<CMSTagDepenPair> findTagDepenPairs(const PXJson &templete);
    void templeteEngineOrderDrawComponent(const PXJson &compoDic) override;

    void callTargetTrigger(const QVariantMap &dic) override;
    void callTargetRederect(const QVariantMap &dic) override;
    void callTargetWebFinishLoad(UIWebView *webView) override;
    void callTargetFixDependence() override;
    // Ends a refresh: every canvas's doneLoading, every spinning button of the page stops (a
    // web component's tool-bar button follows its own page's load).
    void doneLoading();
    void refreshSeverTimestamp(double timestamp);

    const QString &templeteString() const { return templeteString_; }
    void setTempleteString(const QString &t) { refreshBaseView(t, templeteData_); }
    const PXJson &templeteData() const { return templeteData_; }
    void setTempleteData(const PXJson &d) { refreshBaseView(templeteString_, d); }
    double serverTimestamp() const { return serverTimestamp_; }
    void setServerTimestamp(double t) { serverTimestamp_ = t; }
    TempleteEngine *templeteEngine() const { return engine_.get(); }
    CMSBaseViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(CMSBaseViewDelegate *d) { delegate_.set(d); }
    bool isBuilt() const { return built_; }
    // The page's view numbered `tag` (UIView::viewWithTag), a planned component of that number
    // made first: a search through the page meets every component the build placed.
    UIView *viewWithTag(int tag);
    // How many components the build planned and has not made yet.
    int waitingCount() const { return int(waiting_.size()); }

    // Puts a made component into the view its "add_totag" names (a canvas takes it into its
    // scroll view), or into `root` without one; a component whose parent is not found is
    // deleted. `find` looks a view number up (root->viewWithTag by default).
    static bool addComponentToParent(UIView *root, UIView *view, const PXJson &compoDic, const PXJson &data,
                                     const std::function<UIView *(int)> &find = {}, bool fixCanvasNow = true);

private:
    // A component planned on a canvas and not made yet (see the class comment).
    struct WaitingComponent {
        PXJson compoDic;
        QRectF frame;
        int tag;
        QPointer<CMSScrollView> canvas;
    };
    // What holds the frame of a number: its view, or its waiting component.
    struct NumberSpot {
        UIView *view = nullptr;
        WaitingComponent *waiting = nullptr;
        explicit operator bool() const { return view || waiting; }
        QRectF frame() const;
        // Moves it right below `above`; true when it moved.
        bool placeBelow(const NumberSpot &above);
    };

    // The first view numbered `tag` in this page, remembered once found; a waiting component
    // of that number is made first.
    UIView *viewForNumber(int tag);
    // The same without making anything.
    UIView *madeViewForNumber(int tag);
    NumberSpot spotForNumber(int tag);
    // Plans the component (template order `order`) instead of making it when it goes on a
    // canvas far outside what it shows; false when it is to be made now.
    bool planComponent(const PXJson &compoDic, int order);
    // Makes the waiting component of `order` and puts it in its place; its view or null.
    UIView *makeWaiting(int order);
    // Makes the waiting component numbered `tag`, if any.
    void makeWaitingNumber(int tag);
    // Makes the waiting components near what their canvas shows (after a scroll, a growth of
    // the shown area, or a move by the chain).
    void makeNearWaiting();
    // Gives each canvas the lowest bottom of its waiting components.
    void updateWaitingBottoms();
    // Puts a component made late into its canvas among the components made before it, in the
    // front-to-back order the whole build would have given.
    void insertInCanvas(CMSScrollView *canvas, UIView *view, int order);
    // Hands a block made from a converted component the nested template it shares.
    void giveSharedNested(UIView *view, const PXJson &compoDic) const;
    void rebuild();

    // One dependence by numbers. The views found for it are kept only while the page is built
    // (nothing leaves the page then); outside the build they are looked up at every use.
    struct NumberedPair {
        int tag;
        int depen;
        UIView *view;
        UIView *above;
    };

    QString templeteString_;
    PXJson templeteData_;
    double serverTimestamp_ = 0;
    std::unique_ptr<TempleteEngine> engine_;
    UIDelegateRef<CMSBaseViewDelegate> delegate_;
    bool built_ = false;
    bool dataDriven_ = false;
    // The nested templates the converted template in use leaves in the page template.
    TempleteSharedNested sharedNested_;
    // The dependences of the template in use, read once per template.
    bool pairsRead_ = false;
    quint64 pairsGeneration_ = 0;
    QList<NumberedPair> pairs_;
    // The pairs naming each number (as the view or as the one above), by index in pairs_.
    QHash<int, QVarLengthArray<int, 2>> pairsByNumber_;
    QHash<int, QPointer<UIView>> numbered_;
    // Numbers looked for and not found during the build (see viewForNumber).
    QSet<int> missing_;
    bool building_ = false;
    // Numbers placed or moved since the pairs naming them were last applied (during the build).
    QVarLengthArray<int, 8> dirtyNumbers_;
    // The canvases placed so far in this build (their height is computed at its end).
    QList<QPointer<CMSScrollView>> canvases_;
    bool pairsResolvedOnce_ = false;
    // Planned components by template order, and their orders by number.
    std::map<int, WaitingComponent> waiting_;
    QHash<int, int> waitingByNumber_;
    // The components the build put on canvases, by template order (for late ones' places).
    std::vector<QPointer<UIView>> madeByOrder_;
    int componentOrder_ = 0;
    // The canvas whose views the build reversed (see fixLayoutRelationships).
    QPointer<CMSScrollView> reversedCanvas_;
    // Canvases whose scrolling or growth makes waiting components.
    QList<QPointer<CMSScrollView>> watchedCanvases_;
};
