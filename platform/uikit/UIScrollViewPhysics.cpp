#include "platform/uikit/UIScrollViewPhysics.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kStopVelocity = 10.0;     // points per second
constexpr double kSnapDistance = 0.5;      // points
constexpr double kSpringRate = 12.0;       // 1/s, exponential approach to an edge or target
constexpr double kOvershootDamping = 20.0; // 1/s, velocity decay past an edge
} // namespace

void UIScrollViewAxis::setRange(double lo, double hi)
{
    minimum = lo;
    maximum = std::max(lo, hi);
}

double UIScrollViewAxis::clamp(double v) const
{
    return std::clamp(v, minimum, maximum);
}

double UIScrollViewAxis::rubber(double u) const
{
    if (!bounces)
        return clamp(u);
    if (u < minimum)
        return minimum - (minimum - u) / 2.0;
    if (u > maximum)
        return maximum + (u - maximum) / 2.0;
    return u;
}

double UIScrollViewAxis::unrubber(double p) const
{
    if (p < minimum)
        return minimum - (minimum - p) * 2.0;
    if (p > maximum)
        return maximum + (p - maximum) * 2.0;
    return p;
}

void UIScrollViewAxis::beginDrag()
{
    m_springing = false;
    mode = Mode::Dragging;
    velocity = 0;
    m_unconstrained = unrubber(position);
}

void UIScrollViewAxis::dragTo(double unconstrained)
{
    m_unconstrained = unconstrained;
    position = rubber(unconstrained);
}

bool UIScrollViewAxis::release(double v)
{
    m_springing = isOutOfRange();
    velocity = v;
    if (!bounces && ((position <= minimum && v < 0) || (position >= maximum && v > 0)))
        velocity = 0;
    if (std::abs(velocity) < kStopVelocity && !isOutOfRange()) {
        velocity = 0;
        mode = Mode::Idle;
        return false;
    }
    mode = Mode::Decelerating;
    return true;
}

void UIScrollViewAxis::settleTo(double target)
{
    m_target = target;
    velocity = 0;
    m_springing = false;
    if (std::abs(position - target) <= kSnapDistance) {
        position = target;
        mode = Mode::Idle;
        return;
    }
    mode = Mode::Settling;
}

void UIScrollViewAxis::animateTo(double target, double duration)
{
    m_target = target;
    m_animFrom = position;
    m_animElapsed = 0;
    m_animDuration = std::max(duration, 1e-6);
    velocity = 0;
    m_springing = false;
    mode = Mode::Animating;
}

void UIScrollViewAxis::stop()
{
    m_springing = false;
    velocity = 0;
    mode = Mode::Idle;
}

bool UIScrollViewAxis::step(double dt)
{
    switch (mode) {
    case Mode::Idle:
    case Mode::Dragging:
        return false;
    case Mode::Animating: {
        m_animElapsed += dt;
        const double t = std::min(1.0, m_animElapsed / m_animDuration);
        const double eased = 1.0 - (1.0 - t) * (1.0 - t); // ease-out
        position = m_animFrom + (m_target - m_animFrom) * eased;
        if (t >= 1.0) {
            position = m_target;
            mode = Mode::Idle;
            return false;
        }
        return true;
    }
    case Mode::Settling: {
        position = m_target + (position - m_target) * std::exp(-kSpringRate * dt);
        if (std::abs(position - m_target) <= kSnapDistance) {
            position = m_target;
            mode = Mode::Idle;
            return false;
        }
        return true;
    }
    case Mode::Decelerating:
        break;
    }

    if (isOutOfRange()) {
        // Past an edge: damp what is left of the velocity and spring back.
        m_springing = true;
        const double edge = clamp(position);
        velocity *= std::exp(-kOvershootDamping * dt);
        position += velocity * dt;
        position = edge + (position - edge) * std::exp(-kSpringRate * dt);
        if (std::abs(position - edge) <= kSnapDistance && std::abs(velocity) < kStopVelocity * 10) {
            position = edge;
            velocity = 0;
            mode = Mode::Idle;
            return false;
        }
        return true;
    }

    velocity *= std::pow(decelerationRate, dt * 1000.0);
    position += velocity * dt;
    if (!bounces && (position < minimum || position > maximum)) {
        position = clamp(position);
        velocity = 0;
    }
    if (std::abs(velocity) < kStopVelocity && !isOutOfRange()) {
        velocity = 0;
        mode = Mode::Idle;
        return false;
    }
    return true;
}
