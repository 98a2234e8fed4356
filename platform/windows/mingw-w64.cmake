# CMake toolchain for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix), libraries from
# KESTRANO_WIN64_DEPS, a list of install prefixes (tools/windows-deps.sh builds them).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLE x86_64-w64-mingw32)

# The posix flavour: std::thread and std::mutex, which GoogleTest wants, come with it.
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

# Libraries and headers of the target only, never the build machine's; its programs from the build machine.
set(KESTRANO_WIN64_DEPS "" CACHE STRING "install prefixes of the Windows builds of SDL2, libpng and zlib")
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE} ${KESTRANO_WIN64_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime and the threads inside each program, so that the programs need only SDL2.dll besides.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
