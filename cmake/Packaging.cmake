# What `make install` puts where, and the Debian package CPack makes of it
# (`make package`). Nothing installed reads the source or the build tree: the
# programs find share/kiertola beside themselves.
# Installing and packaging take the build as it is: `make install` and `make
# package` build first, and the package check in the tests must not rebuild
# (and relink) programs other tests are running.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(KIERTOLA_PACKAGE_MAINTAINER "The Kiertola developers <kiertola@users.noreply.example.org>"
    CACHE STRING "The Debian package's maintainer, name and address")

# Manual pages and the changelog compressed as Debian keeps them; gzip -n
# keeps no time stamp, so the same sources give the same package.
find_program(KIERTOLA_GZIP gzip REQUIRED)
set(KIERTOLA_PACKAGE_STAGE ${CMAKE_BINARY_DIR}/packaging)
set(KIERTOLA_MAN_PAGES kiertola.1 kiertola-data.1)
foreach(page ${KIERTOLA_MAN_PAGES})
  add_custom_command(OUTPUT ${KIERTOLA_PACKAGE_STAGE}/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KIERTOLA_PACKAGE_STAGE}
    COMMAND ${KIERTOLA_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/docs/man/${page} > ${KIERTOLA_PACKAGE_STAGE}/${page}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page}
    VERBATIM)
  list(APPEND KIERTOLA_COMPRESSED ${KIERTOLA_PACKAGE_STAGE}/${page}.gz)
endforeach()
add_custom_command(OUTPUT ${KIERTOLA_PACKAGE_STAGE}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KIERTOLA_PACKAGE_STAGE}
  COMMAND ${KIERTOLA_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${KIERTOLA_PACKAGE_STAGE}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(kiertola_documents ALL DEPENDS ${KIERTOLA_COMPRESSED} ${KIERTOLA_PACKAGE_STAGE}/changelog.gz)

install(FILES ${KIERTOLA_COMPRESSED} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md LICENSE packaging/copyright ${KIERTOLA_PACKAGE_STAGE}/changelog.gz
              src/platform/fonts/LICENSE.Terminus src/platform/fonts/LICENSE.Spleen
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kiertola)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tracking station controller for amateur-radio satellites")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kiertola follows one amateur satellite, or a pair of them taking turns,
from their Keplerian element sets: where each is now (azimuth, elevation,
range, the point below it, its visibility circle) and when it next passes
(AOS, culmination, LOS), shown in Finnish on text rows over a world map.
It points the antennas through a parallel-port interface unit or a rotator
that Hamlib drives (rotctld included), keeps the receiver on the
Doppler-shifted down-link by tuning pulses, by CAT commands to an ICOM
transceiver or through Hamlib, and browses pass tables.
.
It runs in a window (SDL 2), in a terminal, or headless from a script.
kiertola-data makes and inspects the station's data files from text and
element sets, and makes a demo data directory to try it on.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KIERTOLA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# rotctld and rigctld, for trying the unit on Hamlib with its dummy devices.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libhamlib-utils")
include(CPack)
