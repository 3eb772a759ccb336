#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "PXDevLib/PXFuncLib/PXTimer/PXTimer.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QVariantList>

#include "Classes/Home/CMSTemplete/CMSButton.h"

// The headline ticker of a template page ("cms_hornview"): a horn picture and one headline
// beside it; with two or more headlines, every 3.5 seconds the shown one slides up and out while
// the next slides in from below (0.35 s), wrapping to the first. A headline with a link reports
// it when tapped. Without headlines the ticker folds to height 0. Built at its first drawing and
// rebuilt (not stacked) when drawn with new data. Made by the component factory; main thread.
class CMSHornView : public UIView, public CMSTargetHolder, public PXTimerDelegate
{
    Q_OBJECT
public:
    static constexpr double kChangeSeconds = 3.5;
    static constexpr double kSlideSeconds = 0.35;
    static constexpr double kHornWidth = 40;

    explicit CMSHornView(const QRectF &frame);
    ~CMSHornView() override;

    void drawRect(const QRectF &rect) override;
    // Headlines as {"link_word", "link_url" when non-empty} maps; dictionaries without
    // "link_word" and other items are left out.
    static QVariantList convertDatasFromSource(const PXJson &source);
    CMSButton *createButtonForIndex(int index);
    void pxTimerDidFired(PXTimer *timer) override;

    const PXJson &dataSource() const { return dataSource_; }
    void setDataSource(const PXJson &d);
    const QVariantList &hornDatas() const { return hornDatas_; }
    CMSButton *curButton() const { return curButton_; }
    CMSButton *nextButton() const { return nextButton_; }
    PXTimer *timer() const { return timer_; }

private:
    void build();

    PXJson dataSource_;
    QVariantList hornDatas_;
    QPointer<CMSButton> curButton_;
    QPointer<CMSButton> nextButton_;
    PXTimer *timer_ = nullptr;
    bool built_ = false;
};
