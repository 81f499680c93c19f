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

# System DLLs the tray program loads only when it first calls into them
# (MinGW's delay-load helper, __delayLoadHelper2): nothing it does before it
# asks for the clock needs them, and each costs the start when it loads with
# the program (Wine's comctl32 registers every window class of its own as it
# loads, shell32 and ole32 bring a dozen more). The target `delay_<name>`
# links the delay-import library that dlltool makes from the names the MinGW
# import library exports.
function(ravlo_delay_import name dll)
  find_file(ravlo_import_lib_${name} lib${name}.a PATHS ${CMAKE_FIND_ROOT_PATH}/lib NO_DEFAULT_PATH REQUIRED)
  set(dir ${CMAKE_BINARY_DIR}/delay-import)
  set(out ${dir}/lib${name}_delay.a)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL} -DIMPORT=${ravlo_import_lib_${name}}
            -DDLL=${dll} -DDEF=${dir}/${name}.def -DOUT=${out} -P ${PROJECT_SOURCE_DIR}/cmake/DelayImport.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/DelayImport.cmake ${ravlo_import_lib_${name}}
    COMMENT "Making the delay-import library of ${dll}"
    VERBATIM)
  add_custom_target(delay_import_${name} DEPENDS ${out})
  add_library(delay_${name} STATIC IMPORTED GLOBAL)
  set_target_properties(delay_${name} PROPERTIES IMPORTED_LOCATION ${out})
  add_dependencies(delay_${name} delay_import_${name})
endfunction()
foreach(name comctl32 comdlg32 uxtheme dwmapi wininet gdiplus shell32 shlwapi ole32 oleaut32)
  ravlo_delay_import(${name} ${name}.dll)
endforeach()

# The system libraries `names` for target_link_libraries: each one's
# delay-import library in an executable with the property RAVLO_DELAY_LOAD
# (the tray program), its plain import library anywhere else (the hook
# library, which unloads itself and must load nothing later; the tests).
function(ravlo_system_libraries out)
  set(libraries "")
  foreach(name IN LISTS ARGN)
    list(APPEND libraries "$<IF:$<BOOL:$<TARGET_PROPERTY:RAVLO_DELAY_LOAD>>,delay_${name},${name}>")
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()
