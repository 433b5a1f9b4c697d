# Fails when a source file breaks the layering of src/, in either of two ways.
#
# Widgets in a core folder: the core folders (common, settings, sheet, store, net; their
# ui/ subfolders excepted) build without Qt Widgets, so that their libraries and tests do
# not depend on windows. A widget header is any header of Qt Widgets, or of Qt Print
# Support, which is built on it; printing on a QPrinter belongs to the sheet, so
# src/sheet may include <QPrinter> (QPageLayout is Qt Gui and allowed everywhere).
#
# Includes against the arrows: a folder ("sheet", "sheet/ui") may include the headers of
# another folder ("common/Cp1250.h") only where the arrows lead there, directly or through
# other folders. The arrows are the lines "folder -> folder folder ..." of the file ARROWS
# (README.md's "Source layout"), one line for every folder with sources; each arrow is a
# link of the folder's library.
#
#   cmake -DSOURCE_ROOT=<src> -DQT_HEADERS=<Qt's include folder> -DARROWS=<README.md>
#         -P check-core-includes.cmake
cmake_minimum_required(VERSION 3.25)

set(core_folders common settings sheet store net)
set(allowed_in_sheet QPrinter qprinter.h)

foreach(module QtWidgets QtPrintSupport)
  file(GLOB headers RELATIVE "${QT_HEADERS}/${module}" "${QT_HEADERS}/${module}/*")
  if(NOT headers)
    message(FATAL_ERROR "No ${module} headers in ${QT_HEADERS}/${module}: nothing to check against")
  endif()
  list(APPEND widget_headers ${headers})
endforeach()

set(offenders 0)
foreach(folder IN LISTS core_folders)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_ROOT}" LIST_DIRECTORIES false
       "${SOURCE_ROOT}/${folder}/*.h" "${SOURCE_ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    if(source MATCHES "(^|/)ui/")
      continue()
    endif()
    file(STRINGS "${SOURCE_ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*$" "\\1" header "${line}")
      # <QtWidgets/QLabel> and <QLabel> name the same header
      string(REGEX REPLACE "^(QtWidgets|QtPrintSupport)/" "" name "${header}")
      if(NOT name IN_LIST widget_headers)
        continue()
      endif()
      if(folder STREQUAL "sheet" AND name IN_LIST allowed_in_sheet)
        continue()
      endif()
      message("${source}: #include <${header}>")
      math(EXPR offenders "${offenders} + 1")
    endforeach()
  endforeach()
endforeach()

# ---- includes against the arrows ----

# The folder a path under SOURCE_ROOT belongs to: its first part, with "/ui" when the next
# part is the ui/ subfolder ("sheet/ui/TAKatalog.h" is in "sheet/ui").
function(folder_of path out)
  if(path MATCHES "^([^/]+/ui)/[^/]+$")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Variable names for a folder's arrows: "sheet/ui" is kept as "sheet_ui".
function(key_of folder out)
  string(REPLACE "/" "_" key "${folder}")
  set(${out} "${key}" PARENT_SCOPE)
endfunction()

file(STRINGS "${ARROWS}" arrow_lines REGEX "^[a-z]+(/ui)? +->( +[a-z/ ]*)?$")
if(NOT arrow_lines)
  message(FATAL_ERROR "No arrows (lines \"folder -> folder ...\") in ${ARROWS}")
endif()
set(folders "")
foreach(line IN LISTS arrow_lines)
  string(REGEX REPLACE "^([a-z/]+) +->.*$" "\\1" from "${line}")
  string(REGEX REPLACE "^[a-z/]+ +-> *" "" targets "${line}")
  string(REGEX REPLACE " +" ";" targets "${targets}")
  key_of("${from}" key)
  set(arrows_${key} ${targets})
  list(APPEND folders "${from}")
endforeach()

# Where each folder reaches: its arrows, and theirs in turn.
foreach(folder IN LISTS folders)
  key_of("${folder}" key)
  set(reach ${arrows_${key}})
  set(next ${reach})
  while(next)
    list(POP_FRONT next step)
    key_of("${step}" step_key)
    foreach(target IN LISTS arrows_${step_key})
      if(NOT target IN_LIST reach)
        list(APPEND reach "${target}")
        list(APPEND next "${target}")
      endif()
    endforeach()
  endwhile()
  set(reach_${key} ${reach})
endforeach()

set(against 0)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_ROOT}" LIST_DIRECTORIES false
     "${SOURCE_ROOT}/*.h" "${SOURCE_ROOT}/*.cpp")
foreach(source IN LISTS sources)
  folder_of("${source}" folder)
  if(folder STREQUAL "")
    continue()
  endif()
  if(NOT folder IN_LIST folders)
    message("${source}: ${folder} has no line of arrows in ${ARROWS}")
    math(EXPR against "${against} + 1")
    continue()
  endif()
  key_of("${folder}" key)
  file(STRINGS "${SOURCE_ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    folder_of("${header}" target)
    # A header without a folder is the folder's own (or generated beside the source).
    if(target STREQUAL "" OR target STREQUAL folder OR NOT target IN_LIST folders)
      continue()
    endif()
    if(target IN_LIST reach_${key})
      continue()
    endif()
    message("${source}: #include \"${header}\" (no arrow leads from ${folder} to ${target})")
    math(EXPR against "${against} + 1")
  endforeach()
endforeach()

if(offenders GREATER 0 OR against GREATER 0)
  message(FATAL_ERROR "${offenders} widget header includes in core sources, ${against} includes against the arrows")
endif()
message("no widget header in core sources, no include against the arrows")
