# One warning set for every target of ours; third-party code is built without it.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wno-missing-field-initializers -Wshadow -Wconversion -Wno-sign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wnull-dereference $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond -Wlogical-op>)
option(RAVLO_WERROR "Treat warnings as errors" ON)
if(RAVLO_WERROR)
  target_compile_options(project_warnings INTERFACE -Werror)
endif()
