#pragma once

#include <mutex>
#include <utility>

// One value that several threads read and write, each access under the value's own lock.
// It replaces the hand-written "lock, copy, unlock" getter and setter pairs of the shared
// state that the request engine's parsing pool reads (the message centre's counters, a
// service's recorded envelope texts, the signed-in user's fields).
//
// get() hands out a copy, so no reference escapes the lock; update() runs a read-modify-write
// as one step, for counters and other values whose new state depends on the old one.
// Usable from any thread; not copyable (the lock belongs to the owner's field).
template <class T>
class PXLockedValue
{
public:
    PXLockedValue() = default;
    explicit PXLockedValue(T initial) : m_value(std::move(initial)) {}
    PXLockedValue(const PXLockedValue &) = delete;
    PXLockedValue &operator=(const PXLockedValue &) = delete;

    T get() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_value;
    }

    void set(T value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_value = std::move(value);
    }

    // Runs fn(T&) under the lock and returns what it returns.
    template <class Fn>
    decltype(auto) update(Fn &&fn)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::forward<Fn>(fn)(m_value);
    }

    // Swaps in `value` and gives back what was there.
    T exchange(T value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::swap(m_value, value);
        return value;
    }

private:
    mutable std::mutex m_mutex;
    T m_value{};
};
