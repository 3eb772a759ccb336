#pragma once

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>

// A round selection mark: a ring, and a dot shown while state is not 0. A tap calls the target's
// action; the state is left to the target.
class PXRadioButton : public UIView
{
    Q_OBJECT
public:
    using Action = std::function<void(PXRadioButton *)>;

    explicit PXRadioButton(const QRectF &frame = QRectF());
    PXRadioButton(const QRectF &frame, int style);

    // The target guards the action (nullptr target: no action is sent).
    void addTarget(QObject *target, Action action);
    void setState(int state);
    int state() const { return state_; }
    void btnClick();
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

    QVariant tagData() const { return tagData_; }
    void setTagData(const QVariant &d) { tagData_ = d; }
    std::shared_ptr<CAShapeLayer> trackLayer() const { return trackLayer_; }
    std::shared_ptr<CAShapeLayer> progressLayer() const { return progressLayer_; }

private:
    std::shared_ptr<CAShapeLayer> trackLayer_;
    QPainterPath trackPath_;
    std::shared_ptr<CAShapeLayer> progressLayer_;
    QPainterPath progressPath_;
    QPointer<QObject> delegate_;
    Action method_;
    int state_ = 0;
    QVariant tagData_;
};
