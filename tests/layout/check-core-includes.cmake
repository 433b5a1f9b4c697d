# Fails when a source file of a core library includes a widget header.
#
# The core folders (common, settings, sheet, store, net; their ui/ subfolders excepted)
# build without Qt Widgets, so that their libraries and tests do not depend on windows.
# A widget header is any header of Qt Widgets, or of Qt Print Support, which is built on
# it; printing on a QPrinter belongs to the sheet, so src/sheet may include <QPrinter>
# (QPageLayout is Qt Gui and allowed everywhere).
#
#   cmake -DSOURCE_ROOT=<src> -DQT_HEADERS=<Qt's include folder> -P check-core-includes.cmake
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

if(offenders GREATER 0)
  message(FATAL_ERROR "${offenders} widget header includes in core sources")
endif()
message("no widget header in core sources")
