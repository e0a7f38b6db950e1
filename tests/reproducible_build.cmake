# Builds Hoza.exe once more from a copy of its sources in another folder,
# with a build folder of its own, and compares it byte for byte with the
# Hoza.exe of this build: builds at other paths and times must not differ.
# The build is scripts/build.sh's, as for the release package.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DARCH=... -DBUILD_TYPE=...
#         -DEXPECTED=.../Hoza.exe -P reproducible_build.cmake
foreach(v SOURCE_DIR WORK_DIR ARCH BUILD_TYPE EXPECTED)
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

execute_process(
    COMMAND bash "${SOURCE_DIR}/scripts/build.sh" ${ARCH} "${WORK_DIR}/other-build" --source "${copy}"
        --target Hoza -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DHOZA_BUILD_TESTS=OFF -DHOZA_BUILD_BENCH=OFF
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
