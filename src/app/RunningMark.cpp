#include "app/RunningMark.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace karvelo {

#ifdef Q_OS_WIN

RunningMark::RunningMark()
    : m_handle(CreateMutexW(nullptr, FALSE, L"Local\\Karvelo.Running"))
{
}

RunningMark::~RunningMark()
{
    if (m_handle)
        CloseHandle(m_handle);
}

#else

RunningMark::RunningMark() = default;
RunningMark::~RunningMark() = default;

#endif

} // namespace karvelo
