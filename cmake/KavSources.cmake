# Collects the sources of a folder. Files named *_win.cpp build only on Windows and
# *_unix.cpp only elsewhere, so platform code is chosen here and nowhere else.
function(kav_collect_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${dir}/*.cpp ${dir}/*.h)
    list(APPEND all ${found})
  endforeach()
  if(WIN32)
    list(FILTER all EXCLUDE REGEX "_unix\\.cpp$")
  else()
    list(FILTER all EXCLUDE REGEX "_win\\.cpp$")
  endif()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

set(KAV_PCH_HEADERS
  <QtCore/QString> <QtCore/QVariant> <QtCore/QVariantMap> <QtCore/QList>
  <QtCore/QJsonObject> <QtCore/QJsonArray> <QtCore/QJsonValue> <QtCore/QJsonDocument>
  <QtCore/QDateTime> <QtCore/QHash> <QtCore/QObject> <QtCore/QPointer>
  <QtSql/QSqlDatabase> <QtSql/QSqlQuery>
  <qcoro/qcorotask.h>)

# AUTOMOC with Ninja does not notice a source that a glob added since its last run: its
# moc step depends only on the files it has seen. When the list of a target's sources
# changes, the step's timestamp is removed at configure time so that it runs again.
function(kav_autogen_guard target)
  get_target_property(_srcs ${target} SOURCES)
  set(_list "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
  string(REPLACE ";" "\n" _text "${_srcs}")
  set(_old "")
  if(EXISTS ${_list})
    file(READ ${_list} _old)
  endif()
  if(NOT _old STREQUAL "${_text}\n")
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
    file(WRITE ${_list} "${_text}\n")
  endif()
endfunction()
