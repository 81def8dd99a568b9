# The Debian packages: CPack reads the install rules, so the packages and `cmake --install` lay
# out the same tree, under /usr. The program is quotera; the module kit and the module checker
# (the install rules' dev component) are quotera-dev, from the same run.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quotera)
set(CPACK_PACKAGE_VENDOR "Kelvane Software")
set(CPACK_PACKAGE_VERSION
    ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
# Each package's first description line is its summary; CPack would put one summary before both.
set(QUOTERA_PACKAGE_SUMMARY "compares the shipping rates of every carrier for one parcel")
set(CPACK_PACKAGE_DESCRIPTION
    "Quotera asks every installed carrier module what it costs to ship one parcel and shows the
prices and transit times of every carrier's services in one table, with a handling fee added.
The table can be copied as text, HTML, links or a web-shop form, and printed. quotera-cli gives
the same quotes on a terminal; quotera-carriers stands in for the carriers' web calculators on
loopback, for trying the program and for writing modules.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kelvane Software <support@kelvane.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE http://www.kelvane.example/Quotera)
# Libraries from dpkg-shlibdeps; the font the printout's column widths are measured for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL main dev)
set(CPACK_DEBIAN_MAIN_PACKAGE_NAME quotera)
set(CPACK_DEBIAN_MAIN_PACKAGE_DEPENDS fonts-liberation)
set(CPACK_DEBIAN_MAIN_DESCRIPTION "${QUOTERA_PACKAGE_SUMMARY}
${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME quotera-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "quotera (= ${CPACK_PACKAGE_VERSION})")
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "cmake, pkg-config, g++, qt6-base-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION "kit for writing Quotera carrier modules
The header that is the whole boundary between Quotera and its carrier modules, a CMake package
(find_package(QuoteraModule), quotera_add_module) and a pkg-config file for building one, and
quotera-module-check, which runs a matrix of checks against any module file: its exports,
loading and unloading, a matrix of parcels, a cancel, and a network that fails.")
include(CPack)
