# The linker of every tree. Most of a build's link time goes to the test programs, each a few
# hundred MB of static libraries and debug information: LLVM's lld links them in a third of the
# GNU linker's time. One thread per link: the build already runs one link per processor, and
# lld's own threads would only add their hand-over cost. -DJX_LINKER= keeps the compiler's own.

set(JX_LINKER lld CACHE STRING "Linker passed to -fuse-ld= (empty: the compiler's default)")

if(NOT JX_LINKER STREQUAL "")
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=${JX_LINKER}" JX_LINKER_WORKS)
  if(NOT JX_LINKER_WORKS)
    message(FATAL_ERROR "-fuse-ld=${JX_LINKER} does not link here (install it, or configure with -DJX_LINKER=)")
  endif()
  add_link_options(-fuse-ld=${JX_LINKER})
  if(JX_LINKER STREQUAL "lld")
    add_link_options(-Wl,--threads=1)
  endif()
endif()
