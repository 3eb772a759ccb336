#pragma once

// A disk that refuses writes, for the failure paths of the history files: while one of these
// lives, files of this process cannot grow (file-size limit 0; the signal is ignored so the
// write just fails), also when the tests run as root.

#include <csignal>
#include <sys/resource.h>

class ScopedWriteRefusal
{
public:
    ScopedWriteRefusal()
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~ScopedWriteRefusal()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    ScopedWriteRefusal(const ScopedWriteRefusal &) = delete;
    ScopedWriteRefusal &operator=(const ScopedWriteRefusal &) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};
