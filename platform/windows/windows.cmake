# The Windows build, cross-built by `make windows` with platform/windows/mingw-w64.cmake: kestrano.exe as a
# window program with its own main, the programs' icon, version and manifest, and the zip a player unpacks.
enable_language(RC)

# kestrano.exe is the desktop start with the game in its own process: the player's data folder, --play, --watch.
kestrano_desktop_start(kestrano levels programs/desktop_game_windows.cpp)

# The console tools expand the wildcards of their command lines, as cmd and PowerShell leave them to.
target_sources(kestrano-level PRIVATE platform/windows/windows_wildcards.cpp)
target_sources(kestrano-script PRIVATE platform/windows/windows_wildcards.cpp)

# The icon: the player's figure at the sizes Explorer and the taskbar ask for, drawn by kestrano-icon of a
# native build (this build's programs cannot run here).
set(KESTRANO_ICON_TOOL "" CACHE FILEPATH "kestrano-icon of a native build, for the programs' icon")
if(NOT KESTRANO_ICON_TOOL)
  message(FATAL_ERROR "KESTRANO_ICON_TOOL must name kestrano-icon of a native build (make windows does)")
endif()
set(WINDOWS_ICON ${CMAKE_BINARY_DIR}/resources/kestrano.ico)
add_custom_command(OUTPUT ${WINDOWS_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/resources
  COMMAND ${KESTRANO_ICON_TOOL} ico ${WINDOWS_ICON}
  DEPENDS ${KESTRANO_ICON_TOOL}
  COMMENT "The programs' icon")

# Who makes the programs, and what the game is, as the programs' resources and the installer say.
set(WINDOWS_PUBLISHER "The KESTRANO developers")
set(WINDOWS_DESCRIPTION "KESTRANO, the maze game with its level editor")

# Each program's resources: the icon, the version Explorer shows, and the manifest (DPI awareness, UTF-8).
set(RC_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(RC_ICON ${WINDOWS_ICON})
set(RC_MANIFEST ${CMAKE_SOURCE_DIR}/platform/windows/kestrano.manifest)
foreach(program kestrano kestrano-level kestrano-script)
  set(RC_NAME ${program})
  if(program STREQUAL kestrano)
    set(RC_DESCRIPTION "${WINDOWS_DESCRIPTION}")
  elseif(program STREQUAL kestrano-level)
    set(RC_DESCRIPTION "KESTRANO's level tool")
  else()
    set(RC_DESCRIPTION "KESTRANO's script runner")
  endif()
  configure_file(platform/windows/program.rc.in ${CMAKE_BINARY_DIR}/resources/${program}.rc @ONLY)
  target_sources(${program} PRIVATE ${CMAKE_BINARY_DIR}/resources/${program}.rc)
  set_source_files_properties(${CMAKE_BINARY_DIR}/resources/${program}.rc PROPERTIES
    OBJECT_DEPENDS "${WINDOWS_ICON};${RC_MANIFEST}")
endforeach()

# The zip: the programs (stripped), SDL2.dll, the pack, and the licences and the player's README with
# Windows line ends, in one folder named after the version.
set(ZIP_NAME kestrano-${PROJECT_VERSION}-win64)
set(ZIP_STAGE ${CMAKE_BINARY_DIR}/zip/${ZIP_NAME})
set(ZIP_FILE ${CMAKE_BINARY_DIR}/${ZIP_NAME}.zip)
configure_file(LICENSE ${CMAKE_BINARY_DIR}/zip-text/LICENSE.txt @ONLY NEWLINE_STYLE WIN32)
# The PC fonts' licence, whose text debian/copyright holds once; the zip carries it as FONTS-LICENSE.txt.
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tools/licence-text.sh CC-BY-SA-4.0 ${CMAKE_SOURCE_DIR}/debian/copyright
  OUTPUT_FILE ${CMAKE_BINARY_DIR}/fonts-licence.txt RESULT_VARIABLE FONTS_LICENCE_STATUS)
if(NOT FONTS_LICENCE_STATUS EQUAL 0)
  message(FATAL_ERROR "debian/copyright holds no text of CC-BY-SA-4.0, the fonts' licence")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/debian/copyright)
configure_file(${CMAKE_BINARY_DIR}/fonts-licence.txt ${CMAKE_BINARY_DIR}/zip-text/FONTS-LICENSE.txt @ONLY
  NEWLINE_STYLE WIN32)
configure_file(platform/windows/README.txt.in ${CMAKE_BINARY_DIR}/zip-text/README.txt @ONLY NEWLINE_STYLE WIN32)
get_target_property(SDL_DLL SDL2::SDL2 IMPORTED_LOCATION_RELEASE)
# SDL2.dll beside the build's own programs too, so they run where they are built.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/SDL2.dll COMMAND ${CMAKE_COMMAND} -E copy ${SDL_DLL} ${CMAKE_BINARY_DIR}/
  DEPENDS ${SDL_DLL})
add_custom_target(windows_sdl_dll ALL DEPENDS ${CMAKE_BINARY_DIR}/SDL2.dll)
file(GLOB PACK_LEVELS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/levels/*.KSL)
set(ZIP_STRIP)
foreach(program kestrano kestrano-level kestrano-script)
  list(APPEND ZIP_STRIP COMMAND ${CMAKE_STRIP} --strip-all -o ${ZIP_STAGE}/${program}.exe $<TARGET_FILE:${program}>)
endforeach()

# The installer beside the zip: the zip's files for one player, without administrator rights, with a Start
# menu entry, the game's own file types and an entry in the list of installed apps, built by wixl
# (msitools) from platform/windows/kestrano.wxs.in. Each component's GUID is derived from its name, so
# that every build gives the same file the same component.
find_program(WIXL wixl REQUIRED)
set(MSI_NAMESPACE F4D6E2F1-9E54-41CD-8320-C7DC72503744)
function(msi_guid var name)
  string(UUID guid NAMESPACE ${MSI_NAMESPACE} NAME ${name} TYPE SHA1 UPPER)
  set(${var} "{${guid}}" PARENT_SCOPE)
endfunction()
# A component holding one file of the zip's folder (FOLDER/NAME): its XML added to the list VAR, its
# reference to MSI_COMPONENT_REFS.
function(msi_file_component var folder name)
  string(MAKE_C_IDENTIFIER "file_${folder}_${name}" id)
  msi_guid(guid ${id})
  set(${var} "${${var}}            <Component Id=\"${id}\" Guid=\"${guid}\"><File Id=\"${id}\" Name=\"${name}\" Source=\"zip/${ZIP_NAME}/${folder}${name}\" KeyPath=\"yes\"/></Component>\n" PARENT_SCOPE)
  set(MSI_COMPONENT_REFS "${MSI_COMPONENT_REFS}      <ComponentRef Id=\"${id}\"/>\n" PARENT_SCOPE)
endfunction()
set(MSI_FILES "")
set(MSI_LEVELS "")
set(MSI_COMPONENT_REFS "")
foreach(name kestrano.exe kestrano-level.exe kestrano-script.exe SDL2.dll LICENSE.txt FONTS-LICENSE.txt README.txt)
  msi_file_component(MSI_FILES "" ${name})
endforeach()
foreach(level ${PACK_LEVELS})
  get_filename_component(name ${level} NAME)
  msi_file_component(MSI_LEVELS "levels/" ${name})
endforeach()
# The game's own file types (desktop/file_types.cmake), each opened by the game's option for it.
include(desktop/file_types.cmake)
set(MSI_FILE_TYPES "")
set(classes "Software\\Classes")
foreach(row ${KESTRANO_FILE_TYPES})
  kestrano_file_type("${row}")
  set(command "&quot;[INSTALLDIR]kestrano.exe&quot; ${FILE_GAME_OPTION} &quot;%1&quot;")
  string(APPEND MSI_FILE_TYPES
    "          <RegistryValue Root=\"HKCU\" Key=\"${classes}\\.${FILE_EXTENSION}\" Type=\"string\" Value=\"${FILE_PROGID}\"/>\n"
    "          <RegistryValue Root=\"HKCU\" Key=\"${classes}\\${FILE_PROGID}\" Type=\"string\" Value=\"${FILE_DESCRIPTION}\"/>\n"
    "          <RegistryValue Root=\"HKCU\" Key=\"${classes}\\${FILE_PROGID}\\DefaultIcon\" Type=\"string\" Value=\"[INSTALLDIR]kestrano.exe,0\"/>\n"
    "          <RegistryValue Root=\"HKCU\" Key=\"${classes}\\${FILE_PROGID}\\shell\\open\\command\" Type=\"string\" Value=\"${command}\"/>\n")
endforeach()
foreach(component InstallFolder LevelsFolder StartMenuEntry FileTypes)
  msi_guid(MSI_GUID_${component} ${component})
endforeach()
set(MSI_SOURCE ${CMAKE_BINARY_DIR}/installer/kestrano.wxs)
set(MSI_FILE ${CMAKE_BINARY_DIR}/${ZIP_NAME}.msi)
# wixl finds the files by paths from the build's folder, where it runs.
file(RELATIVE_PATH MSI_ICON ${CMAKE_BINARY_DIR} ${WINDOWS_ICON})
configure_file(platform/windows/kestrano.wxs.in ${MSI_SOURCE} @ONLY)
# The zip and the installer are made by one command, from the one staged folder.
add_custom_command(OUTPUT ${ZIP_FILE} ${MSI_FILE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip ${ZIP_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZIP_STAGE}/levels
  ${ZIP_STRIP}
  COMMAND ${CMAKE_COMMAND} -E copy ${SDL_DLL} ${ZIP_STAGE}/
  COMMAND ${CMAKE_COMMAND} -E copy ${PACK_LEVELS} ${ZIP_STAGE}/levels/
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/zip-text/LICENSE.txt ${CMAKE_BINARY_DIR}/zip-text/README.txt
    ${CMAKE_BINARY_DIR}/zip-text/FONTS-LICENSE.txt ${ZIP_STAGE}/
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip zip -q -X -9 -r ${ZIP_FILE} ${ZIP_NAME}
  COMMAND ${WIXL} -a x64 -D Version=${PROJECT_VERSION} -o ${MSI_FILE} ${MSI_SOURCE}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS kestrano kestrano-level kestrano-script ${PACK_LEVELS} ${CMAKE_BINARY_DIR}/zip-text/LICENSE.txt
    ${CMAKE_BINARY_DIR}/zip-text/FONTS-LICENSE.txt
    ${CMAKE_BINARY_DIR}/zip-text/README.txt ${MSI_SOURCE} ${WINDOWS_ICON}
  COMMENT "The zip and the installer for Windows players: ${ZIP_FILE}, ${MSI_FILE}")
add_custom_target(windows_zip ALL DEPENDS ${ZIP_FILE} ${MSI_FILE})

# The unit tests for Windows (make test-windows), with GoogleTest built from Debian's googletest sources.
if(KESTRANO_TESTS)
  set(KESTRANO_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's package googletest)")
  set(INSTALL_GTEST OFF)
  set(BUILD_GMOCK OFF)
  add_subdirectory(${KESTRANO_GTEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  include(tests/tests.cmake)
  target_link_libraries(kestrano_tests PRIVATE kestrano_desktop)
endif()
