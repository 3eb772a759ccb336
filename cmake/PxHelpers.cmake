# px_glob_sources(<out-var> <dir> [EXCLUDE <regex>...])
# Every .cpp and .h below <dir>; new files are picked up on the next build.
function(px_glob_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  foreach(rx IN LISTS ARG_EXCLUDE)
    list(FILTER files EXCLUDE REGEX "${rx}")
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# px_add_test(<name> <dir> [WEB_PAGES] LIBS <libs...>)
# One GoogleTest executable from every .cpp in <dir> (recursively), registered with ctest.
# GUI code runs on the offscreen platform with the fixed font. WEB_PAGES: its tests show pages on
# the browser engine (see the sanitizer note below).
function(px_add_test name dir)
  cmake_parse_arguments(ARG "WEB_PAGES" "TIMEOUT" "LIBS" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  if(NOT files)
    return()
  endif()
  add_executable(${name} ${files})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} px_test_support GTest::gtest GTest::gmock px_warnings)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(sanitizer_env "")
  if(PX_SANITIZE AND ARG_WEB_PAGES)
    # Chromium inside Qt WebEngine deletes an object of its own with the wrong size when a page
    # goes (a bare Qt program that deletes a loaded QWebEngineView shows the same report), and
    # AddressSanitizer cannot suppress that kind of report by library: the check is off for the
    # programs that show web pages only.
    set(sanitizer_env ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::new_delete_type_mismatch=0")
  endif()
  include(GoogleTest)
  # Parameterised cases are named by their index and label only: a case's value printed as raw
  # bytes (addresses) would make the test names differ from build to build.
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ${sanitizer_env})
endfunction()

# px_library(<name> <sources...>): a library (shared unless PX_SHARED_LIBS is off), or an
# interface library while a folder has no sources yet, so that the tree configures at every stage.
function(px_library name)
  if(ARGN)
    if(PX_SHARED_LIBS)
      add_library(${name} SHARED ${ARGN})
      # Calls inside the library stay direct: nothing is meant to replace its functions.
      target_compile_options(${name} PRIVATE -fno-semantic-interposition)
    else()
      add_library(${name} STATIC ${ARGN})
    endif()
    set(PX_LIBRARY_SCOPE PUBLIC PARENT_SCOPE)
  else()
    add_library(${name} INTERFACE)
    set(PX_LIBRARY_SCOPE INTERFACE PARENT_SCOPE)
  endif()
endfunction()

# px_program_library(<name> <sources...>): a library of the app program's own code. Its sources
# compile once, into the object library <name>_objects (position independent), which carries
# what compiling and using them needs: set include folders, definitions and libraries on it (the
# PX_OBJECTS variable names it). <name> is the library made of those objects that the tests and
# benches link, as px_library makes it; the app program links the objects themselves
# (px_link_app_program).
function(px_program_library name)
  add_library(${name}_objects OBJECT ${ARGN})
  set_target_properties(${name}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(PX_SHARED_LIBS)
    add_library(${name} SHARED)
    # Calls inside the library stay direct: nothing is meant to replace its functions.
    target_compile_options(${name}_objects PRIVATE -fno-semantic-interposition)
  else()
    add_library(${name} STATIC)
  endif()
  target_link_libraries(${name} PUBLIC ${name}_objects)
  set(PX_OBJECTS ${name}_objects PARENT_SCOPE)
endfunction()

# px_link_app_program(<target>): links the app's and the platform's objects into an executable
# itself, as the shipped program is linked. One program file loads faster than the program and
# two large shared libraries: no symbol look-ups between them, and a position-independent
# program's references to its own code and data are relative.
#
# Its relative relocations (one for every address the position-independent program stores:
# vtables, meta-objects, tables of texts) are packed (DT_RELR) where the linker can: the loader
# then reads a few kilobytes of them at start instead of a megabyte and a half.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" PX_LINKER_PACKS_RELATIVE_RELOCS)
function(px_link_app_program target)
  target_link_libraries(${target} PRIVATE px_app_objects px_platform_objects)
  target_link_options(${target} PRIVATE -Wl,-O1 -Wl,--as-needed)
  if(PX_LINKER_PACKS_RELATIVE_RELOCS)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
endfunction()

# The run-time name (SONAME) of the shared library file `library`, for code that opens it on
# first use (PXLazyLibrary): read from the file the build found, so the name follows the
# installed version of the package rather than one written into the code.
function(px_library_soname out library)
  set(soname "")
  if(CMAKE_READELF)
    execute_process(COMMAND "${CMAKE_READELF}" -d "${library}" OUTPUT_VARIABLE dynamic ERROR_QUIET)
    string(REGEX MATCH "Library soname: \\[([^]]+)\\]" _ "${dynamic}")
    set(soname "${CMAKE_MATCH_1}")
  endif()
  if(soname STREQUAL "")
    get_filename_component(soname "${library}" REALPATH)
    get_filename_component(soname "${soname}" NAME)
  endif()
  set(${out} "${soname}" PARENT_SCOPE)
endfunction()
