// Wildcards on the console tools' command lines: the C runtime expands * and ? in them, as a Windows program does.
//
// cmd and PowerShell hand a pattern such as levels\*.KSL to the program as it was typed; with this flag
// set, MinGW-w64's start-up code replaces each unquoted argument holding * or ? with the names it
// matches (found by the system, so in any letter case), and leaves one that matches nothing as it is.
extern "C" {
int _dowildcard = -1;
}
