#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIView.h"

#include <memory>

// A template component that takes the index of the tile it is drawn in.
class CMSTileIndexed
{
public:
    virtual ~CMSTileIndexed() = default;
    virtual void setTileIndex(int index) = 0;
};

// A nested template inside a page ("cms_subview", also made for "cms_navigationbar"): its own
// formal template drawn against its part of the page data, each component made by the factory
// with the page's target and placed into the view its "add_totag" names (itself when none).
// It builds on its first display and again once its template or data are replaced; a block on a
// page's canvas far outside what the canvas shows builds when the canvas scrolls near it or
// grows to show near it (as a table makes its rows), keeping its frame, number and place in the
// chain meanwhile. Made by the component factory; main thread.
class CMSSubView : public UIView, public CMSTargetHolder, public TempleteEngineDelegate, public CMSTileIndexed
{
    Q_OBJECT
public:
    CMSSubView(const QRectF &frame, const QString &templete, const PXJson &data);
    // The nested template given parsed (as the factory has it).
    CMSSubView(const QRectF &frame, const PXJson &templeteDic, const PXJson &data);
    ~CMSSubView() override;

    void drawRect(const QRectF &rect) override;
    void didMoveToSuperview() override;
    void layoutElements();
    // Builds the nested template now when it is not built yet (the canvas calls it as the block
    // comes near what it shows).
    void buildIfNeeded();
    // What the first display does: builds now when the block's canvas shows something near it
    // (or it has no canvas), else leaves it to the canvas (a page making a block late calls it).
    void buildNowOrWhenNear();
    void templeteEngineOrderDrawComponent(const PXJson &compoDic) override;

    // The nested template's JSON text (written out on first ask when it was given parsed).
    const QString &templeteString() const;
    void setTempleteString(const QString &t);
    // Replaces the nested template with one given parsed (a page hands a block the nested
    // template its component shares).
    void setTempleteDic(const PXJson &templeteDic);
    const PXJson &templeteData() const { return templeteData_; }
    void setTempleteData(const PXJson &d);
    int tileIndex() const { return tileIndex_; }
    void setTileIndex(int index) override { tileIndex_ = index; }
    TempleteEngine *templeteEngine() const { return engine_.get(); }

private:
    // Takes the built components away before a rebuild.
    void clearBuilt();
    // True when the block is left unbuilt for now: its canvas shows nothing near it and builds
    // it when it does.
    bool waitForCanvas();

    mutable QString templeteString_;
    PXJson templeteDic_;
    PXJson templeteData_;
    int tileIndex_ = 0;
    bool built_ = false;
    bool waitingForCanvas_ = false;
    std::unique_ptr<TempleteEngine> engine_;
};

// A navigation bar made from a nested template; the factory makes plain sub views for it.
class CMSNavigaionBar : public CMSSubView
{
    Q_OBJECT
public:
    using CMSSubView::CMSSubView;
};
