# add_fuzzer(name source... LIBS lib...): a libFuzzer target when WB_FUZZ is on (clang), put
# in <build>/fuzzers for scripts/fuzz.sh, and always a replay program <name>_replay that runs
# the same entry point over files or folders given on its command line, so that a crash
# reproduces without libFuzzer. The seed corpus fuzz/corpus/<name>/ runs as a test.
if(WB_FUZZ)
  # Coverage counters in all of the project's code, so that libFuzzer is led by the branches
  # of the code under test and not only by those of the fuzz entry points. The sanitizer
  # runtime answers the counters in programs that are not fuzzers.
  target_compile_options(wb_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

function(add_fuzzer name)
  cmake_parse_arguments(FZ "" "" "LIBS" ${ARGN})
  if(WB_FUZZ)
    add_executable(${name} ${FZ_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE wb_options ${FZ_LIBS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  endif()
  add_executable(${name}_replay ${FZ_UNPARSED_ARGUMENTS} ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
  target_link_libraries(${name}_replay PRIVATE wb_options ${FZ_LIBS})
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  if(EXISTS ${corpus})
    add_test(NAME ${name}_seeds COMMAND ${name}_replay ${corpus})
  endif()
endfunction()
