# Compiles a probe that includes a game header with the engine's include
# root only, and expects the game header not to be found. Run with -D
# CXX=... -D ENGINE_ROOT=... -D PROBE=...
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${ENGINE_ROOT} ${PROBE}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "an engine file can include game headers")
endif()
if(NOT err MATCHES "game/app/globals.h")
  message(FATAL_ERROR "the probe failed for another reason:\n${err}")
endif()
if(err MATCHES "engine/base/math.h")
  message(FATAL_ERROR "the engine's own headers are not found from its include root:\n${err}")
endif()
