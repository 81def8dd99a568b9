# OpenWebAddress and the help page: Qt Gui for QDesktopServices, no widgets, so the seam's test
# runs without a window system.
find_package(Qt6 REQUIRED COMPONENTS Gui)
add_library(quotera_web_address STATIC
    ${CMAKE_CURRENT_LIST_DIR}/WebAddress.cpp ${CMAKE_CURRENT_LIST_DIR}/WebAddress.h)
target_link_libraries(quotera_web_address
    PUBLIC quotera_options quotera_settings Qt6::Gui PRIVATE quotera_carrier_text)
