# The test suites and the benchmarks (KESTRANO_TESTS): GoogleTest cases, the launcher and install
# tests, and Google Benchmark. The Windows build (make test-windows) has the two suites alone, which
# tests/windows_test.sh runs under Wine.
enable_testing()
file(GLOB TEST_SOURCES CONFIGURE_DEPENDS tests/*.cpp tests/support/*.cpp)
add_executable(kestrano_tests ${TEST_SOURCES} $<TARGET_OBJECTS:kestrano_desktop_start>)
kestrano_use_backend(kestrano_tests kestrano_headless)
target_link_libraries(kestrano_tests PRIVATE kestrano_command_line GTest::gtest_main)
if(WIN32)
  # The build's own folders as the tests see them under Wine, where drive Z: is the build machine's root.
  # The Windows build has no kestrano-icon and no launcher of its own: their paths name none.
  string(REPLACE "/" "\\\\" TESTS_BUILD_DIR "Z:${CMAKE_BINARY_DIR}")
  string(REPLACE "/" "\\\\" TESTS_SOURCE_DIR "Z:${CMAKE_SOURCE_DIR}")
  target_compile_definitions(kestrano_tests PRIVATE
    KESTRANO_SCRIPT_PATH="${TESTS_BUILD_DIR}\\\\kestrano-script.exe"
    KESTRANO_LEVEL_PATH="${TESTS_BUILD_DIR}\\\\kestrano-level.exe"
    KESTRANO_GAME_PATH="${TESTS_BUILD_DIR}\\\\kestrano.exe"
    KESTRANO_ICON_PATH="" KESTRANO_FACTS_PATH="" KESTRANO_LAUNCHER_PATH=""
    KESTRANO_SOURCE_DIR="${TESTS_SOURCE_DIR}")
  add_dependencies(kestrano_tests kestrano-script kestrano-level kestrano)
else()
  target_compile_definitions(kestrano_tests PRIVATE
    KESTRANO_SCRIPT_PATH="$<TARGET_FILE:kestrano-script>"
    KESTRANO_LEVEL_PATH="$<TARGET_FILE:kestrano-level>"
    KESTRANO_GAME_PATH="$<TARGET_FILE:kestrano>"
    KESTRANO_ICON_PATH="$<TARGET_FILE:kestrano-icon>"
    KESTRANO_FACTS_PATH="$<TARGET_FILE:kestrano-page-facts>"
    KESTRANO_LAUNCHER_PATH="$<TARGET_FILE:kestrano-launch>"
    KESTRANO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(kestrano_tests kestrano-script kestrano-level kestrano kestrano-icon kestrano-page-facts
    kestrano-launch)
endif()
include(GoogleTest)
if(NOT CMAKE_CROSSCOMPILING)
  gtest_discover_tests(kestrano_tests DISCOVERY_TIMEOUT 60)
endif()

# The window's key translation, bell and gamepads, tested without a window (the bell on SDL's disk audio
# driver, the pads as SDL's virtual game controllers): the parts of the SDL backend they test, taken
# from its library without the core.
file(GLOB SDL_TEST_SOURCES CONFIGURE_DEPENDS tests/sdl/*.cpp)
add_executable(kestrano_sdl_tests ${SDL_TEST_SOURCES} tests/support/test_system.cpp)
target_link_libraries(kestrano_sdl_tests PRIVATE kestrano_sdl GTest::gtest_main)
if(X11_FOUND)
  target_compile_definitions(kestrano_sdl_tests PRIVATE KESTRANO_X11)
endif()
if(CMAKE_CROSSCOMPILING)
  return()
endif()
gtest_discover_tests(kestrano_sdl_tests DISCOVERY_TIMEOUT 60)

file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
add_executable(kestrano_bench ${BENCH_SOURCES})
kestrano_use_backend(kestrano_bench kestrano_headless)
target_link_libraries(kestrano_bench PRIVATE benchmark::benchmark)
target_compile_definitions(kestrano_bench PRIVATE KESTRANO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  KESTRANO_LAUNCHER_PATH="$<TARGET_FILE:kestrano-launch>" KESTRANO_GAME_PATH="$<TARGET_FILE:kestrano>")
add_dependencies(kestrano_bench kestrano kestrano-launch)

add_test(NAME Launcher.SeedsTheDataFolderAndLeavesFilesAlone
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/launcher_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
add_test(NAME Launcher.TwoStartsAtOnceBothPlayAndFindEveryLevel
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/launcher_starts_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
add_test(NAME Install.ProgramsPackDesktopFileIconsAndMetainfo
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install_test.sh ${CMAKE_BINARY_DIR} ${KESTRANO_INSTALL_GAMESDIR}
    ${KESTRANO_INSTALL_PACKDIR})
add_test(NAME Layers.CheckFindsEachKindOfBreach
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/layers_test.sh ${CMAKE_SOURCE_DIR})
add_test(NAME Version.EveryProgramAndTheReleaseNotesGiveTheProjectVersion
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/version_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
add_test(NAME InstallDeps.NoInstallOrNoAptNamesThePackagesAndInstallsNothing
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install_deps_test.sh ${CMAKE_SOURCE_DIR})
add_test(NAME ManualPages.RenderWithoutAWarning
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/man_test.sh ${CMAKE_SOURCE_DIR})
add_test(NAME ManualPages.OptionsAreThoseOfTheProgramsTables
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/man_options_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
add_test(NAME Format.CheckLooksAtChangedLinesAndFixesThem
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/format_test.sh ${CMAKE_SOURCE_DIR})

# The file module and its Win32 calls as Windows compiles them, where MinGW-w64 is installed.
find_program(KESTRANO_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(KESTRANO_MINGW_CXX)
  add_test(NAME Files.TheWin32CallsCompileForWindows
    COMMAND sh ${CMAKE_SOURCE_DIR}/tools/check-win32-files.sh ${KESTRANO_MINGW_CXX})
endif()
