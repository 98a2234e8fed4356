# The game's own file types, one row each, for the installer on Windows and the desktop on Linux:
# extension | MIME type | what a file manager calls it | Windows' name of the type | kestrano.exe's option
# that opens one | kestrano-launch's option that opens one.
set(KESTRANO_FILE_TYPES
  "KSL|application/x-kestrano-level|KESTRANO level|KESTRANO.Level|--play|--play"
  "KSR|application/x-kestrano-recording|KESTRANO recording|KESTRANO.Recording|--replay|--watch")

# Splits a row of KESTRANO_FILE_TYPES into FILE_EXTENSION, FILE_MIME, FILE_DESCRIPTION, FILE_PROGID,
# FILE_GAME_OPTION and FILE_LAUNCH_OPTION.
macro(kestrano_file_type row)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 FILE_EXTENSION)
  list(GET fields 1 FILE_MIME)
  list(GET fields 2 FILE_DESCRIPTION)
  list(GET fields 3 FILE_PROGID)
  list(GET fields 4 FILE_GAME_OPTION)
  list(GET fields 5 FILE_LAUNCH_OPTION)
endmacro()
