include(GoogleTest)

# zbx_plays(TARGET...): what the installed game needs built; the `play` target builds these.
function(zbx_plays)
  set_property(GLOBAL APPEND PROPERTY ZBX_PLAY_TARGETS ${ARGN})
endfunction()

# zbx_add_test(NAME SOURCES... LIBS...): one GoogleTest executable registered with CTest.
# With ZBX_TESTS off the target still exists, so a folder may add to it, but nothing builds it.
function(zbx_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ZBX_TESTS)
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS})
    return()
  endif()
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/test_main.cc)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# zbx_add_fuzzer(NAME SOURCES... LIBS... [CORPUS dir]): a libFuzzer target.
# With ZBX_FUZZ on (clang), it is a real fuzzer run briefly by CTest; otherwise a plain
# driver that replays the seed corpus, so the target still builds and its seeds stay green.
# A file fuzz.dict beside the target's CMakeLists.txt is its dictionary (the format's tokens).
# fuzz/run_all.py runs every target for a given time.
set(ZBX_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under CTest")
function(zbx_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT ZBX_TESTS)
    add_executable(${name} EXCLUDE_FROM_ALL ${F_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cc)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    return()
  endif()
  if(ZBX_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(corpus_work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    file(MAKE_DIRECTORY ${corpus_work})
    set(args -max_total_time=${ZBX_FUZZ_SECONDS} -rss_limit_mb=2048 -timeout=10 ${corpus_work})
    if(F_CORPUS)
      list(APPEND args ${F_CORPUS})
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz.dict)
      list(PREPEND args -dict=${CMAKE_CURRENT_SOURCE_DIR}/fuzz.dict)
    endif()
    add_dependencies(fuzzers ${name})
    add_test(NAME ${name} COMMAND ${name} ${args})
    set_tests_properties(${name} PROPERTIES LABELS fuzz)
  else()
    add_executable(${name} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cc)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    if(F_CORPUS)
      add_test(NAME ${name}_seeds COMMAND ${name} ${F_CORPUS})
    endif()
  endif()
endfunction()
