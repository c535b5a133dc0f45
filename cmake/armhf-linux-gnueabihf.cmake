# Cross build for 32-bit ARM Linux (hard float) with Debian's g++-arm-linux-gnueabihf; run
# under qemu-arm. ARM code, not Thumb: UBSan reports false misalignments in Thumb code.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(GEMFALL_CROSS_TRIPLE arm-linux-gnueabihf)
set(GEMFALL_CROSS_QEMU qemu-arm)
set(CMAKE_C_FLAGS_INIT "-marm")
set(CMAKE_CXX_FLAGS_INIT "-marm")
include(${CMAKE_CURRENT_LIST_DIR}/cross-common.cmake)
