# The headers the targets of many files precompile, and what in a file needs each of them. A
# precompiled header comes before each file's own includes, so a file that forgets one still
# compiles; the include rule (cmake/CheckPchIncludes.cmake, the test pch_includes) reads both
# lists from here and asks every file of those targets to include what it uses, so a header
# added to a list is checked at once.

# The window's and the editor's libraries: many files over the same widget headers, which take
# most of each file's build time.
set(KALVON_PCH_WIDGETS <QCheckBox> <QComboBox> <QLabel> <QLineEdit> <QObject> <QPointer> <QPushButton>
    <QString> <QTimer> <QWidget> <algorithm> <array> <filesystem> <functional> <optional> <string> <vector>)
# The test programs of eight files or more; those of Qt also the second list.
set(KALVON_PCH_TESTS <gtest/gtest.h> <algorithm> <filesystem> <functional> <map> <memory> <optional>
    <string> <vector>)
set(KALVON_PCH_QT_TESTS <QApplication> <QComboBox> <QLabel> <QLineEdit> <QPushButton> <QTest>)

# What needs each header: a regular expression (CMake's) over a file without its comments,
# strings and includes, matched after a character that is no part of a name. The header of a Qt
# class (<QLabel>) needs no line: its class's name is what needs it.
set(kalvon_name_end "[^A-Za-z0-9_]")
set(KALVON_PCH_NEEDS_algorithm "std::(ranges::)?(adjacent_find|all_of|any_of|binary_search|clamp|copy|copy_if\
|copy_n|count|count_if|equal|equal_range|fill|fill_n|find|find_end|find_first_of|find_if|find_if_not|for_each\
|generate|generate_n|includes|is_permutation|is_sorted|lexicographical_compare|lower_bound|max|max_element|merge\
|min|min_element|minmax|minmax_element|mismatch|next_permutation|none_of|nth_element|partial_sort|partition\
|remove_if|replace|replace_if|reverse|rotate|search|set_difference|set_intersection|set_union|shuffle|sort\
|stable_partition|stable_sort|swap_ranges|transform|unique|upper_bound)${kalvon_name_end}")
set(KALVON_PCH_NEEDS_array "std::(array|to_array)${kalvon_name_end}")
set(KALVON_PCH_NEEDS_filesystem "std::filesystem${kalvon_name_end}")
set(KALVON_PCH_NEEDS_functional "std::(bind|bind_front|cref|equal_to|function|greater|greater_equal|identity\
|invoke|less|less_equal|mem_fn|not_equal_to|not_fn|ref|reference_wrapper)${kalvon_name_end}")
set(KALVON_PCH_NEEDS_map "std::(map|multimap)${kalvon_name_end}")
set(KALVON_PCH_NEEDS_memory "std::(addressof|allocate_shared|default_delete|dynamic_pointer_cast\
|enable_shared_from_this|make_shared|make_unique|shared_ptr|static_pointer_cast|unique_ptr|weak_ptr)${kalvon_name_end}")
set(KALVON_PCH_NEEDS_optional "std::(bad_optional_access|make_optional|nullopt|nullopt_t|optional)${kalvon_name_end}")
set(KALVON_PCH_NEEDS_string "std::(basic_string|getline|stod|stof|stoi|stol|stold|stoll|stoul|stoull|string\
|string_literals|to_string|u16string|u32string|u8string|wstring)${kalvon_name_end}")
set(KALVON_PCH_NEEDS_vector "std::vector${kalvon_name_end}")
# Google Test's own macros and names (not Google Mock's: EXPECT_THAT, EXPECT_CALL, matchers).
set(KALVON_PCH_NEEDS_gtest/gtest.h "(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_SUITE|INSTANTIATE_TEST_SUITE_P\
|SCOPED_TRACE|GTEST_SKIP|ADD_FAILURE|FAIL|SUCCEED|(EXPECT|ASSERT)_(EQ|NE|LT|LE|GT|GE|TRUE|FALSE|STREQ|STRNE\
|STRCASEEQ|STRCASENE|FLOAT_EQ|DOUBLE_EQ|NEAR|THROW|NO_THROW|ANY_THROW|DEATH|EXIT|NO_FATAL_FAILURE|PRED[1-5]\
|PRED_FORMAT[1-5]))[ \t\n]*\\(|testing::(AssertionFailure|AssertionResult|AssertionSuccess|Bool|Combine\
|Environment|Range|Test|TestParamInfo|TestWithParam|Types|UnitTest|Values|ValuesIn|WithParamInterface)${kalvon_name_end}")

# kalvon_precompile_headers(<target> <headers...>): the target precompiles the headers (unless
# KALVON_PCH is off) and its files are held to the include rule all the same.
function(kalvon_precompile_headers target)
    set_property(TARGET ${target} APPEND PROPERTY KALVON_PCH_HEADERS ${ARGN})
    set_property(GLOBAL APPEND PROPERTY KALVON_PCH_TARGETS ${target})
    if(KALVON_PCH)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# kalvon_pch_targets_file(<variable>): sets <variable> to the file that tells the include rule
# each target's headers, the folders of its files and its include folders (relative to the
# source folder, so that the rule reads a planted tree the same way). It is written when the
# whole project is configured, so that every target has its files.
function(kalvon_pch_targets_file variable)
    set(file ${PROJECT_BINARY_DIR}/kalvon_pch_targets.cmake)
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL kalvon_write_pch_targets [[${file}]])")
    set(${variable} ${file} PARENT_SCOPE)
endfunction()

function(kalvon_write_pch_targets file)
    get_property(targets GLOBAL PROPERTY KALVON_PCH_TARGETS)
    list(REMOVE_DUPLICATES targets)
    set(content "set(kalvon_pch_project [==[${PROJECT_SOURCE_DIR}]==])\n")
    string(APPEND content "set(kalvon_pch_build [==[${PROJECT_BINARY_DIR}]==])\n")
    foreach(target IN LISTS targets)
        get_target_property(sources ${target} SOURCES)
        get_target_property(target_dir ${target} SOURCE_DIR)
        set(folders)
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${target_dir}" NORMALIZE)
            cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${source}" NORMALIZE built)
            if(NOT built AND source MATCHES "\\.(cpp|h)$")
                cmake_path(GET source PARENT_PATH folder)
                file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${folder}")
                list(APPEND folders "${folder}")
            endif()
        endforeach()
        list(REMOVE_DUPLICATES folders)
        get_target_property(headers ${target} KALVON_PCH_HEADERS)
        string(APPEND content "kalvon_pch_target(${target}\n    FOLDERS")
        foreach(word IN LISTS folders)
            string(APPEND content " [==[${word}]==]")
        endforeach()
        string(APPEND content "\n    HEADERS")
        foreach(word IN LISTS headers)
            string(APPEND content " [==[${word}]==]")
        endforeach()
        string(APPEND content "\n    INCLUDES [==[$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>]==])\n")
    endforeach()
    file(GENERATE OUTPUT "${file}" CONTENT "${content}")
endfunction()
