#pragma once

#include "platform/uikit/UIControl.h"

#include <QMap>

// The value a control shows in `state` from values set per state: the exact state first;
// selected and highlighted together fall back to selected; disabled to disabled; then normal;
// `fallback` when none is set. Shared by every control that keeps titles, colours or pictures
// per state, so they all pick alike.
template <typename T>
T uiControlStateValue(const QMap<unsigned, T> &values, unsigned state, const T &fallback)
{
    auto it = values.find(state);
    if (it != values.end())
        return it.value();
    if ((state & UIControlStateSelected) && (state & UIControlStateHighlighted)) {
        it = values.find(UIControlStateSelected);
        if (it != values.end())
            return it.value();
    }
    if (state & UIControlStateDisabled) {
        it = values.find(UIControlStateDisabled);
        if (it != values.end())
            return it.value();
    }
    it = values.find(UIControlStateNormal);
    return it != values.end() ? it.value() : fallback;
}
