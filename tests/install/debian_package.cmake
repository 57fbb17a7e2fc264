# Builds the Debian package from a build folder and asks lintian, Debian's own checker, about it:
# no error or warning may remain, and the manual pages and the copyright file must be in it, and
# Qt's Wayland platform among its recommendations.
#   cmake -DBUILD_DIR=<build> -DOUTPUT=<folder, emptied first> -P debian_package.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND cpack -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${OUTPUT}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed (${status}):\n${output}")
endif()
file(GLOB package "${OUTPUT}/*.deb")

execute_process(COMMAND dpkg-deb --contents "${package}" OUTPUT_VARIABLE contents)
foreach(expected usr/share/man/man1/brisolt.1.gz usr/share/man/man1/brisolt-convert.1.gz
                 usr/share/doc/brisolt/copyright usr/share/doc/brisolt/changelog.gz)
    string(FIND "${contents}" "./${expected}\n" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${expected} is missing from the package:\n${contents}")
    endif()
endforeach()

# Qt's Wayland platform is recommended, so that the window runs natively on a Wayland desktop.
execute_process(COMMAND dpkg-deb --field "${package}" Recommends OUTPUT_VARIABLE recommends
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT recommends MATCHES "qt6-wayland")
    message(FATAL_ERROR "the package recommends '${recommends}', not qt6-wayland")
endif()

# Every tag shown, info and pedantic ones too, so a failure says all there is.
execute_process(COMMAND lintian --fail-on error,warning --display-info --pedantic "${package}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian found problems (${status}):\n${output}")
endif()
message(STATUS "lintian: ${output}")
