set(CMAKE_SYSTEM_PROCESSOR i686)
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# The 32-bit program runs here only under Wine's 32-bit loader, emulated
# (tools/wine32.sh): its tests are not registered with ctest; test.sh runs a
# choice of them, each test program once.
