# Script mode (cmake -P): a delay-import library for one system DLL, from the
# names its MinGW import library exports.
#   -DNM= -DDLLTOOL= -DIMPORT=lib<name>.a -DDLL=<name>.dll -DDEF=<out>.def -DOUT=lib<name>_delay.a
execute_process(COMMAND ${NM} --defined-only ${IMPORT} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${IMPORT}")
endif()
string(REGEX MATCHALL "[^\n]* I __imp_[A-Za-z0-9_@?$]+" entries "${symbols}")
set(names "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".* I __imp_" "" name "${entry}")
  list(APPEND names "${name}")
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
list(JOIN names "\n    " exports)
file(WRITE ${DEF} "LIBRARY ${DLL}\nEXPORTS\n    ${exports}\n")
execute_process(COMMAND ${DLLTOOL} --input-def ${DEF} --dllname ${DLL} --output-delaylib ${OUT}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${DLLTOOL} could not make ${OUT}")
endif()
