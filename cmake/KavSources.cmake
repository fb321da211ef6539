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
