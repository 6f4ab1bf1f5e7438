# Fails unless LIBRARY exports every symbol of the comma-separated SYMBOLS.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE exported
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "," ";" wanted "${SYMBOLS}")
foreach(symbol ${wanted})
  if(NOT exported MATCHES " T ${symbol}\n")
    message(FATAL_ERROR "${LIBRARY} does not export ${symbol}")
  endif()
  message(STATUS "exported: ${symbol}")
endforeach()
