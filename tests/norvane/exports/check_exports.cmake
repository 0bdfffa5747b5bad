# cmake -DLIBRARY=libX.so -P check_exports.cmake: fails when the library
# exports a symbol of ours that is no part of its interface: one whose name
# lies in one of our namespaces, or SimpleIni's. (Our types may still show
# in the arguments of an interface function.)
execute_process(COMMAND nm -D --defined-only -C ${LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm cannot read ${LIBRARY}")
endif()
string(REGEX MATCHALL
  "[0-9a-f]+ [A-Za-z] (win|wire|handset|kolm|zelto|gps|pelvo|mio|vaxa|CSimpleIniTempl)[:<][^\n]*"
  internals "${symbols}")
if(internals)
  list(JOIN internals "\n" shown)
  message(FATAL_ERROR "${LIBRARY} exports its internals:\n${shown}")
endif()
