# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu);
# the programs and tests run under qemu-user (qemu-aarch64) with the cross libraries.
#   cmake --preset cross-aarch64   (or: ./gemfall.sh cross aarch64)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(GEMFALL_CROSS_TRIPLE aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross-common.cmake)
