// The desktop on POSIX systems: the XDG environment, standard output and error, and a program run to its end.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/desktop_system.h"

extern char** environ;

namespace {

const int PASSED_ON_SIGNALS[] = {SIGHUP, SIGINT, SIGTERM};
const char* const DEFAULT_TEMPORARY = "/tmp";
constexpr int SIGNALLED_STATUS = 128;  // a shell's status for a program a signal ended: 128 and the signal

volatile sig_atomic_t runningProgram = 0;  // the program desktopRunProgram waits for, 0 for none

void passOn(int signal) {
    if (runningProgram > 0) ::kill(static_cast<pid_t>(runningProgram), signal);
}

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The folder of the running program, from the kernel's link to it.
std::string programFolder() {
    char* whole = ::realpath("/proc/self/exe", nullptr);
    std::string path = whole ? whole : "";
    std::free(whole);
    std::size_t separator = path.find_last_of('/');
    return separator == std::string::npos ? "." : path.substr(0, separator);
}

void handleSignals(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int signal : PASSED_ON_SIGNALS) ::sigaction(signal, &action, nullptr);
}

// The program's status once it has ended.
int statusOf(pid_t program) {
    int raw = 0;
    while (::waitpid(program, &raw, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(raw) ? SIGNALLED_STATUS + WTERMSIG(raw) : WEXITSTATUS(raw);
}

// Starts the program with the process's signal mask as it was before the signals were held back.
int spawn(const std::string& program, std::vector<char*>& argv, const sigset_t& mask, pid_t& started) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    int err = ::posix_spawn(&started, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return err;
}

}  // namespace

DesktopFacts desktopFacts() {
    DesktopFacts facts;
    facts.system = DesktopSystem::XDG;
    facts.dataHome = variable("XDG_DATA_HOME");
    facts.configHome = variable("XDG_CONFIG_HOME");
    facts.home = variable("HOME");
    facts.temporary = variable("TMPDIR").empty() ? DEFAULT_TEMPORARY : variable("TMPDIR");
    facts.programFolder = programFolder();
    return facts;
}

std::vector<std::string> desktopArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void desktopTell(Told kind, const std::string&, const std::string& text) {
    std::FILE* stream = kind == Told::OUTPUT ? stdout : stderr;
    std::fputs(text.c_str(), stream);
    std::fflush(stream);
}

bool desktopRunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::pair<std::string, std::string>>& environment, int& status,
                       std::string& why) {
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The signals wait until the program's number is known, so none is lost before it can be passed on.
    sigset_t held, before;
    sigemptyset(&held);
    for (int signal : PASSED_ON_SIGNALS) sigaddset(&held, signal);
    ::sigprocmask(SIG_BLOCK, &held, &before);
    handleSignals(passOn);
    pid_t started = 0;
    int err = spawn(program, argv, before, started);
    runningProgram = err == 0 ? started : 0;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (err == 0) status = statusOf(started);
    runningProgram = 0;
    handleSignals(SIG_DFL);
    if (err != 0) why = std::strerror(err);
    return err == 0;
}
