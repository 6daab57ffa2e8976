# Helpers that give every layer the same shape: one static library per folder, sources
# picked up from that folder (not its subfolders, unless named as its parts), warnings on, and the link line stated
# once, so the direction between layers is enforced by what each target may see.

function(kalvon_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(KALVON_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Headers most files of a target include, parsed once for the target rather than once per file
# (kalvon_precompile_headers; the lists and the include rule that keeps each file including what
# it uses: cmake/KalvonPrecompiledHeaders.cmake).
option(KALVON_PCH "Precompile the headers the files of large targets share" ON)
include(${CMAKE_CURRENT_LIST_DIR}/KalvonPrecompiledHeaders.cmake)

# kalvon_library(<name> DIR <folder> [PARTS <subfolders...>] [QT] [LINKS <targets...>]
#                [PCH <headers...>])
#   PARTS names subfolders of <folder> that belong to the same layer (one class per file
#   grouped by kind); QT marks a target that uses Qt (turns on moc for it). PCH names headers
#   most of its files include, parsed once for the library rather than once per file.
function(kalvon_library name)
    cmake_parse_arguments(ARG "QT" "DIR" "PARTS;LINKS;PCH" ${ARGN})
    set(folders ${ARG_DIR})
    foreach(part IN LISTS ARG_PARTS)
        list(APPEND folders ${ARG_DIR}/${part})
    endforeach()
    set(sources)
    set(headers)
    foreach(folder IN LISTS folders)
        file(GLOB folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp)
        file(GLOB folder_headers CONFIGURE_DEPENDS ${folder}/*.h)
        list(APPEND sources ${folder_sources})
        list(APPEND headers ${folder_headers})
    endforeach()
    if(NOT sources)
        # A layer whose issue has not landed yet: headers only.
        add_library(${name} INTERFACE ${headers})
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_LINKS})
        return()
    endif()
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
    if(ARG_PCH)
        kalvon_precompile_headers(${name} ${ARG_PCH})
    endif()
    kalvon_warnings(${name})
endfunction()

# Fails the configure step when `target`, or a kalvon_ library on its link lines, links a target
# whose name matches `pattern`; `what` names the forbidden kind in the message. The fourth
# argument, passed down while the link lines are followed, is the target being checked.
function(kalvon_forbid_links target pattern what)
    set(checked ${target})
    if(ARGC GREATER 3)
        set(checked ${ARGV3})
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
        get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    foreach(dep IN LISTS links)
        if(dep MATCHES "${pattern}")
            message(FATAL_ERROR "${checked} must not reach ${what} (${target} links ${dep})")
        endif()
        if(TARGET ${dep} AND dep MATCHES "^kalvon_")
            kalvon_forbid_links(${dep} "${pattern}" "${what}" ${checked})
        endif()
    endforeach()
endfunction()

# A target that must stay plain C++ can reach no Qt.
function(kalvon_require_no_qt target)
    kalvon_forbid_links(${target} "^Qt6?::" "Qt")
endfunction()

# A target that must stay free of widgets can reach no Qt Widgets.
function(kalvon_require_no_widgets target)
    kalvon_forbid_links(${target} "^Qt6?::Widgets$" "Qt Widgets")
endfunction()

# kalvon_test(<name> DIR <folder> LINKS <targets...> [QT] [PROPERTIES <ctest properties...>])
#   One test program per folder of tests/, each case registered with CTest with the given
#   properties (e.g. a label and a timeout), and with what the file that defines it needs
#   (kalvon_test_needs). The first of LINKS is the layer it tests: the tests of the layers named
#   in KALVON_SANITIZED_TESTS join the sanitized layers (cmake/KalvonSanitize.cmake).
function(kalvon_test name)
    cmake_parse_arguments(ARG "QT" "DIR" "LINKS;PROPERTIES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(ARG_QT)
        # Qt tests share one QApplication, made by their own main.
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        target_link_libraries(${name} PRIVATE kalvon_qttestmain)
    else()
        target_link_libraries(${name} PRIVATE kalvon_testmain)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} kalvon_testsupport GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        KALVON_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
        KALVON_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
    kalvon_warnings(${name})
    # GCC collects its garbage less often in the tests' large files: that took about a tenth of
    # their build time, for a few per cent more memory.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PRIVATE --param=ggc-min-expand=100 --param=ggc-min-heapsize=1048576)
    endif()
    # Headers nearly every test file includes, parsed once per test program rather than once per
    # file (a quarter to a third less build time for a program of many files; a program of a few
    # files would spend more on the precompiled header than it saves).
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources files)
    if(files GREATER_EQUAL 8)
        kalvon_precompile_headers(${name} ${KALVON_PCH_TESTS})
        if(ARG_QT)
            target_link_libraries(${name} PRIVATE Qt6::Test)
            kalvon_precompile_headers(${name} ${KALVON_PCH_QT_TESTS})
        endif()
    endif()
    list(GET ARG_LINKS 0 layer)
    if(layer IN_LIST KALVON_SANITIZED_TESTS)
        kalvon_join_sanitized_layers(${name})
        list(APPEND ARG_PROPERTIES LABELS sanitized)
    endif()
    set_property(GLOBAL APPEND PROPERTY KALVON_TEST_PROGRAMS ${name})
    kalvon_register_tests(${name} ${ARG_PROPERTIES})
endfunction()

# Registers the tests of program `name` with CTest: CTest lists them when it starts (the program
# is run with --gtest_list_tests; cmake/KalvonTestList.cmake), each with the properties given here
# and those kalvon_test_needs gives the file that defines it. Listing a program's tests starts it,
# which under the address sanitizer on a busy machine takes far longer than a few seconds: up to
# 120 s are allowed.
function(kalvon_register_tests name)
    set(properties)
    foreach(word IN LISTS ARGN)
        string(APPEND properties " [==[${word}]==]")
    endforeach()
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
    string(CONCAT content
        "include([==[${PROJECT_SOURCE_DIR}/cmake/KalvonTestList.cmake]==])\n"
        "kalvon_forget_needs()\n"
        "$<TARGET_PROPERTY:${name},KALVON_TEST_NEEDS>"
        "kalvon_list_tests(PROGRAM [==[$<TARGET_FILE:${name}>]==] NAME ${name}\n"
        "    TESTS_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake]==]\n"
        "    WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==] TIMEOUT 120\n"
        "    PROPERTIES${properties})\n")
    file(GENERATE OUTPUT ${include_file} CONTENT "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# kalvon_test_needs(<file or test>... PROPERTIES <ctest properties...>)
#   What tests need from CTest beyond one processor each, the whole table in one place
#   (tests/CMakeLists.txt): labels, COST, PROCESSORS, RESOURCE_LOCK, RUN_SERIAL. A file is a test
#   program's source (relative to the calling folder): every test it defines gets the properties,
#   whatever its suite is called. Anything else is the name of a test added with add_test. A name
#   that is neither, or a file that defines no test, fails the configuration (or the listing).
function(kalvon_test_needs)
    cmake_parse_arguments(ARG "" "" "PROPERTIES" ${ARGN})
    get_property(programs GLOBAL PROPERTY KALVON_TEST_PROGRAMS)
    foreach(what IN LISTS ARG_UNPARSED_ARGUMENTS)
        set(file ${CMAKE_CURRENT_SOURCE_DIR}/${what})
        set(owner)
        foreach(program IN LISTS programs)
            get_target_property(sources ${program} SOURCES)
            if(file IN_LIST sources)
                set(owner ${program})
            endif()
        endforeach()
        if(owner)
            set(line "kalvon_needs([==[${file}]==]")
            foreach(word IN LISTS ARG_PROPERTIES)
                string(APPEND line " [==[${word}]==]")
            endforeach()
            set_property(TARGET ${owner} APPEND_STRING PROPERTY KALVON_TEST_NEEDS "${line})\n")
        elseif(TEST ${what})
            kalvon_set_test_properties(${what} ${ARG_PROPERTIES})
        else()
            message(FATAL_ERROR "kalvon_test_needs: ${what} is neither a test program's file nor a test")
        endif()
    endforeach()
endfunction()

# Sets the properties of a test added with add_test, adding its labels to those it has (as the
# test lister does for the tests of a file: kalvon_merge_properties).
include(${CMAKE_CURRENT_LIST_DIR}/KalvonTestList.cmake)
function(kalvon_set_test_properties test)
    get_test_property(${test} LABELS labels)
    set(held)
    if(labels)
        foreach(label IN LISTS labels)
            list(APPEND held LABELS ${label})
        endforeach()
    endif()
    kalvon_merge_properties(properties "${held}" "${ARGN}")
    cmake_language(EVAL CODE "set_tests_properties([==[${test}]==] PROPERTIES${properties})")
endfunction()
