# The Debian package: CPack reads the install rules, so the package and `cmake --install` lay
# out the same tree, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quotera)
set(CPACK_PACKAGE_VENDOR "Kelvane Software")
set(CPACK_PACKAGE_VERSION
    ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compares the shipping rates of every carrier for one parcel")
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
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
include(CPack)
