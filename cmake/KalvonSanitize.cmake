# The Sanitize build type: AddressSanitizer (LeakSanitizer included) and
# UndefinedBehaviorSanitizer, optimised lightly so the suite stays quick and stack traces stay
# readable. Every target of the tree is built with it, the test programs and the bot plug-in
# included. `./kalvon.sh sanitize` sets the run-time options (UBSan halts on its first report)
# and the suppressions of third-party libraries (cmake/sanitizers/). Debug information is line
# tables only (-g1): the reports keep function names, files and lines, and the build takes a
# third less time (the test command builds part of it in every run).
#
# KALVON_LIBFUZZER (clang only) builds with the same sanitizers plus libFuzzer's coverage, for
# the targets of fuzz/; there every report ends the run.

set(KALVON_SANITIZERS "-fsanitize=address,undefined")

set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1 ${KALVON_SANITIZERS} -fno-omit-frame-pointer" CACHE STRING
    "C++ flags of the Sanitize build type" FORCE)
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_SANITIZE "${KALVON_SANITIZERS}" CACHE STRING
        "Linker flags of the Sanitize build type" FORCE)
endforeach()
mark_as_advanced(CMAKE_CXX_FLAGS_SANITIZE CMAKE_EXE_LINKER_FLAGS_SANITIZE
    CMAKE_SHARED_LINKER_FLAGS_SANITIZE CMAKE_MODULE_LINKER_FLAGS_SANITIZE)

option(KALVON_LIBFUZZER "Build the fuzz targets for libFuzzer (clang; ASan and UBSan on)" OFF)
if(KALVON_LIBFUZZER)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KALVON_LIBFUZZER needs clang (configure with CXX=clang++)")
    endif()
    # Coverage for libFuzzer in every library; the fuzzer's own main goes only into the targets.
    add_compile_options(-fsanitize=fuzzer-no-link ${KALVON_SANITIZERS} -fno-sanitize-recover=all
        -fno-omit-frame-pointer -g)
    add_link_options(${KALVON_SANITIZERS})
endif()

# The layers every wire line, music file and audio message passes through (the wire codec, the
# music checks, the audio program and its messages), said here only. The test command, and so
# CI, builds them once more with the sanitizers in build-sanitize/ (target sanitized_layers, with
# what they stand on) and runs there, labelled "sanitized", the tests of the layers of
# KALVON_SANITIZED_TESTS (the test programs of those layers) and the replays of the fuzz corpora
# of the decoders of those of KALVON_SANITIZED_REPLAYS (the fuzz targets that link one). The wire's and the music's own tests are left to
# ./kalvon.sh sanitize: they would double the time this takes.
set(KALVON_SANITIZED_TESTS kalvon_audiowire kalvon_audio)
set(KALVON_SANITIZED_REPLAYS kalvon_wire kalvon_music kalvon_audiowire)

# Adds `target` to the target sanitized_layers.
function(kalvon_join_sanitized_layers target)
    if(NOT TARGET sanitized_layers)
        add_custom_target(sanitized_layers)
    endif()
    add_dependencies(sanitized_layers ${target})
endfunction()
