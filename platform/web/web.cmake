# The browser build, made with emcmake by `make web`: the same program over the page's backend, and the level pack.
file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp)
set(WEB_SHARED_SOURCES ${PLATFORM_SHARED_SOURCES})
list(FILTER WEB_SHARED_SOURCES EXCLUDE REGEX "/platform/pictures/png_file\\.cpp$")

# What the program exports for the page: the first word of each line of platform/web/exports.txt, a function
# with "_" before it, else a method of the runtime. The page's build gives the same list to bridge.js.
set(WEB_EXPORTS_FILE ${CMAKE_SOURCE_DIR}/platform/web/exports.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${WEB_EXPORTS_FILE})
file(STRINGS ${WEB_EXPORTS_FILE} WEB_EXPORT_LINES REGEX "^[^# ]")
set(WEB_FUNCTIONS)
set(WEB_RUNTIME_METHODS)
foreach(line IN LISTS WEB_EXPORT_LINES)
  string(REGEX MATCH "^[^ ]+" name "${line}")
  if(name MATCHES "^_")
    list(APPEND WEB_FUNCTIONS ${name})
  else()
    list(APPEND WEB_RUNTIME_METHODS ${name})
  endif()
endforeach()
list(JOIN WEB_FUNCTIONS "," WEB_FUNCTIONS)
list(JOIN WEB_RUNTIME_METHODS "," WEB_RUNTIME_METHODS)

# The program's files are kestrano.js, kestrano.wasm and kestrano.data, after the target; the page learns their
# names and the factory's from the page's build below.
set(WEB_PROGRAM_FACTORY createKestrano)
add_executable(kestrano programs/kestrano_web_main.cpp programs/kestrano_web_links.cpp programs/kestrano_web_best.cpp ${CORE_SOURCES} ${WEB_SHARED_SOURCES} ${WEB_PLATFORM_SOURCES})
target_include_directories(kestrano PRIVATE ${CMAKE_SOURCE_DIR})
# The error trap and the program's end both throw, and key waits sleep in the middle of the program:
# C++ exceptions and Asyncify together, Asyncify only for the functions of the wait path (wait_path.txt),
# which can be on the stack at a sleep. The list goes to the link without its comments and pointer callers;
# the program is linked with its function names for tools/check-wait-path.py, which checks it against the
# list after each link and then removes them.
set(WAIT_PATH ${CMAKE_SOURCE_DIR}/platform/web/wait_path.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${WAIT_PATH})
file(STRINGS ${WAIT_PATH} WAIT_PATH_NAMES REGEX "^[^#]")
list(TRANSFORM WAIT_PATH_NAMES REPLACE " <- .*$" "")
list(JOIN WAIT_PATH_NAMES "\n" WAIT_PATH_TEXT)
file(WRITE ${CMAKE_BINARY_DIR}/wait_path.names "${WAIT_PATH_TEXT}\n")
# Optimised for size: the page is downloaded, and the game needs little speed.
target_compile_options(kestrano PRIVATE -fexceptions -Os)
# Written into each game the page records.
target_compile_definitions(kestrano PRIVATE KESTRANO_VERSION="${PROJECT_VERSION}")
# The conversion of the screen to the canvas's pixels shuffles 16 bytes at a time with WebAssembly SIMD.
set_source_files_properties(${CMAKE_SOURCE_DIR}/platform/screen/index_convert.cpp PROPERTIES COMPILE_OPTIONS -msimd128)
# Each run of the game is a fresh instance (createKestrano) over the same compiled program, so the page can
# start it again without a reload.
target_link_options(kestrano PRIVATE -Os -fexceptions -sASYNCIFY -sASYNCIFY_ONLY=@${CMAKE_BINARY_DIR}/wait_path.names --profiling-funcs -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=64MB -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=${WEB_RUNTIME_METHODS}
  -sEXPORTED_FUNCTIONS=${WEB_FUNCTIONS} -sMODULARIZE=1 -sEXPORT_NAME=${WEB_PROGRAM_FACTORY}
  --preload-file ${CMAKE_BINARY_DIR}/pack@/pack)
set_property(TARGET kestrano APPEND PROPERTY LINK_DEPENDS ${WAIT_PATH})
add_custom_command(TARGET kestrano POST_BUILD
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/check-wait-path.py $<TARGET_FILE_DIR:kestrano>/kestrano.wasm $<TARGET_FILE:kestrano> ${WAIT_PATH}
  COMMENT "The wait path of kestrano.wasm")

# The level pack: levels/*.KSL, copied afresh into the build's pack/ folder whenever one changes.
file(GLOB PACK_LEVELS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/levels/*.KSL)
set(PACK_COPY)
if(PACK_LEVELS)
  set(PACK_COPY COMMAND ${CMAKE_COMMAND} -E copy ${PACK_LEVELS} ${CMAKE_BINARY_DIR}/pack/)
endif()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/pack.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/pack
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/pack
  ${PACK_COPY}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/pack.stamp
  DEPENDS ${PACK_LEVELS}
  COMMENT "Level pack: ${PACK_LEVELS}")
add_custom_target(kestrano_pack DEPENDS ${CMAKE_BINARY_DIR}/pack.stamp)
add_dependencies(kestrano kestrano_pack)
set_property(TARGET kestrano APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/pack.stamp ${WEB_EXPORTS_FILE})

# The page itself: its HTML and its script, the modules and the facts module printed by kestrano-page-facts
# bundled by esbuild, and the icons drawn
# by kestrano-icon (both built natively, as the page build cannot run a program of its own), the manifest
# and the service worker, whose cache is named after the build.
file(GLOB PAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/page/*)
set(KESTRANO_ICON_TOOL "" CACHE FILEPATH "kestrano-icon of a native build, for the page's icons")
set(KESTRANO_FACTS_TOOL "" CACHE FILEPATH "kestrano-page-facts of a native build, for the page's facts module")
set(KESTRANO_ESBUILD "" CACHE FILEPATH "esbuild, installed from platform/web/bundler/, for the page's one script")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/page.stamp
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/build-web-page.py ${CMAKE_SOURCE_DIR}/platform/web/page
    ${CMAKE_BINARY_DIR} "${KESTRANO_ICON_TOOL}" "${KESTRANO_FACTS_TOOL}" kestrano ${WEB_PROGRAM_FACTORY} ${WEB_EXPORTS_FILE} "${KESTRANO_ESBUILD}"
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/page.stamp
  DEPENDS ${PAGE_SOURCES} ${CMAKE_SOURCE_DIR}/tools/build-web-page.py kestrano ${KESTRANO_FACTS_TOOL} ${WEB_EXPORTS_FILE} ${KESTRANO_ESBUILD}
    ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/debian/copyright ${CMAKE_SOURCE_DIR}/tools/licence-text.sh
  COMMENT "The page around the game")
add_custom_target(kestrano_page ALL DEPENDS ${CMAKE_BINARY_DIR}/page.stamp)
