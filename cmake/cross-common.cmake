# What every Debian cross toolchain of this project shares; the including file sets
# CMAKE_SYSTEM_PROCESSOR, GEMFALL_CROSS_TRIPLE and, where it differs from qemu-PROCESSOR,
# GEMFALL_CROSS_QEMU.
set(sysroot /usr/${GEMFALL_CROSS_TRIPLE})
set(CMAKE_C_COMPILER ${GEMFALL_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${GEMFALL_CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH ${sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Header-only packages (nlohmann-json) are the host's; GoogleTest is built from its sources.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(GEMFALL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest built from source for the target")
if(NOT GEMFALL_CROSS_QEMU)
  set(GEMFALL_CROSS_QEMU qemu-${CMAKE_SYSTEM_PROCESSOR})
endif()
# Programs built here (tests, test discovery, the simulator) run through qemu-user, with the
# cross loader and libraries. LeakSanitizer cannot follow threads under qemu: leaks are not checked.
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/env ASAN_OPTIONS=detect_leaks=0 LD_LIBRARY_PATH=${sysroot}/lib ${GEMFALL_CROSS_QEMU} -L ${sysroot})
