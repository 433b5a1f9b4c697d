# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads flavour, which
# has std::thread and std::mutex as Qt needs them). The libraries built for Windows live in the
# prefix named by KARVELO_WINDOWS_PREFIX (scripts/windows-deps); nothing of the host is searched
# except programs, so no Linux header or library can reach a Windows binary.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KARVELO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KARVELO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KARVELO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KARVELO_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${KARVELO_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${KARVELO_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${KARVELO_MINGW_TRIPLE})
if(DEFINED ENV{KARVELO_WINDOWS_PREFIX})
  list(PREPEND CMAKE_FIND_ROOT_PATH "$ENV{KARVELO_WINDOWS_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
