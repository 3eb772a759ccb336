/*
 * Declares the spinner view. The style fixes its size and default colour. setColor overrides the
 * colour only until the next style change. startAnimating and stopAnimating toggle animating_,
 * which, together with hidesWhenStopped_, decides whether the view is hidden.
 */
#pragma once

#include "platform/uikit/UIView.h"

#include <QTimer>

enum class UIActivityIndicatorViewStyle { WhiteLarge, White, Gray };

// A spinner of twelve spokes that turns while animating; hidden when stopped (by default).
class UIActivityIndicatorView : public UIView
{
    Q_OBJECT
public:
    explicit UIActivityIndicatorView(UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyle::White);
    UIActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle s);
    QColor color() const { return color_; }
    // Repaints at once; a later setActivityIndicatorViewStyle replaces this colour with the
    // style's own.
    void setColor(const QColor &c) { color_ = c; update(); }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool h);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // Index of the brightest spoke, from 0 to 11.
    int step() const { return step_; }
    QSizeF sizeThatFits(const QSizeF &) const override;

protected:
    void paintContent(QPainter *p) override;
    void didMoveToWindow() override;

private:
    void updateTimer();
    UIActivityIndicatorViewStyle style_;
    QColor color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    int step_ = 0;
    QTimer timer_;
};
