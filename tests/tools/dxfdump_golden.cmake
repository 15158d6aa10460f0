# Runs kelvo-dxfdump on each fixture that has a golden .dump file beside it and compares stdout
# and the exit status (a .dump for a failing read ends with the line "exit 1").
file(GLOB goldens "${FIXTURES}/*.dump")
if(NOT goldens)
  message(FATAL_ERROR "no golden files in ${FIXTURES}")
endif()

set(pathPrefix "")
if(EMULATOR)
  set(pathPrefix "Z:")  # Wine sees the Linux root as drive Z:
endif()

foreach(golden IN LISTS goldens)
  string(REGEX REPLACE "\\.dump$" ".dxf" input "${golden}")
  execute_process(
    COMMAND ${EMULATOR} ${TOOL} "${pathPrefix}${input}"
    OUTPUT_VARIABLE actual
    ERROR_VARIABLE errors
    RESULT_VARIABLE status
    TIMEOUT 120)
  string(APPEND actual "exit ${status}\n")
  file(READ "${golden}" expected)
  if(NOT actual STREQUAL expected)
    get_filename_component(name "${golden}" NAME)
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${name}.actual" "${actual}")
    message(FATAL_ERROR "${name}: output differs\n--- expected\n${expected}--- actual\n${actual}"
                        "--- stderr\n${errors}")
  endif()
endforeach()
