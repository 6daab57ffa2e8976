# Fails when a file in one of the window's folders (src/window/<folder>/) includes a file of the
# shell (src/window/*.h: main window, main form, program wiring, tray, window controls) or of
# another folder than its own and widgets/, and names each such include with its file. The shell
# composes the pages and hands each wiring class what it serves; the menus, which the main window
# owns, reach their host through interfaces of their own. controls/ is plain C++ below the window.
# Run as: cmake -DSOURCE_DIR=<tree> -P CheckWindowFolders.cmake
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE files "${SOURCE_DIR}/src/window/*/*.cpp" "${SOURCE_DIR}/src/window/*/*.h")
list(SORT files)
set(found)
foreach(file IN LISTS files)
    file(RELATIVE_PATH name "${SOURCE_DIR}/src/window" "${file}")
    string(REGEX REPLACE "/.*" "" folder "${name}")
    file(STRINGS "${file}" includes REGEX "^#include \"window/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"window/([^\"]*)\".*" "\\1" target "${line}")
        if(target MATCHES "/")
            string(REGEX REPLACE "/.*" "" targetFolder "${target}")
        else()
            set(targetFolder "")
        endif()
        if(NOT targetFolder STREQUAL folder AND NOT targetFolder STREQUAL "widgets")
            list(APPEND found "src/window/${name}: window/${target}")
        endif()
    endforeach()
endforeach()
if(found)
    list(LENGTH found count)
    list(JOIN found "\n  " lines)
    message(FATAL_ERROR "${count} include(s) cross the window's folders (ARCHITECTURE.md, src/window):\n  ${lines}")
endif()
