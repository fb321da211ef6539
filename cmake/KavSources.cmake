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

# AUTOMOC with Ninja does not notice a source that a glob added since its last run. The
# list of sources, rewritten only when it changes, is made a dependency of the target's
# moc step so that a new file reruns it.
function(kav_autogen_guard target)
  get_target_property(_srcs ${target} SOURCES)
  set(_list "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
  string(REPLACE ";" "\n" _text "${_srcs}")
  file(CONFIGURE OUTPUT ${_list} CONTENT "${_text}\n")
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${_list})
endfunction()
