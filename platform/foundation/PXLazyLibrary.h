#pragma once

// A system library the program opens on its first use instead of at start. Every library the
// program links is loaded and relocated before main() runs, that is before the window's first
// frame; one that only a rare reader needs (the book look-up's XML reader, the AES cipher) is
// therefore not linked but opened here, when that reader first runs.
//
// Users resolve their functions once, into a table held in a function-local static (whose
// initialisation C++ makes thread-safe), with PX_LAZY_FUNCTION so the pointer keeps the type of
// the function's own declaration. The library stays open for the process's life. Any thread.

#include <dlfcn.h>

class PXLazyLibrary
{
public:
    // `soname`: the library's run-time name, e.g. "libxml2.so.2".
    explicit PXLazyLibrary(const char *soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}
    PXLazyLibrary(const PXLazyLibrary &) = delete;
    PXLazyLibrary &operator=(const PXLazyLibrary &) = delete;

    bool isLoaded() const { return handle_ != nullptr; }

    // The function `name` typed as `Fn` (a function type), or null when the library did not open
    // or lacks it.
    template <typename Fn>
    Fn *function(const char *name) const
    {
        return handle_ ? reinterpret_cast<Fn *>(dlsym(handle_, name)) : nullptr;
    }

private:
    void *handle_;
};

// The function `fn` of `library`, typed as `fn` is declared in the library's header.
#define PX_LAZY_FUNCTION(library, fn) (library).function<decltype(fn)>(#fn)
