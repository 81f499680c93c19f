# The calendar page "LunarCalendar.html": its template and scripts from
# res/calendar with the lunar tables of core/lunar_tables.h written in.
# Sets `out_var` to the generated file in this directory's build folder.
function(ravlo_calendar_page out_var)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/generated/LunarCalendar.html)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/calendar/*)
  set(tool ${PROJECT_SOURCE_DIR}/tools/calendar-page/make_page.py)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND python3 ${tool} ${PROJECT_SOURCE_DIR}/res/calendar/LunarCalendar.template.html
            ${PROJECT_SOURCE_DIR}/core/lunar_tables.h ${page}
    DEPENDS ${tool} ${sources} ${PROJECT_SOURCE_DIR}/core/lunar_tables.h
    COMMENT "Generating LunarCalendar.html")
  set(${out_var} ${page} PARENT_SCOPE)
endfunction()
