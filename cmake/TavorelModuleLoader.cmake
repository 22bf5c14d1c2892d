# tavorel_module_loader(<loader> <module> <NAME> <what>): where <loader> looks for <module>, code
# the program loads at its first use (<what>: "sound player", "date reader"): by its place from
# the program's own folder as it is installed (lib/tavorel beside bin), so that an unpacked or
# relocated tree finds it, and also where the build left it unless
# TAVOREL_<NAME>_MODULE_FROM_BUILD_TREE is off, as a package has it (an installed program then
# loads code only from where it is installed, never from a folder of the machine that built it).
# The loader's sources see the two as TAVOREL_<NAME>_MODULE_FROM_PROGRAM and
# TAVOREL_<NAME>_MODULE_BUILT (empty where the build tree is not looked in).
include(GNUInstallDirs)

function(tavorel_module_loader loader module name what)
    option(TAVOREL_${name}_MODULE_FROM_BUILD_TREE
           "The program also loads its ${what} module from the build tree" ON)
    file(RELATIVE_PATH module_dir "${CMAKE_INSTALL_FULL_BINDIR}"
         "${CMAKE_INSTALL_FULL_LIBDIR}/tavorel")
    target_compile_definitions(${loader} PRIVATE
        TAVOREL_${name}_MODULE_FROM_PROGRAM="${module_dir}/$<TARGET_FILE_NAME:${module}>")
    if(TAVOREL_${name}_MODULE_FROM_BUILD_TREE)
        target_compile_definitions(${loader} PRIVATE
            TAVOREL_${name}_MODULE_BUILT="$<TARGET_FILE:${module}>")
    else()
        target_compile_definitions(${loader} PRIVATE TAVOREL_${name}_MODULE_BUILT="")
    endif()
    add_dependencies(${loader} ${module})
endfunction()
