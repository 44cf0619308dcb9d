# Run at every build (cmake -P): writes the version header when what it would
# hold has changed, so a commit shows in --version without a new configure
# and an unchanged checkout rebuilds nothing.
#   -DSOURCE_DIR=... -DOUTPUT=... -DPROJECT_VERSION=...
set(described "")
find_program(GIT_PROGRAM git)
if(GIT_PROGRAM AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_PROGRAM}" -C "${SOURCE_DIR}" describe --tags --always --dirty
                  OUTPUT_VARIABLE described RESULT_VARIABLE result ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    set(described "")
  endif()
endif()
set(version "${PROJECT_VERSION}")
if(described)
  set(version "${PROJECT_VERSION} (git ${described})")
endif()
set(text "// Made by cmake/WriteVersion.cmake at build time.\n#pragma once\n#define KIERTOLA_VERSION \"${version}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
