# Compiler settings every target of the project shares.
add_library(wbrn_defaults INTERFACE)
target_compile_options(wbrn_defaults INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                       $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
if(WBRN_WERROR)
  target_compile_options(wbrn_defaults INTERFACE -Werror)
endif()

if(WBRN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(WBRN_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Sources of a layer: every .cpp below the given folders, found again when files are added.
function(wbrn_collect_sources out)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND found ${dir_sources})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The settings header (`#include "wbrn/Settings.h"`), shared by the game and the content build.
set(WBRN_SIGNING_SECRET "nocturne-wing-7d1f-signing-9a4c-content-e2b8-store-k55x"
    CACHE STRING "Secret of the stored-value and content signatures (55 ASCII characters)")
set(WBRN_CONTENT_SERVER_URL "" CACHE STRING "Base URL of the content server, ending in /")
set(WBRN_PUSH_HOST "https://push.invalid" CACHE STRING "Push service host (scheme and authority)")
set(WBRN_PUSH_APPLICATION_ID "0000000000000000000000000000000000000000" CACHE STRING "Push application id")
set(WBRN_PUSH_REST_API_KEY "0000000000000000000000000000000000000000" CACHE STRING "Push REST API key")
string(LENGTH "${WBRN_SIGNING_SECRET}" secret_length)
if(NOT secret_length EQUAL 55)
  message(FATAL_ERROR "WBRN_SIGNING_SECRET must be 55 characters, not ${secret_length}")
endif()
configure_file("${CMAKE_CURRENT_LIST_DIR}/Settings.h.in" "${CMAKE_BINARY_DIR}/generated/wbrn/Settings.h" @ONLY)
add_library(wbrn_settings INTERFACE)
target_include_directories(wbrn_settings INTERFACE "${CMAKE_BINARY_DIR}/generated")
