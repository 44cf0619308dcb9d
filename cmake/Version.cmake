# The version every program prints with --version: the project's version, and
# in a git checkout what `git describe` says of it. The header is written
# anew at every build (cmake/WriteVersion.cmake); the library holds the one
# function that reads it, so only it recompiles when the version changes.
set(KIERTOLA_VERSION_HEADER ${CMAKE_BINARY_DIR}/generated/kiertola_version.h)
add_custom_target(kiertola_version_header
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT=${KIERTOLA_VERSION_HEADER}
          -DPROJECT_VERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/WriteVersion.cmake
  BYPRODUCTS ${KIERTOLA_VERSION_HEADER}
  COMMENT "Version header"
  VERBATIM)
