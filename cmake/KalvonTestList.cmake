# Run by CTest, not by the configure step: lists a test program's tests and registers each one
# with CTest, with the properties of its program and what the file that defines it needs
# (kalvon_test_needs, cmake/KalvonTargets.cmake). The program says which file defines each test
# (Google Test's JSON list), so a test keeps its needs whatever its suite is called. The list is
# made again when the program, its needs or this script changed.
#
# The include file each program gets calls kalvon_forget_needs(), kalvon_needs() for each of its
# files with needs, then kalvon_list_tests().

cmake_policy(VERSION 3.25)

# Forgets the needs of the program listed before (CTest reads every program's list in one scope).
macro(kalvon_forget_needs)
    foreach(kalvon_file IN LISTS kalvon_needs_files)
        string(MD5 kalvon_key "${kalvon_file}")
        unset(kalvon_needs_${kalvon_key})
    endforeach()
    set(kalvon_needs_files)
endmacro()

# kalvon_needs(<file> <property> <value> ...): the tests defined in <file> get these properties.
macro(kalvon_needs file)
    list(APPEND kalvon_needs_files "${file}")
    string(MD5 kalvon_key "${file}")
    set(kalvon_needs_${kalvon_key} ${ARGN})
endmacro()

# The properties of `base` with those of `extra`, as arguments of set_tests_properties: a property
# in both takes extra's value, but for LABELS, which takes both. Each list is <property> <value>
# pairs.
function(kalvon_merge_properties out base extra)
    set(names)
    foreach(pairs IN ITEMS "${base}" "${extra}")
        list(LENGTH pairs count)
        set(i 0)
        while(i LESS count)
            list(GET pairs ${i} name)
            math(EXPR i "${i} + 1")
            list(GET pairs ${i} value)
            math(EXPR i "${i} + 1")
            if(name STREQUAL "LABELS" AND DEFINED value_LABELS)
                string(APPEND value_LABELS ";${value}")
            else()
                set(value_${name} "${value}")
            endif()
            list(APPEND names ${name})
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(merged)
    foreach(name IN LISTS names)
        string(APPEND merged " ${name} [==[${value_${name}}]==]")
    endforeach()
    set(${out} "${merged}" PARENT_SCOPE)
endfunction()

# kalvon_list_tests(PROGRAM <file> NAME <name> TESTS_FILE <file> WORKING_DIRECTORY <folder>
#                   TIMEOUT <seconds> [PROPERTIES <property> <value>...])
function(kalvon_list_tests)
    cmake_parse_arguments(ARG "" "PROGRAM;NAME;TESTS_FILE;WORKING_DIRECTORY;TIMEOUT" "PROPERTIES" ${ARGN})
    if(NOT EXISTS "${ARG_PROGRAM}")
        add_test(${ARG_NAME}_NOT_BUILT ${ARG_NAME}_NOT_BUILT)
        return()
    endif()
    if(EXISTS "${ARG_TESTS_FILE}" AND "${ARG_TESTS_FILE}" IS_NEWER_THAN "${ARG_PROGRAM}"
            AND "${ARG_TESTS_FILE}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}"
            AND "${ARG_TESTS_FILE}" IS_NEWER_THAN "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
        include("${ARG_TESTS_FILE}")
        return()
    endif()

    set(json "${ARG_TESTS_FILE}.json")
    file(REMOVE "${json}")
    execute_process(COMMAND "${ARG_PROGRAM}" --gtest_list_tests "--gtest_output=json:${json}"
        WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}" TIMEOUT ${ARG_TIMEOUT}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR NOT EXISTS "${json}")
        message(FATAL_ERROR "Listing the tests of ${ARG_PROGRAM} failed (${result}):\n${output}")
    endif()
    file(READ "${json}" list)

    set(script "")
    set(defined_in)
    string(JSON suites LENGTH "${list}" testsuites)
    math(EXPR last_suite "${suites} - 1")
    foreach(s RANGE ${last_suite})
        string(JSON suite GET "${list}" testsuites ${s})
        string(JSON suite_name GET "${suite}" name)
        string(JSON tests LENGTH "${suite}" testsuite)
        math(EXPR last_test "${tests} - 1")
        foreach(t RANGE ${last_test})
            string(JSON test GET "${suite}" testsuite ${t})
            string(JSON test_name GET "${test}" name)
            string(JSON file GET "${test}" file)
            # A value-parameterised test is named by its value, as CMake's own discovery names it.
            string(JSON value ERROR_VARIABLE no_value GET "${test}" value_param)
            set(shown "${suite_name}.${test_name}")
            if(NOT no_value)
                string(REGEX REPLACE "/[0-9]+$" "/${value}" shown "${shown}")
            endif()
            set(disabled FALSE)
            if(shown MATCHES "(^|/|\\.)DISABLED_")
                string(REGEX REPLACE "(^|/|\\.)DISABLED_" "\\1" shown "${shown}")
                set(disabled TRUE)
            endif()
            string(MD5 key "${file}")
            set(needs ${kalvon_needs_${key}})
            if(DEFINED kalvon_needs_${key})
                list(APPEND defined_in "${file}")
            endif()
            kalvon_merge_properties(properties "${ARG_PROPERTIES}" "${needs}")
            string(APPEND script
                "add_test([==[${shown}]==] [==[${ARG_PROGRAM}]==] [==[--gtest_filter=${suite_name}.${test_name}]==]"
                " --gtest_also_run_disabled_tests)\n"
                "set_tests_properties([==[${shown}]==] PROPERTIES WORKING_DIRECTORY [==[${ARG_WORKING_DIRECTORY}]==]"
                " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==] DISABLED ${disabled}${properties})\n")
        endforeach()
    endforeach()

    # A file with needs that defines no test of this program any more is an error in the table.
    foreach(file IN LISTS kalvon_needs_files)
        if(NOT file IN_LIST defined_in)
            message(FATAL_ERROR "kalvon_test_needs names ${file}, but no test of ${ARG_PROGRAM} is defined there")
        endif()
    endforeach()
    file(WRITE "${ARG_TESTS_FILE}" "${script}")
    include("${ARG_TESTS_FILE}")
endfunction()
