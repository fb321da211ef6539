# Registers the test folder DIR: one executable from all its sources, one CTest test
# per tst_<Name>.cpp, run offscreen with a UTF-8 locale and a time-out.
function(kav_add_test_folder dir)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" exe "${rel}")
  string(REPLACE "-" "_" exe "${exe}")
  set(exe "test_${exe}")
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_executable(${exe} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/main/KavTestMain.cpp)
  target_link_libraries(${exe} PRIVATE kavtestsupport kavlib)
  # Longer limits for QTRY_* on a loaded machine (see the header).
  target_compile_options(${exe} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/KavQtry.h)
  if(rel MATCHES "^(pages|kav-lib/ui)")
    target_link_libraries(${exe} PRIVATE kavpages kavui kavtestsupportui Qt6::Widgets)
    target_compile_definitions(${exe} PRIVATE KAV_TEST_WIDGETS)
  endif()
  if(rel MATCHES "^app")
    # Tests of the program as a whole run the built executable.
    add_dependencies(${exe} V806)
    target_compile_definitions(${exe} PRIVATE V806_EXECUTABLE="$<TARGET_FILE:V806>")
  endif()
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  kav_autogen_guard(${exe})
  file(GLOB tsts CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
  foreach(t IN LISTS tsts)
    get_filename_component(name ${t} NAME_WE)
    string(REGEX REPLACE "^tst_" "" name ${name})
    add_test(NAME ${rel}/${name} COMMAND ${exe} ${name})
    # The time-out only catches a hang: a loaded machine may take several times longer. QtTest's
    # own per-function watchdog (5 minutes) would abort a long function first, so it gets the same limit.
    set_tests_properties(${rel}/${name} PROPERTIES
      TIMEOUT 1200
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=1200000")
  endforeach()
endfunction()
