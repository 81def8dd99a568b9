# OpenWebAddress and the help page, through the seam: no browser is started.
add_executable(web_address_tests ${CMAKE_CURRENT_LIST_DIR}/WebAddressTest.cpp)
target_link_libraries(web_address_tests PRIVATE quotera_web_address quotera_settings
    quotera_test_support)
add_test(NAME web_address_tests COMMAND web_address_tests)
