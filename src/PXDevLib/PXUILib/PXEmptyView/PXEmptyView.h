#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

#include <functional>

class UIImageView;

// The empty-state overlay of a list: a picture, a message and up to two buttons. One per parent
// view, found by class; it covers the parent, follows its size and takes every touch on it
// (only its buttons react).
class PXEmptyView : public UIView
{
    Q_OBJECT
public:
    static constexpr int kContentTag = 100080;
    static constexpr int kPictureTag = 100081;
    static constexpr int kMessageTag = 100082;
    static constexpr int kLeftButtonTag = 100083;
    static constexpr int kRightButtonTag = 100084;
    // A button's action; it runs only while the target lives.
    using Action = std::function<void()>;

    PXEmptyView(const QRectF &frame, const UIImage &image, const QString &message, QObject *target,
                const QString &leftTitle, Action leftAction, const QString &rightTitle, Action rightAction);

    static void showFromView(UIView *view, const UIImage &image, const QString &message, QObject *target,
                             const QString &leftTitle, Action leftAction, const QString &rightTitle, Action rightAction);
    static void showFromView(UIView *view, const UIImage &image, const QString &message, QObject *target,
                             const QString &title, Action action);
    static void showFromView(UIView *view, const UIImage &image, const QString &message);
    static void closeFromView(UIView *view);
    static PXEmptyView *emptyViewOf(UIView *view);

    void fixElementsPositions();
    static UIImage imageWithColor(const QColor &color, const QSizeF &size);
    float msgHeight() const { return msgHeight_; }

    void drawRect(const QRectF &rect) override;
    void layoutSubviews() override;
    void touchesBegan(const UITouchSet &, UIEvent *) override {}
    void touchesMoved(const UITouchSet &, UIEvent *) override {}
    void touchesEnded(const UITouchSet &, UIEvent *) override {}
    void touchesCancelled(const UITouchSet &, UIEvent *) override {}

private:
    float frameY_ = 0;
    float msgHeight_ = 0;
};

// A full-size picture over everything that fades away when tapped once with one finger.
class MaskView : public UIView
{
    Q_OBJECT
public:
    explicit MaskView(const QRectF &frame = QRectF());
    void setMaskImage(const UIImage &image);
    UIImage maskImage() const { return maskImage_; }
    void tapActionAtPoint(const QPointF &point);

    void touchesBegan(const UITouchSet &, UIEvent *) override {}
    void touchesMoved(const UITouchSet &, UIEvent *) override {}
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void touchesCancelled(const UITouchSet &, UIEvent *) override {}

private:
    UIImageView *maskImgView_ = nullptr;
    UIImage maskImage_;
    bool dismissing_ = false;
};
