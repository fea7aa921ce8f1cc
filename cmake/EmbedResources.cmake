# zbx_embed_resources(TARGET t ENTRIES TYPE ID FILE [TYPE ID FILE ...] [DEPENDS targets...])
#
# Embeds each FILE (relative paths are taken from the calling folder) as resource ID of TYPE
# (BITMAP, ZBRX_SOUND, ...) in target t, an executable or a library (call it once per target).
# FindResource(TYPE, ID) then returns its bytes in t and in every program that links t. The
# files become byte arrays in a source generated at build time (EmbedResourcesWrite.cmake), a
# form every compiler takes, the WebAssembly one included; a changed file regenerates it.
# DEPENDS names targets that produce the files, e.g. zbx_assets.
set(ZBX_EMBED_WRITER ${CMAKE_CURRENT_LIST_DIR}/EmbedResourcesWrite.cmake)

function(zbx_embed_resources)
  cmake_parse_arguments(R "" "TARGET" "ENTRIES;DEPENDS" ${ARGN})
  list(LENGTH R_ENTRIES count)
  math(EXPR remainder "${count} % 3")
  if(NOT R_TARGET OR count EQUAL 0 OR NOT remainder EQUAL 0)
    message(FATAL_ERROR "zbx_embed_resources: TARGET t ENTRIES TYPE ID FILE ...")
  endif()
  string(MAKE_C_IDENTIFIER "${R_TARGET}" symbol_base)
  set(entries "")
  set(files "")
  math(EXPR last "${count} / 3 - 1")
  foreach(i RANGE ${last})
    math(EXPR at "${i} * 3")
    list(GET R_ENTRIES ${at} type)
    math(EXPR at "${at} + 1")
    list(GET R_ENTRIES ${at} id)
    math(EXPR at "${at} + 1")
    list(GET R_ENTRIES ${at} file)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    if(NOT type MATCHES "^[A-Za-z0-9_]+$" OR NOT id MATCHES "^-?[0-9]+$" OR file MATCHES "[\"\\\\\n;]")
      message(FATAL_ERROR "zbx_embed_resources: bad entry ${type} ${id} ${file}")
    endif()
    string(APPEND entries "zbx_embed_entry(\"${type}\" \"${id}\" \"${file}\")\n")
    list(APPEND files ${file})
  endforeach()
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${R_TARGET}_resources.list.cmake)
  file(GENERATE OUTPUT ${list_file} CONTENT "${entries}")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${R_TARGET}_resources.cc)
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DOUT=${source} -DSYMBOL=${symbol_base}
            -DTARGET=${R_TARGET} -P ${ZBX_EMBED_WRITER}
    DEPENDS ${files} ${list_file} ${ZBX_EMBED_WRITER}
    COMMENT "Embedding the resources of ${R_TARGET}"
    VERBATIM)
  set(lib ${R_TARGET}_resources)
  if(TARGET ${lib})
    message(FATAL_ERROR "zbx_embed_resources: call it once per target (${R_TARGET})")
  endif()
  add_library(${lib} STATIC ${source})
  target_link_libraries(${lib} PRIVATE zbx_shell)
  if(R_DEPENDS)
    add_dependencies(${lib} ${R_DEPENDS})
  endif()
  # Nothing refers to the generated table by name: link it whole so that it is kept.
  target_link_libraries(${R_TARGET} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>"
    zbx_shell)
endfunction()
