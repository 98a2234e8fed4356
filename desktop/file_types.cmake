# The game's own file types, one row each, for the installer on Windows and the desktop on Linux:
# extension | MIME type | what a file manager calls it | Windows' name of the type | kestrano.exe's option
# that opens one | kestrano-launch's option that opens one | the bytes every such file starts with, by which
# a file manager knows one under any name (a level has none; a recording's magic, replay/replay_file.h).
set(KESTRANO_FILE_TYPES
  "KSL|application/x-kestrano-level|KESTRANO level|KESTRANO.Level|--play|--play|"
  "KSR|application/x-kestrano-recording|KESTRANO recording|KESTRANO.Recording|--replay|--watch|KSREPLAY")

# Splits a row of KESTRANO_FILE_TYPES into FILE_EXTENSION, FILE_MIME, FILE_DESCRIPTION, FILE_PROGID,
# FILE_GAME_OPTION, FILE_LAUNCH_OPTION and FILE_MAGIC.
macro(kestrano_file_type row)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 FILE_EXTENSION)
  list(GET fields 1 FILE_MIME)
  list(GET fields 2 FILE_DESCRIPTION)
  list(GET fields 3 FILE_PROGID)
  list(GET fields 4 FILE_GAME_OPTION)
  list(GET fields 5 FILE_LAUNCH_OPTION)
  list(GET fields 6 FILE_MAGIC)
endmacro()
