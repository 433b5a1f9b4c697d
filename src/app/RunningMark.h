#pragma once

namespace karvelo {

// Marks this process as a running Karvelo for as long as the object lives, so that the
// installer waits for it to end before it replaces the program's files. On Windows it is
// the named mutex "Local\Karvelo.Running" of the user's session (packaging/windows asks for
// it); elsewhere nothing needs it and it does nothing.
class RunningMark
{
public:
    RunningMark();
    ~RunningMark();
    RunningMark(const RunningMark &) = delete;
    RunningMark &operator=(const RunningMark &) = delete;

private:
    void *m_handle = nullptr;
};

} // namespace karvelo
