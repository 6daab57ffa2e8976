# Fails when the game or the editor can reach SDL2 or SDL2_mixer: neither needs them at start
# nor names them to load later, as their audio plays in the audio program (kalvon-audio); and
# when the audio program needs them at start, as it loads them when its device first opens, so
# that a system without them still runs the game, silent.
# Run with -DREADELF=<readelf> -DPROGRAMS=<program;...> -DAUDIO_PROGRAM=<program>.
foreach(program IN LISTS PROGRAMS AUDIO_PROGRAM)
    execute_process(COMMAND ${READELF} -d ${program} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot read the dynamic section of ${program}")
    endif()
    string(REGEX MATCHALL "Shared library: \\[libSDL2[^]]*\\]" needed "${dynamic}")
    if(needed)
        message(FATAL_ERROR "${program} needs ${needed} at start")
    endif()
endforeach()
foreach(program IN LISTS PROGRAMS)
    file(STRINGS ${program} named REGEX "libSDL2")
    if(named)
        message(FATAL_ERROR "${program} names ${named}: only the audio program may load SDL")
    endif()
endforeach()
file(STRINGS ${AUDIO_PROGRAM} named REGEX "libSDL2_mixer")
if(NOT named)
    message(FATAL_ERROR "${AUDIO_PROGRAM} does not load SDL2_mixer")
endif()
