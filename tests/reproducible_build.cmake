# Builds Hoza.exe once more from a copy of its sources in another folder,
# with a build folder of its own, and compares it byte for byte with the
# Hoza.exe of this build: builds at other paths and times must not differ.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DTOOLCHAIN=... -DBUILD_TYPE=...
#         -DEXPECTED=.../Hoza.exe -P reproducible_build.cmake
foreach(v SOURCE_DIR WORK_DIR TOOLCHAIN BUILD_TYPE EXPECTED)
    if(NOT DEFINED ${v})
        message(FATAL_ERROR "${v} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
set(copy "${WORK_DIR}/elsewhere/hoza-sources")
# What Hoza.exe is built from; the tests and the benchmark are left out.
foreach(item CMakeLists.txt cmake res src)
    file(COPY "${SOURCE_DIR}/${item}" DESTINATION "${copy}")
endforeach()
string(REPLACE "${SOURCE_DIR}" "${copy}" toolchain "${TOOLCHAIN}")

cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
        ${CMAKE_COMMAND} -S "${copy}" -B "${WORK_DIR}/other-build"
        -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_TOOLCHAIN_FILE=${toolchain}
        -DHOZA_BUILD_TESTS=OFF -DHOZA_BUILD_BENCH=OFF
    OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring the second build failed")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
        ${CMAKE_COMMAND} --build "${WORK_DIR}/other-build" --target Hoza --parallel ${cores}
    OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the second build failed")
endif()

set(second "${WORK_DIR}/other-build/Hoza.exe")
file(SHA256 "${EXPECTED}" a)
file(SHA256 "${second}" b)
message(STATUS "${EXPECTED}: ${a}")
message(STATUS "${second}: ${b}")
if(NOT a STREQUAL b)
    message(FATAL_ERROR "the two builds of Hoza.exe differ (cmp -l shows where)")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
