# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged package before it is packed: strips the
# programs as Debian's dh_strip does, with their symbols, the .comment section (the compiler's
# version strings) and .note. The staged files are under CPACK_TEMPORARY_INSTALL_DIRECTORY plus
# the install prefix.
if(NOT CPACK_KALVON_STRIP)
    message(FATAL_ERROR "No strip program was found when the build was configured")
endif()
foreach(program IN LISTS CPACK_KALVON_PROGRAMS)
    set(file ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${program})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} is not in the staged package")
    endif()
    execute_process(COMMAND ${CPACK_KALVON_STRIP} --remove-section=.comment --remove-section=.note ${file}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Stripping ${file} failed")
    endif()
endforeach()
