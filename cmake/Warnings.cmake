# Warnings for the project's own targets; third-party headers are included as
# system headers, so warnings as errors apply to our code only. They are on in
# our development and CI builds (make test turns them on); a release build by
# anyone else, with another compiler or optimiser, is not stopped by a warning.
option(KIERTOLA_WERROR "Treat warnings of the project's own code as errors" OFF)

function(kiertola_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wnull-dereference -Wdouble-promotion -Wformat=2)
  # GCC 12 at -O3 reports overlapping copies inside std::string's own
  # operator+ (a false report about the library's inlined code, mended in
  # GCC 13), so that warning is left to newer compilers.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(KIERTOLA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
