enable_language(RC)

# Settings shared by every Windows binary: Unicode APIs and a fully
# static C and C++ runtime, so a user's machine needs no MinGW DLL.
add_library(win_runtime INTERFACE)
target_compile_definitions(win_runtime INTERFACE UNICODE _UNICODE NOMINMAX
  _WIN32_WINNT=0x0601 WINVER=0x0601)
target_link_options(win_runtime INTERFACE -static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
# Programs with a wWinMain or wmain entry point link this too.
add_library(win_unicode_entry INTERFACE)
target_link_options(win_unicode_entry INTERFACE -municode)

# GoogleTest for the Windows-side tests, built from Debian's sources.
set(RAVLO_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest source tree")
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${RAVLO_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
