#pragma once

// A full disk for the code under test: while the guard lives, no file of this process
// grows past a size limit (RLIMIT_FSIZE). A write past it fails with "File too large"
// instead of ending the test with SIGXFSZ. The limit and the signal's handling come back
// when the guard ends, also when a check in between fails.
//
// Windows has no such limit: there a test of a full disk says so and is skipped.

#include <QTest>

#ifdef Q_OS_WIN

#define KARVELO_SKIP_WITHOUT_FILE_SIZE_LIMIT()                                                                         \
    QSKIP("a full disk is simulated with the POSIX file size limit (RLIMIT_FSIZE), which Windows lacks")

namespace karvelo::test {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(long long) {}
    bool active() const { return false; }
};

} // namespace karvelo::test

#else

#include <csignal>
#include <sys/resource.h>

#define KARVELO_SKIP_WITHOUT_FILE_SIZE_LIMIT() static_cast<void>(0)

namespace karvelo::test {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
        : m_handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        m_active = getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        rlimit small = m_before;
        small.rlim_cur = bytes;
        m_active = m_active && setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Whether the limit is in force; check it, or the test proves nothing.
    bool active() const { return m_active; }

private:
    void (*m_handler)(int);
    rlimit m_before{};
    bool m_active = false;
};

} // namespace karvelo::test

#endif
