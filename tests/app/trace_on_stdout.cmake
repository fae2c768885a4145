# Runs quillane with `--trace -` and no display (the demo tour instead of a window): standard
# output must carry the trace alone, one JSON object a line; the notice goes to standard error.
#
#   -DQUILLANE=exe -DWORK=dir -DASSETS=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY ${QUILLANE} --trace -
                        --data-dir ${WORK}/data --assets ${ASSETS}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_FILE ${WORK}/stdout
                ERROR_VARIABLE err)
if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "exit status ${rc}\n${err}")
endif()
file(STRINGS ${WORK}/stdout lines)
list(LENGTH lines n)
if(n EQUAL 0)
    message(FATAL_ERROR "no trace on standard output")
endif()
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^{\"frame\":")
        message(FATAL_ERROR "standard output has a line that is not the trace's: ${line}")
    endif()
endforeach()
string(FIND "${err}" "no display" at)
if(at EQUAL -1)
    message(FATAL_ERROR "standard error lacks the notice:\n${err}")
endif()
message("${n} trace lines on standard output; standard error:\n${err}")
