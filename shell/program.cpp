// The program from its start: the error trap around the check screen and the main menu.
#include "shell/program.h"

#include <new>

#include "kit/files_faults.h"
#include "kit/program_error.h"
#include "platform/platform.h"
#include "shell/check_screen.h"
#include "shell/main_menu.h"

int runProgram(Program& program) {
    try {
        runCheckScreen();
        runMainMenu(program);
        return 0;
    } catch (const ProgramError& error) {
        return showErrorScreen(error.errorNumber, describeFileFault(error));
    } catch (const std::bad_alloc&) {
        return showErrorScreen(ERROR_OUT_OF_MEMORY);
    } catch (const PlatformQuit&) {
        return 0;
    }
}
