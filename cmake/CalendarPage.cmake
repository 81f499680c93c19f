# The calendar page "LunarCalendar.html": its template and scripts from
# res/calendar with the lunar tables of core/lunar_tables.h and the solar
# terms, holidays and almanac tables of res/data written in.
# Sets `out_var` to the generated file in this directory's build folder.
function(ravlo_calendar_page out_var)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/generated/LunarCalendar.html)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/calendar/*)
  set(tool ${PROJECT_SOURCE_DIR}/tools/calendar-page/make_page.py)
  set(data_tools ${PROJECT_SOURCE_DIR}/tools/calendar-data/calendar_data.py
    ${PROJECT_SOURCE_DIR}/tools/calendar-data/almanac_data.py)
  set(terms ${PROJECT_SOURCE_DIR}/res/data/solar-terms.tsv)
  set(holidays ${PROJECT_SOURCE_DIR}/res/data/holidays.tsv)
  set(almanac ${PROJECT_SOURCE_DIR}/res/data/almanac-names.tsv ${PROJECT_SOURCE_DIR}/res/data/almanac-yi-ji.tsv)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND python3 -B ${tool} ${PROJECT_SOURCE_DIR}/res/calendar/LunarCalendar.template.html
            ${PROJECT_SOURCE_DIR}/core/lunar_tables.h ${terms} ${holidays} ${almanac} ${page}
    DEPENDS ${tool} ${data_tools} ${sources} ${PROJECT_SOURCE_DIR}/core/lunar_tables.h ${terms} ${holidays}
            ${almanac}
    COMMENT "Generating LunarCalendar.html")
  set(${out_var} ${page} PARENT_SCOPE)
endfunction()
