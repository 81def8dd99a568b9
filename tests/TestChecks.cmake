# Checks on the test build itself (the walk over the targets' sources is in
# cmake/SourceListCheck.cmake).

# A test named <name>_links_no_widgets that fails when the test program `target` links one of
# the Qt libraries given after it (Qt6Widgets, Qt6Gui): the logic it tests must stay without.
function(quotera_add_links_no_widgets_test name target)
    set(patterns "")
    foreach(library IN LISTS ARGN)
        string(APPEND patterns " -e ${library}")
    endforeach()
    add_test(NAME ${name}_links_no_widgets
        COMMAND sh -c "! ldd \"$<TARGET_FILE:${target}>\" | grep -q${patterns}")
endfunction()

# Stops the configuration when a source file under the tests folder is built by no test
# target: a test that is never built never runs, and nothing else would tell.
function(quotera_check_every_test_source_is_built)
    quotera_target_sources_below(${CMAKE_CURRENT_SOURCE_DIR} built)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(unbuilt "")
    foreach(source IN LISTS sources)
        if(NOT source IN_LIST built)
            file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
            list(APPEND unbuilt ${relative})
        endif()
    endforeach()
    if(unbuilt)
        list(JOIN unbuilt "\n  " listed)
        message(FATAL_ERROR "Test sources that no test target builds:\n  ${listed}")
    endif()
endfunction()
