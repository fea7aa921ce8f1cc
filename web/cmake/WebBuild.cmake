# The browser build: the game program compiled to WebAssembly by emscripten (emcmake cmake),
# with both control modules linked in. scripts/web.sh configures it:
#
#   emcmake cmake -S . -B build-web -DZBX_WEB_DEPS=<libraries> -DZBX_HOST_BUILD=build
#
# ZBX_WEB_DEPS holds the libraries built for WebAssembly (web/deps/build-deps.sh); the files the
# host's build-time tools make (pictures, sounds, the play screen's form, the Shift-JIS tables)
# come from the native build ZBX_HOST_BUILD, which web.sh builds first. Tests, fuzzers and tools
# are the native build's business and are left out.

set(ZBX_WEB_DEPS "" CACHE PATH "Libraries built for WebAssembly (web/deps/build-deps.sh)")
set(ZBX_HOST_BUILD "" CACHE PATH "The native build whose build-time tools made the game's files")
foreach(var ZBX_WEB_DEPS ZBX_HOST_BUILD)
  if(NOT IS_DIRECTORY "${${var}}")
    message(FATAL_ERROR "The browser build needs ${var} (see web/cmake/WebBuild.cmake)")
  endif()
endforeach()

# Where the page mounts the stored program folder (web/page/zubrix-page.js).
set(ZBX_WEB_APPDIR /zubrix)

# Every C++ file may throw: exceptions on (the JavaScript form; the wasm form breaks the pauses).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fexceptions>)
add_link_options(-fexceptions)

# Embedded resources are linked whole (cmake/EmbedResources.cmake); wasm-ld knows how, CMake's
# emscripten platform does not say so.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# --- The libraries, as the native build names them.
function(zbx_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib IN LISTS L_LIBS)
    list(APPEND libs ${ZBX_WEB_DEPS}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}" INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()
zbx_web_library(PkgConfig::SDL2 INCLUDES ${ZBX_WEB_DEPS}/include/SDL2 LIBS SDL2)
zbx_web_library(PkgConfig::SDL2_TTF INCLUDES ${ZBX_WEB_DEPS}/include/SDL2
  LIBS SDL2_ttf harfbuzz freetype)
zbx_web_library(SQLite::SQLite3 INCLUDES ${ZBX_WEB_DEPS}/include LIBS sqlite3)
zbx_web_library(ZLIB::ZLIB INCLUDES ${ZBX_WEB_DEPS}/include LIBS z)
# Named by targets the browser build never builds (tests, tools, the desktop's sound).
foreach(name PkgConfig::SDL2_MIXER PkgConfig::SDL2_IMAGE PkgConfig::FONTCONFIG
    Threads::Threads GTest::gtest GTest::gmock GTest::gtest_main benchmark::benchmark)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
endforeach()

# --- What the host build made.
add_executable(zbx-cp932-table IMPORTED GLOBAL)
set_target_properties(zbx-cp932-table PROPERTIES
  IMPORTED_LOCATION ${ZBX_HOST_BUILD}/tools/cp932_table/zbx-cp932-table)
# zbx_host_files(TARGET t DIR d): copies the host build's folder d into this build at configure
# time (so that the game's CMake finds the files) and again, when they changed, at build time.
function(zbx_host_files target dir)
  file(GLOB files RELATIVE ${ZBX_HOST_BUILD}/${dir} ${ZBX_HOST_BUILD}/${dir}/*)
  if(NOT files)
    message(FATAL_ERROR "The host build has no ${dir}/ yet: build it first (scripts/web.sh)")
  endif()
  file(COPY ${ZBX_HOST_BUILD}/${dir}/ DESTINATION ${CMAKE_BINARY_DIR}/${dir})
  set(sources)
  set(copies)
  foreach(f IN LISTS files)
    list(APPEND sources ${ZBX_HOST_BUILD}/${dir}/${f})
    list(APPEND copies ${CMAKE_BINARY_DIR}/${dir}/${f})
  endforeach()
  add_custom_target(${target}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${sources} ${CMAKE_BINARY_DIR}/${dir}
    BYPRODUCTS ${copies}
    COMMENT "Taking ${dir}/ from the host build")
endfunction()
zbx_host_files(zbx_assets assets)
zbx_host_files(zbx_play_form forms)
# The question sets go into the page's files (web.sh), not into the program.
add_custom_target(zbx_questions)

# --- Tests and fuzzers are the native build's: here their targets exist (the folders set them
# up further) but are never built.
function(zbx_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
endfunction()
function(zbx_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
endfunction()

# The folders the game is made of. The framework first: its module functions are replaced below.
add_subdirectory(base)
add_subdirectory(component)
# No transcript tests, and no module pictures (only the desktop's tools show them).
function(zbx_add_transcript_test)
endfunction()
function(zbx_add_module_art)
endfunction()

# zbx_add_control_module(NAME SOURCES... LIBS...): here, a static library linked into the
# program. On the desktop each module is a file with its own private copy of the framework; here
# each module gets its own copy too, compiled into a namespace of its own (zbx_NAME), with its
# four entry points named NAME_DllGetClassObject and so on; the program hands them to the
# loader (component/linked_module.h). The ABI's own definitions (abi_shared.cc) stay the
# program's, once.
function(zbx_add_control_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  set(pending zbx_component_module zbx_component_entry ${M_LIBS})
  set(sources)
  foreach(s IN LISTS M_SOURCES)
    if(s MATCHES "^\\$<TARGET_OBJECTS:(.+)>$")
      list(APPEND pending ${CMAKE_MATCH_1})
    else()
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
      list(APPEND sources ${s})
    endif()
  endforeach()
  # Every library of the project the module is made of, with the ones they link.
  set(seen)
  while(pending)
    list(POP_FRONT pending t)
    if(t IN_LIST seen OR NOT TARGET ${t} OR NOT t MATCHES "^zbx_")
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(files ${t} SOURCES)
    foreach(f IN LISTS files)
      cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${dir} NORMALIZE)
      if(NOT f MATCHES "/abi_shared\\.cc$")
        list(APPEND sources ${f})
      endif()
    endforeach()
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(libs)
      list(APPEND pending ${libs})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES sources)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    zbx=zbx_${name}
    ZBX_LINKED_MODULE_PATH="${ZBX_WEB_APPDIR}/${name}.so"
    DllRegisterServer=${name}_DllRegisterServer
    DllUnregisterServer=${name}_DllUnregisterServer
    DllGetClassObject=${name}_DllGetClassObject
    DllCanUnloadNow=${name}_DllCanUnloadNow)
endfunction()

add_subdirectory(overlay/compositor)
add_subdirectory(overlay/control)
add_subdirectory(archive/store)
add_subdirectory(archive/control)
add_subdirectory(shell)
add_subdirectory(game)
# The desktop's tools the browser needs, from their sources (their folders also build the tools
# themselves, tests and build-time files): the standard sets' install, which the program runs
# itself, and the class report and backup of the teacher page.
set(t ${PROJECT_SOURCE_DIR}/tools)
add_library(zbx_grade_setup STATIC
  ${t}/setup/grade_setup.cc ${t}/setup/kept_scores.cc ${t}/setup/set_install.cc)
add_library(zbx_report_lib STATIC
  ${t}/report/class_report.cc ${t}/report/report_csv.cc ${t}/report/report_html.cc
  ${t}/report/report_sources.cc ${t}/questions/question_file.cc)
add_library(zbx_backup_lib STATIC ${t}/backup/backup_file.cc ${t}/backup/backup_set.cc)
target_link_libraries(zbx_backup_lib PRIVATE ZLIB::ZLIB SQLite::SQLite3)
foreach(lib zbx_grade_setup zbx_report_lib zbx_backup_lib)
  target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${lib} PUBLIC zbx_shell)
endforeach()

# --- The program itself and its page.
add_subdirectory(web)
