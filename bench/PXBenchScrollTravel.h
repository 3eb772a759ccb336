#pragma once

// Content offsets of a scroll that travels back and forth over [0, span] by a fixed step, so
// that two lists of different lengths compared in one bench do the same visible work per frame.
class PXBenchScrollTravel
{
public:
    PXBenchScrollTravel(double span, double step) : m_span(span), m_step(step) {}

    double next()
    {
        m_y += m_step;
        if (m_y > m_span || m_y < 0) {
            m_step = -m_step;
            m_y += 2 * m_step;
        }
        return m_y;
    }

private:
    double m_span;
    double m_step;
    double m_y = 0;
};
