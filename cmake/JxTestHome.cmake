# Every test runs with HOME in the build tree. The programs under test keep their settings in
# the user's home folder (Documents/..., .config/...), and every waveform window reads and makes
# its settings file there: a suite run must neither read a developer's own settings nor leave
# files in that home. A test that needs an empty home of its own still makes one
# (core/settings/tests/ShellFolderFixture.h).
set(JX_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${JX_TEST_HOME})
set(_jx_test_home_ctest ${CMAKE_BINARY_DIR}/JxTestHome.cmake)
file(WRITE ${_jx_test_home_ctest}
  "# Written by cmake/JxTestHome.cmake: the home folder of every test.\nset(ENV{HOME} \"${JX_TEST_HOME}\")\n")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${_jx_test_home_ctest})
