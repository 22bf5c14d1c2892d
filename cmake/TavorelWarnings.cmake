# Every target of the project compiles with the same warnings; CI makes them errors.
function(tavorel_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${TAVOREL_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                               $<$<BOOL:${TAVOREL_WERROR}>:-Werror>)
    endif()
endfunction()
