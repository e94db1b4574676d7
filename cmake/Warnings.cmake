# kestrel_warnings: the warning set every target of ours compiles with.
add_library(kestrel_warnings INTERFACE)
target_compile_options(kestrel_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)
if(KESTREL_WERROR)
    target_compile_options(kestrel_warnings INTERFACE -Werror)
endif()

# kestrel_add_library(NAME DIRS DEPS... [PRIVATE DEPS...]): one library per subsystem, every .cpp
# in its folder (DIRS may list more than one). DEPS are public: what its headers need; the ones
# after PRIVATE only its sources use.
function(kestrel_add_library name dirs)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PRIVATE")
    set(sources "")
    foreach(dir IN LISTS dirs)
        file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND sources ${dir_sources})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS} PRIVATE ${arg_PRIVATE} kestrel_warnings)
    else()
        # A subsystem that has no sources yet still exists as a target, so dependants link.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${arg_UNPARSED_ARGUMENTS})
    endif()
endfunction()

# kestrel_add_tests(NAME DIR DEPS...): one GoogleTest executable per subsystem folder of tests/.
function(kestrel_add_tests name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${name} PRIVATE ${ARGN} kestrel_test_support GTest::gmock GTest::gtest_main kestrel_warnings)
    target_compile_definitions(${name} PRIVATE KESTREL_ASSETS_DIR="${KESTREL_ASSETS_DIR}"
        KESTREL_TESTS_DIR="${PROJECT_SOURCE_DIR}/tests")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
