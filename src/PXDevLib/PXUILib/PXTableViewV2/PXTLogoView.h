#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

class UIImageView;

// A picture above the first row (position 0) or below the last one (position 1) of a list,
// kept in the middle of the gap the user uncovers by pulling past that edge.
class PXTLogoView : public UIView
{
    Q_OBJECT
public:
    PXTLogoView(const QRectF &frame, int position);

    void setLogo(const UIImage &logo);
    UIImage logo() const { return logo_; }
    int position() const { return position_; }
    UIImageView *logoView() const { return logoView_; }
    void adjustLogoViewPositon(float d);
    void setShowHeight(float d) { adjustLogoViewPositon(d); }

private:
    UIImageView *logoView_ = nullptr;
    int position_ = 0;
    UIImage logo_;
};
