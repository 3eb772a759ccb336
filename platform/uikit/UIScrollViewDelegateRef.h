#pragma once

#include <QObject>
#include <QPointer>

// A delegate held without ownership. When the delegate is also a QObject, the reference
// empties itself once that object is destroyed, so a late callback reaches nobody.
template <typename T>
class UIDelegateRef
{
public:
    void set(T *d) { set(d, dynamic_cast<QObject *>(d)); }
    // For a caller that already knows the delegate's QObject (`guard`; null: it has none), as a
    // factory handing one delegate to every view it makes does: no cast per view.
    void set(T *d, QObject *guard)
    {
        ptr_ = d;
        guard_ = guard;
        guarded_ = guard != nullptr;
    }
    // The QObject the reference empties with (null: none).
    QObject *guard() const { return guard_; }
    T *get() const
    {
        if (guarded_ && !guard_)
            return nullptr;
        return ptr_;
    }
    explicit operator bool() const { return get() != nullptr; }
    T *operator->() const { return get(); }

private:
    T *ptr_ = nullptr;
    QPointer<QObject> guard_;
    bool guarded_ = false;
};
