#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "Classes/Home/MIXTemplete/MIXFilling.h"
#include "platform/uikit/UIView.h"

class UIScrollView;

// The MIX engine's sideways row: one view per item of its "data_source", made from its
// "compo_templete", in a scroll view that never wraps. Made by UIBuilder; main thread.
class MIXHorizTitlesView : public UIView, public CMSTargetHolder, public MIXFilling
{
    Q_OBJECT
public:
    MIXHorizTitlesView();
    void fillingDataForUI(const PXJson &compoDic, const PXJson &data) override;
    UIScrollView *scrollView() const { return scrollView_; }
    float usableX() const { return usableX_; }

private:
    UIScrollView *scrollView_ = nullptr;
    float xOffset_ = 0, yOffset_ = 0, xGap_ = 0, usableX_ = 0, usableY_ = 0;
};
