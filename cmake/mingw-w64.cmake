# Toolchain for the Windows build: 64-bit Windows DLLs and programs, cross-compiled with
# Debian's mingw-w64 compilers (package g++-mingw-w64-x86-64-posix, the POSIX threads
# variant, whose C++ library has std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVRINEL_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVRINEL_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVRINEL_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVRINEL_MINGW_TARGET}-windres)

# Libraries and headers come from the mingw-w64 sysroot only; programs from the build host.
set(CMAKE_FIND_ROOT_PATH /usr/${TAVRINEL_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
