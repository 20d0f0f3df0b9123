# One INTERFACE target that carries the language standard, the warnings and the
# sanitizer flags; every target of the project links it.
add_library(wb_options INTERFACE)
target_compile_features(wb_options INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

target_compile_options(wb_options INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                                            -Wcast-align $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
if(WB_WERROR)
  target_compile_options(wb_options INTERFACE -Werror)
endif()

if(WB_SANITIZE)
  set(WB_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                         -fno-omit-frame-pointer)
  target_compile_options(wb_options INTERFACE ${WB_SANITIZER_FLAGS})
  target_link_options(wb_options INTERFACE ${WB_SANITIZER_FLAGS})
endif()

# Qt targets additionally link this: no silent conversion of 8-bit text to QString,
# since our 8-bit texts are GBK, not ASCII.
add_library(wb_qt_options INTERFACE)
target_link_libraries(wb_qt_options INTERFACE wb_options)
target_compile_definitions(wb_qt_options INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                                                   QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
