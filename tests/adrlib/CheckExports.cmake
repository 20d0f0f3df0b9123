# Fails unless the library's dynamic symbol table defines exactly its public exports.
# Usage: cmake -DNM=<nm> -DLIBRARY=<libadr.so> [-DSANITIZED=ON] -P CheckExports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE table
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()

set(expected
    ExtractItem          # C linkage, plain name
    _ZN7CAdrDLLC1Ev      # CAdrDLL::CAdrDLL() (complete and base object)
    _ZN7CAdrDLLC2Ev
    _ZN7CAdrDLLaSERKS_   # CAdrDLL::operator=(const CAdrDLL&)
    _Z8fnAdrDLLv         # int fnAdrDLL()
    nAdrDLL)             # int nAdrDLL
string(REPLACE "\n" ";" lines "${table}")
set(found)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* " "" name "${line}")
  if(name STREQUAL "")
    continue()
  endif()
  # The sanitizers add ODR indicators for exported variables and type information for the
  # types of exported functions, and the fuzzing build the bounds of its coverage sections;
  # those are the toolchain's, not ours.
  if(SANITIZED AND name MATCHES "^(__odr_asan_gen_.*|_ZT[IS]F.*E|__(start|stop)___sancov_.*)$")
    continue()
  endif()
  list(APPEND found ${name})
endforeach()
list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exports of ${LIBRARY}:\n  found    ${found}\n  expected ${expected}")
endif()
string(REGEX MATCH "[^\n]* ExtractItem" line "${table}")
if(NOT line MATCHES " T ExtractItem$")
  message(FATAL_ERROR "ExtractItem is not a defined function: '${line}'")
endif()
message(STATUS "exports of ${LIBRARY}: ${found}")
