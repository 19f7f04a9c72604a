# The Debian package: the install tree under /usr, its dependencies computed from the binary
# plus what the program loads without linking it, and the files Debian asks of every package.
#   cpack --config build/CPackConfig.cmake    (./package does this on a Release build)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME deloplan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "daily planner that reminds of the day's records at log-on")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_SOURCE_DIR}/debian/description)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DELOPLAN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DELOPLAN_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The description file holds no apostrophe: CPack would write it as an XML entity.
# Loaded at run time, never linked: the fonts that stand in for the design's (Liberation for
# the sans and serif faces, URW's P052 and Bookman, DejaVu as the last resort) and Qt's Russian
# texts. The pictures and the window icon are PNG files built into the program: no SVG plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, fonts-urw-base35, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Debian's compressed manual pages, changelog and copyright file, added to the staged tree.
# CPack hands only CPACK_ variables to its scripts.
set(CPACK_DELOPLAN_DEBIAN_FOLDER ${CMAKE_CURRENT_SOURCE_DIR}/debian)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/DebianFiles.cmake)
include(CPack)
