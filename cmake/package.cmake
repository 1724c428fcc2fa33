# The Debian package: `cpack` in the build folder writes quonder_<version>_<arch>.deb, which
# installs the game under /usr (the program as /usr/games/quonder, its data in
# /usr/share/games/quonder/), stripped, its runtime libraries found by dpkg-shlibdeps.
# scripts/package.sh makes it from a release build of the game alone.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quonder)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quonder developers <developers@quonder.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-blocks puzzle game")
set(CPACK_PACKAGE_DESCRIPTION [[
Pieces of three blocks, stacked in one column, fall into a well eleven cells
wide and twenty deep. Line up three or more blocks of one colour across, down
or diagonally to make them vanish, and clear the whole well to finish a level.
The fifteen best results are kept for each player in ~/.local/share/quonder/.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The same package, byte for byte, from any folder on any day: cpack dates the archive's members
# and every file in it SOURCE_DATE_EPOCH, which is the packager's when set (when cpack runs, else
# when the build was configured), else noon UTC of the release day, the changelog entry's time.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(QUONDER_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND date -u -d "${QUONDER_RELEASE_DATE} 12:00" +%s
                    OUTPUT_VARIABLE QUONDER_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} @ONLY CONTENT [[
# Read by cpack before it packs (see cmake/package.cmake).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} @QUONDER_SOURCE_DATE_EPOCH@)
endif()
]])
include(CPack)
