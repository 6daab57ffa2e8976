# Fails when a C++ source under SOURCE_DIR/src breaks the naming rule of ARCHITECTURE.md, and
# names each offending identifier with its file:
# - no form-designer handler names (a control or timer name and an event: cmdStart_Click,
#   lstRooms_DblClick, tmrMain_Timer): a handler is named by what it does;
# - members are m_lowerCamel (m_teamName, never m_TeamName).
# Run as: cmake -DSOURCE_DIR=<tree> -P CheckNames.cmake
set(events "Click|DblClick|Change|KeyPress|KeyDown|KeyUp|MouseDown|MouseUp|MouseMove|Timer|GotFocus|LostFocus|Load|Unload|Resize|Paint|Scroll|DataArrival|Error|Connect|Close")
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE files "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
list(SORT files)
set(found)
foreach(file IN LISTS files)
    file(READ "${file}" text)
    # A leading character keeps the match to whole identifiers.
    set(text " ${text}")
    string(REGEX MATCHALL "[^A-Za-z0-9_][a-z]+[A-Z][A-Za-z0-9]*_(${events})[^A-Za-z0-9_]" handlers "${text}")
    string(REGEX MATCHALL "[^A-Za-z0-9_]m_[A-Z][A-Za-z0-9_]*" members "${text}")
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    foreach(match IN LISTS handlers members)
        string(REGEX REPLACE "^[^A-Za-z0-9_]" "" match "${match}")
        string(REGEX REPLACE "[^A-Za-z0-9_]$" "" match "${match}")
        list(APPEND found "${name}: ${match}")
    endforeach()
endforeach()
if(found)
    list(REMOVE_DUPLICATES found)
    list(LENGTH found count)
    list(JOIN found "\n  " names)
    message(FATAL_ERROR "${count} name(s) break the naming rule (ARCHITECTURE.md, \"Names\"):\n  ${names}")
endif()
