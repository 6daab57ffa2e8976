# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged package before it is packed; the staged
# files are under CPACK_TEMPORARY_INSTALL_DIRECTORY plus the install prefix.
# - The programs are stripped as Debian's dh_strip strips them: their symbols, the .comment
#   section (the compiler's version strings) and .note.
# - Every folder and file gets the mode Debian's dh_fixperms gives it, whatever the builder's
#   umask made: folders and programs 0755, every other file 0644.
if(NOT CPACK_KALVON_STRIP)
    message(FATAL_ERROR "No strip program was found when the build was configured")
endif()
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
foreach(program IN LISTS CPACK_KALVON_PROGRAMS)
    set(file ${staged}${CPACK_PACKAGING_INSTALL_PREFIX}/${program})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} is not in the staged package")
    endif()
    execute_process(COMMAND ${CPACK_KALVON_STRIP} --remove-section=.comment --remove-section=.note ${file}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Stripping ${file} failed")
    endif()
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false ${staged}/*)
file(GLOB_RECURSE folders LIST_DIRECTORIES true ${staged}/*)
list(REMOVE_ITEM folders ${files})
file(CHMOD ${staged} ${folders} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
if(files)
    file(CHMOD ${files} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
foreach(program IN LISTS CPACK_KALVON_PROGRAMS)
    file(CHMOD ${staged}${CPACK_PACKAGING_INSTALL_PREFIX}/${program} PERMISSIONS OWNER_READ OWNER_WRITE
        OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
