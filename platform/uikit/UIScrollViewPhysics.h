#pragma once

// One axis of a scroll view's motion, kept free of any view so that it can be stepped and
// checked in isolation.
//
// The model, per axis (positions are content offsets in points, velocities in points/second):
// - Dragging: the finger moves an unconstrained position `u`; the visible offset is `u` inside
//   [min, max] and, past an edge, the edge plus HALF the distance beyond it (rubber band).
//   Without bounce the offset is clamped instead.
// - Deceleration: after release the velocity decays exponentially, multiplied by
//   `rate ^ (milliseconds elapsed)` (rate 0.998 "normal", 0.99 "fast"), and moves the offset.
//   Motion stops below 10 points/second.
// - Past an edge (overshoot while decelerating, or released while pulled out) the remaining
//   velocity is damped hard (factor e^(-20 t)) and the offset springs back towards the edge
//   with an exponential approach (time constant 1/12 s), snapping when within half a point.
// - Settling (paging, or an explicit target) uses the same exponential approach towards the
//   target.
// - Animated moves (setContentOffset animated) run an ease-out from start to target, 0.3 s
//   unless the view gives another duration.
class UIScrollViewAxis
{
public:
    enum class Mode { Idle, Dragging, Decelerating, Settling, Animating };

    double minimum = 0;   // lowest offset
    double maximum = 0;   // highest offset (>= minimum)
    double position = 0;  // current offset
    double velocity = 0;  // points per second
    bool bounces = true;
    double decelerationRate = 0.998;
    Mode mode = Mode::Idle;

    void setRange(double lo, double hi);
    double clamp(double v) const;
    bool isOutOfRange() const { return position < minimum - 1e-9 || position > maximum + 1e-9; }

    // Dragging.
    void beginDrag();
    void dragTo(double unconstrained);  // position the finger would give, without resistance
    double unconstrainedPosition() const { return m_unconstrained; }

    // Release: start decelerating with `v` (may be 0). Returns true when any motion follows.
    bool release(double v);
    // Release and settle on `target` instead (paging).
    void settleTo(double target);
    // Fixed-duration ease-out move.
    void animateTo(double target, double duration = 0.3);
    void stop();

    // Advances by dt seconds; returns true while still moving.
    bool step(double dt);
    bool isMoving() const { return mode == Mode::Decelerating || mode == Mode::Settling || mode == Mode::Animating; }
    // True while the motion springs back from past an edge: a pull let go there, or a flick that
    // ran past it. A change of range does not cut such a motion short: it springs to the new edge.
    bool isSpringingBack() const { return mode == Mode::Decelerating && m_springing; }

private:
    double rubber(double u) const;
    double unrubber(double p) const;

    bool m_springing = false;
    double m_unconstrained = 0;
    double m_target = 0;
    double m_animFrom = 0;
    double m_animElapsed = 0;
    double m_animDuration = 0;
};
