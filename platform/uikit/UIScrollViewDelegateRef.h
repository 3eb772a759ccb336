#pragma once

#include <QObject>
#include <QPointer>

// A delegate held without ownership. When the delegate is also a QObject, the reference
// empties itself once that object is destroyed, so a late callback reaches nobody.
template <typename T>
class UIDelegateRef
{
public:
    void set(T *d)
    {
        ptr_ = d;
        guard_ = dynamic_cast<QObject *>(d);
        guarded_ = guard_ != nullptr;
    }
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
