# The module kit, installed with the development component (the quotera-dev package): the
# boundary header as <quotera/rate_query.h>, the CMake package QuoteraModule and the pkg-config
# file quotera-module.pc. The module checker installs itself with the same component.
set(QUOTERA_KIT_HEADER ${PROJECT_SOURCE_DIR}/include/quotera/rate_query.h)
set(QUOTERA_KIT_CMAKEDIR lib/cmake/QuoteraModule)

include(CMakePackageConfigHelpers)
configure_file(${CMAKE_CURRENT_LIST_DIR}/QuoteraModuleConfig.cmake.in
    ${CMAKE_BINARY_DIR}/kit/QuoteraModuleConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/kit/QuoteraModuleConfigVersion.cmake
    VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}
    COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quotera-module.pc.in
    ${CMAKE_BINARY_DIR}/kit/quotera-module.pc @ONLY)

install(FILES ${QUOTERA_KIT_HEADER} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quotera COMPONENT dev)
install(FILES ${CMAKE_BINARY_DIR}/kit/QuoteraModuleConfig.cmake
    ${CMAKE_BINARY_DIR}/kit/QuoteraModuleConfigVersion.cmake
    DESTINATION ${QUOTERA_KIT_CMAKEDIR} COMPONENT dev)
install(FILES ${CMAKE_BINARY_DIR}/kit/quotera-module.pc
    DESTINATION ${CMAKE_INSTALL_DATADIR}/pkgconfig COMPONENT dev)

# The guide and the template a developer copies to start.
set(QUOTERA_KIT_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/quotera-dev)
install(FILES ${PROJECT_SOURCE_DIR}/docs/writing-a-carrier-module.md
    DESTINATION ${QUOTERA_KIT_DOCDIR} COMPONENT dev)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/module-template
    DESTINATION ${QUOTERA_KIT_DOCDIR}/examples COMPONENT dev)
