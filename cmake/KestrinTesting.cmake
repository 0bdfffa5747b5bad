# kestrin_add_test(NAME name SOURCES ... [LIBS ...] [LABELS unit|ui|e2e ...] [ENVIRONMENT VAR=value ...])
#
# One GoogleTest executable whose tests CTest discovers one by one, with the
# given labels. Tests labelled "ui" run on Qt's offscreen platform. Every
# test executable carries the sanitizers' suppressions of what is not ours
# (Qt and the font and bus libraries below it), whether it shows a window or
# not: a library that starts Qt on its own needs them as much.
include(GoogleTest)
find_package(GTest REQUIRED)

function(kestrin_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # The machine's own serial devices stay out of the tests: an empty
  # device folder stands in for udev's list unless a test names its own.
  # So do the user's own settings and state (the COM numbers of ports.ini,
  # the window's settings, the logs): the tests read and write folders of
  # the build's own, and a test that needs a fresh one sets its own.
  set(env
    KESTRIN_DEVICE_DIR=${PROJECT_BINARY_DIR}/no-serial-devices
    XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/test-home/config
    XDG_STATE_HOME=${PROJECT_BINARY_DIR}/test-home/state
    ${T_ENVIRONMENT})
  if("ui" IN_LIST T_LABELS)
    list(APPEND env QT_QPA_PLATFORM=offscreen)
  endif()
  add_executable(${T_NAME} ${T_SOURCES}
    ${PROJECT_SOURCE_DIR}/tests/platform/vcl/qt_sanitizer_suppressions.cpp)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
    KESTRIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KESTRIN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Parameterised cases are named by their name generators; the printed
  # value of a parameter (the bytes of a struct) stays out of the name.
  gtest_discover_tests(${T_NAME}
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST
    TEST_LIST ${T_NAME}_TESTS
    PROPERTIES TIMEOUT ${T_TIMEOUT})
  # Labels and environment are lists: passed through gtest_discover_tests
  # they would fall apart into separate arguments. A file of their own sets
  # them on the discovered tests; CTest reads it after the tests' own one.
  set(properties "LABELS [==[${T_LABELS}]==]")
  if(env)
    string(APPEND properties " ENVIRONMENT [==[${env}]==]")
  endif()
  set(properties_file "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake")
  file(WRITE "${properties_file}"
    "if(${T_NAME}_TESTS)\n"
    "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ${properties})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties_file}")
endfunction()
