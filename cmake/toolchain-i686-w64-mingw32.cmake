set(CMAKE_SYSTEM_PROCESSOR i686)
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# The 32-bit program cannot run on these machines (no 32-bit Wine loader): it is
# built and linked, and its tests are not registered with ctest.
