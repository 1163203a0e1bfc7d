# libFuzzer targets. One declaration serves two builds:
#  - the normal build links each target with a replay driver and runs its
#    seed corpus as a CTest test, so the targets always compile and the seeds
#    stay crash-free under the sanitizer build;
#  - -DHEXOR_FUZZ=ON (clang) links them with libFuzzer and lists them in
#    fuzzers.txt for scripts/fuzz.sh.
#
#   hexor_add_fuzzer(NAME n SOURCES a.cpp... LIBS lib... CORPUS dir)
function(hexor_add_fuzzer)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  set(target fuzz_${F_NAME})
  if(HEXOR_FUZZ)
    add_executable(${target} ${F_SOURCES})
    target_link_libraries(${target} PRIVATE ${F_LIBS})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers ${target})
    file(APPEND ${CMAKE_BINARY_DIR}/fuzzers.txt
      "${F_NAME} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${target} ${F_CORPUS}\n")
  else()
    add_executable(${target} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    target_link_libraries(${target} PRIVATE ${F_LIBS})
    add_test(NAME fuzz.replay.${F_NAME} COMMAND ${target} ${F_CORPUS})
    set_tests_properties(fuzz.replay.${F_NAME} PROPERTIES LABELS unit)
  endif()
endfunction()

if(HEXOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "HEXOR_FUZZ needs clang: CXX=clang++ CC=clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(fuzzers)
  file(REMOVE ${CMAKE_BINARY_DIR}/fuzzers.txt)
endif()
