# Starts PROGRAM on a path it must refuse (a pipe), so that its first message box is up before
# its event loop runs, and sends SIGTERM while that box waits: the program must end as the signal
# asks (status 143, through `timeout --preserve-status`), not stay alive with no window.
set(work "${CMAKE_CURRENT_BINARY_DIR}/end_during_start_message")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/state" "${work}/runtime")
execute_process(COMMAND mkfifo "${work}/pipe" RESULT_VARIABLE made)
if(NOT made STREQUAL "0")
    message(FATAL_ERROR "mkfifo failed: ${made}")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_STATE_HOME=${work}/state
            XDG_RUNTIME_DIR=${work}/runtime LANG=C.UTF-8
            timeout --preserve-status -s TERM 5 ${PROGRAM} "${work}/pipe"
    WORKING_DIRECTORY "${work}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    TIMEOUT 40)
if(NOT status STREQUAL "143")
    message(FATAL_ERROR "status ${status}, not 143 (ended by SIGTERM); error output:\n${errors}")
endif()
