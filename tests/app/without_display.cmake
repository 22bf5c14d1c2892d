# Starts PROGRAM with no display and Qt told to use PLATFORM: it must end at once with status 1
# and say why in French on the error output.
set(runtime "${CMAKE_CURRENT_BINARY_DIR}/without_display_${PLATFORM}")
file(MAKE_DIRECTORY "${runtime}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            QT_QPA_PLATFORM=${PLATFORM} XDG_RUNTIME_DIR=${runtime} ${PROGRAM}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    TIMEOUT 30)
if(NOT status STREQUAL "1")
    message(FATAL_ERROR "status ${status}, not 1; error output:\n${errors}")
endif()
string(FIND "${errors}" "impossible d'ouvrir la fenêtre, aucun affichage graphique n'est accessible." at)
if(at EQUAL -1)
    message(FATAL_ERROR "no French message on the error output:\n${errors}")
endif()
string(FIND "${errors}" "tavorel" first)
if(NOT first EQUAL 0)
    message(FATAL_ERROR "the French message is not the first line:\n${errors}")
endif()
