#pragma once

#include "platform/uikit/UIActivityIndicatorView.h"

#include <QPointer>
#include <QRectF>

// The spinner a template picture or button shows while it waits for its picture. Most of them
// never wait, and a page makes hundreds, so the spinner view is made on its first use: below the
// owner's other subviews, hidden, `side` points square and centred in the frame the owner was
// made with (the factory scales the owner afterwards; the spinner keeps that first place, as
// one made with the owner would). Held by its owner view; main thread.
class CMSWaitSpinner
{
public:
    CMSWaitSpinner(UIActivityIndicatorViewStyle style, double side, const QSizeF &ownerSize)
        : style_(style), frame_((ownerSize.width() - side) / 2, (ownerSize.height() - side) / 2, side, side)
    {
    }

    // The spinner, made in `owner` on the first ask.
    UIActivityIndicatorView *view(UIView *owner)
    {
        if (!view_) {
            auto *spinner = new UIActivityIndicatorView(style_);
            spinner->setHidesWhenStopped(true);
            spinner->setFrame(frame_);
            owner->insertSubview(spinner, 0);
            view_ = spinner;
        }
        return view_;
    }
    // The spinner when it was made, else null.
    UIActivityIndicatorView *made() const { return view_; }

    void setCenter(const QPointF &center)
    {
        frame_.moveCenter(center);
        if (view_)
            view_->setCenter(center);
    }

private:
    UIActivityIndicatorViewStyle style_;
    QRectF frame_;
    QPointer<UIActivityIndicatorView> view_;
};
