# Shared compile settings for every target of the project: link against
# quotera_options instead of repeating flags per folder.
add_library(quotera_options INTERFACE)
target_compile_features(quotera_options INTERFACE cxx_std_17)
target_compile_options(quotera_options INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(quotera_options INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
target_include_directories(quotera_options INTERFACE ${PROJECT_SOURCE_DIR})

# GCC marks some template statics (std::to_string's, for one) as unique symbols, and the loader
# never unloads a library that carries one: carrier modules must really go away after each run.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fno-gnu-unique QUOTERA_HAS_NO_GNU_UNIQUE)
if(QUOTERA_HAS_NO_GNU_UNIQUE)
    target_compile_options(quotera_options INTERFACE -fno-gnu-unique)
endif()

option(QUOTERA_WERROR "Treat warnings as errors" OFF)
if(QUOTERA_WERROR)
    target_compile_options(quotera_options INTERFACE -Werror)
endif()

option(QUOTERA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QUOTERA_SANITIZE)
    target_compile_options(quotera_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(quotera_options INTERFACE -fsanitize=address,undefined)
else()
    target_compile_definitions(quotera_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    target_compile_options(quotera_options INTERFACE -fstack-protector-strong)
endif()

# The fuzz targets link libFuzzer themselves; what they link needs only its coverage hooks.
if(QUOTERA_FUZZ)
    target_compile_options(quotera_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# What every module library links with, the test modules too: all its symbols resolved at link
# time, since a module that reached for program code would otherwise link and fail only when it
# is loaded. GCC's sanitizer runtimes are shared libraries the module names itself, so -z defs
# holds there. Clang keeps its sanitizer runtimes and libFuzzer's coverage hooks in the
# executable, out of a module's reach at link time (-shared-libasan would move ASan out, but
# only if every program of the build took it too), so its sanitizer and fuzz builds leave
# modules to the loader.
add_library(quotera_module_linking INTERFACE)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR NOT (QUOTERA_SANITIZE OR QUOTERA_FUZZ))
    set(QUOTERA_MODULES_FULLY_LINKED ON)
    target_link_options(quotera_module_linking INTERFACE LINKER:-z,defs)
else()
    set(QUOTERA_MODULES_FULLY_LINKED OFF)
endif()

# A carrier module built on the shared runtime: a shared library named <title>.rqm whose sources
# define thisCarrier() and thisCarrierPageLibrary(); the runtime supplies the three exports. A
# module with an options page gets its page library from quotera_add_module_pages.
function(quotera_add_module target title)
    add_library(${target} MODULE ${ARGN})
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME "${title}" SUFFIX ".rqm")
    target_link_libraries(${target}
        PRIVATE quotera_module_exports quotera_module_runtime quotera_module_linking)
endfunction()

# The page library of a module made by quotera_add_module: <title>-pages beside <title>.rqm, whose
# sources define makeThisCarrierPage(). The module is told its file name (QUOTERA_PAGE_LIBRARY),
# so a renamed module still finds it; the name never ends in .rqm, so no module folder scan takes
# it for a module. Building the module builds its page library, and the two install together.
function(quotera_add_module_pages module)
    get_target_property(title ${module} OUTPUT_NAME)
    set(pages ${module}_pages)
    add_library(${pages} MODULE ${ARGN})
    set_target_properties(${pages} PROPERTIES PREFIX "" OUTPUT_NAME "${title}-pages")
    target_link_libraries(${pages}
        PRIVATE quotera_page_library_exports quotera_options_page quotera_module_linking)
    target_compile_definitions(${module}
        PRIVATE QUOTERA_PAGE_LIBRARY="$<TARGET_FILE_NAME:${pages}>")
    add_dependencies(${module} ${pages})
    install(TARGETS ${module} ${pages} LIBRARY DESTINATION ${QUOTERA_INSTALL_MODULEDIR})
endfunction()
