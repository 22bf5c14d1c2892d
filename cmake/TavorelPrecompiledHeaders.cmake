# Qt's headers, which every source of the window spends most of its compile time reading,
# precompiled once per target (TAVOREL_PRECOMPILED_HEADERS). What it pays is in CONTRIBUTING.md.
#
# tavorel_precompile_qt(<target> [TESTS] [REUSE_FROM <other>]): the window's usual headers for
# <target>'s sources; TESTS adds Qt Test's, for a test program. A test program of one source
# would spend as long making its header as it saves: it reuses that of another program of its
# folder (REUSE_FROM), which has the same definitions (Qt Test's name the folder), as GCC asks.
#
# A compiler cache keeps working: ccache is told (CCACHE_SLOPPINESS) that a precompiled header
# stands for the headers it was made of, which it cannot otherwise tell; Clang, where used, leaves
# the time out of the header as ccache asks.

set(TAVOREL_QT_PRECOMPILED
    <QApplication> <QCheckBox> <QDialog> <QDir> <QLabel> <QLineEdit> <QObject> <QPushButton>
    <QString> <QStringList> <QTimer> <QWidget> <functional> <memory> <optional> <string>
    <vector>)
set(TAVOREL_TEST_PRECOMPILED <QTest> <QSignalSpy>)

function(tavorel_precompile_qt target)
    if(NOT TAVOREL_PRECOMPILED_HEADERS)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 pch "TESTS" "REUSE_FROM" "")
    if(pch_REUSE_FROM)
        target_precompile_headers(${target} REUSE_FROM ${pch_REUSE_FROM})
    else()
        set(headers ${TAVOREL_QT_PRECOMPILED})
        if(pch_TESTS)
            list(APPEND headers ${TAVOREL_TEST_PRECOMPILED})
        endif()
        target_precompile_headers(${target} PRIVATE ${headers})
    endif()
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
    get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
    if(launcher MATCHES "ccache")
        set(sloppiness "$ENV{CCACHE_SLOPPINESS}")
        if(sloppiness)
            string(APPEND sloppiness ",")
        endif()
        string(APPEND sloppiness "pch_defines,time_macros,include_file_mtime,include_file_ctime")
        set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
            "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=${sloppiness};${launcher}")
    endif()
endfunction()
