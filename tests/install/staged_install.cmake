# Installs the build into a staging folder, compares the files put there with the list a desktop
# expects, and checks the menu entry and the metainfo with the freedesktop validators.
#   cmake -DBUILD_DIR=<build> -DSTAGING=<folder, emptied first> -DWITH_CONVERTER=<0|1> -P staged_install.cmake
cmake_minimum_required(VERSION 3.25)

set(id org.brisolt.Brisolt)
set(expected
    bin/brisolt
    share/applications/${id}.desktop
    share/icons/hicolor/48x48/apps/${id}.png
    share/icons/hicolor/scalable/apps/${id}.svg
    share/metainfo/${id}.metainfo.xml
    share/man/man1/brisolt.1.gz
    share/doc/brisolt/copyright
    share/doc/brisolt/changelog.gz
)
if(WITH_CONVERTER)
    list(APPEND expected bin/brisolt-convert share/man/man1/brisolt-convert.1.gz)
endif()
list(SORT expected)

file(REMOVE_RECURSE "${STAGING}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGING}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE "${STAGING}" "${STAGING}/*")
list(SORT staged)
if(NOT staged STREQUAL expected)
    list(JOIN expected "\n  " expected_lines)
    list(JOIN staged "\n  " staged_lines)
    message(FATAL_ERROR "The staged files differ from the expected ones.\nExpected:\n  ${expected_lines}\nStaged:\n  ${staged_lines}")
endif()

# The PNG's header gives its width and height as two big-endian 32-bit numbers.
file(READ "${STAGING}/share/icons/hicolor/48x48/apps/${id}.png" size HEX OFFSET 16 LIMIT 8)
if(NOT size STREQUAL "0000003000000030")
    message(FATAL_ERROR "The 48x48 icon's header gives the size ${size} (hex)")
endif()

# Each validator must pass and say nothing worse than a pedantic note.
function(validate)
    list(JOIN ARGN " " command)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0 OR output MATCHES "(^|\n)[EW]: |error|warning")
        message(FATAL_ERROR "${command} found problems (${status}):\n${output}")
    endif()
    message(STATUS "${command}: ${output}")
endfunction()
validate(desktop-file-validate "${STAGING}/share/applications/${id}.desktop")
validate(appstreamcli validate --no-net "${STAGING}/share/metainfo/${id}.metainfo.xml")
# The tree as a whole: the metainfo's launchable names the staged menu entry, whose icon is there.
validate(appstreamcli validate-tree --no-net "${STAGING}")
