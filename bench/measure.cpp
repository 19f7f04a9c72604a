// Runs a program and its floors in turn, alternating, and prints the medians and the ratios of
// the program to each floor. The machine is shared, so runs alternate and medians are taken:
// a burst of someone else's build then weighs on every contender alike.
//
//   bench_measure NAME wall|shown[:DESIGNED_MS] RUNS COMMAND [COMMAND...]
//
// The first COMMAND is the program, the others its floors. A COMMAND is one argument: words
// separated by blanks, optionally "prepare-command ;; timed-command" to run an untimed set-up
// before each timed run. `wall` measures wall time, `shown` the time until the process writes
// "shown <CLOCK_MONOTONIC ns>" on stderr; both the peak resident memory of the whole process.
// `shown:50` says that the program waits 50 ms by design before it shows its window: the time
// beyond that is compared with the floors' too.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Command {
    std::vector<std::string> prepare;
    std::vector<std::string> timed;
    std::string label;
    std::vector<double> milliseconds;
    std::vector<double> megabytes;
};

std::vector<std::string> words(const std::string &text)
{
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

Command parseCommand(const std::string &text)
{
    Command command;
    const std::size_t split = text.find(";;");
    if (split != std::string::npos) {
        command.prepare = words(text.substr(0, split));
        command.timed = words(text.substr(split + 2));
    } else {
        command.timed = words(text);
    }
    command.label = command.timed.empty() ? std::string() : command.timed.front();
    if (const std::size_t slash = command.label.rfind('/'); slash != std::string::npos)
        command.label = command.label.substr(slash + 1);
    for (std::size_t i = 1; i < command.timed.size() && i < 3; ++i)
        command.label += " " + command.timed[i];
    return command;
}

long long nowNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

[[noreturn]] void execute(const std::vector<std::string> &argv)
{
    std::vector<char *> pointers;
    for (const std::string &word : argv)
        pointers.push_back(const_cast<char *>(word.c_str()));
    pointers.push_back(nullptr);
    execvp(pointers[0], pointers.data());
    std::perror(pointers[0]);
    _exit(127);
}

void runUntimed(const std::vector<std::string> &argv)
{
    if (argv.empty())
        return;
    const pid_t pid = fork();
    if (pid == 0)
        execute(argv);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "set-up failed: %s\n", argv[0].c_str());
        std::exit(1);
    }
}

// One timed run: wall time (or time until shown) in ms, and peak resident memory in MB.
void runTimed(Command &command, bool untilShown)
{
    runUntimed(command.prepare);
    int errors[2];
    if (pipe(errors) != 0)
        std::exit(1);
    const long long start = nowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        // What a contender prints is no figure: it goes where a terminal's output costs nothing.
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        close(errors[0]);
        close(errors[1]);
        execute(command.timed);
    }
    close(errors[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(got));
    close(errors[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const long long end = nowNs();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d):\n%s\n", command.label.c_str(), status, output.c_str());
        std::exit(1);
    }
    long long shownAt = -1;
    for (std::size_t at = output.find("shown "); at != std::string::npos; at = output.find("shown ", at + 1))
        shownAt = std::atoll(output.c_str() + at + 6);
    if (untilShown && shownAt < 0) {
        std::fprintf(stderr, "%s never said it was shown:\n%s\n", command.label.c_str(), output.c_str());
        std::exit(1);
    }
    command.milliseconds.push_back(double((untilShown ? shownAt : end) - start) / 1e6);
    command.megabytes.push_back(double(usage.ru_maxrss) / 1024.0);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void report(const char *name, const char *unit, const std::vector<Command> &commands,
            std::vector<double> Command::*samples, double designed = 0)
{
    const double program = median(commands[0].*samples) - designed;
    std::printf("%-34s %-8s %-26s %9.1f\n", name, unit, commands[0].label.c_str(), program);
    for (std::size_t i = 1; i < commands.size(); ++i) {
        const double floor = median(commands[i].*samples);
        std::printf("%-34s %-8s %-26s %9.1f   ratio %.2f\n", "", "", commands[i].label.c_str(), floor,
                    program / floor);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s NAME wall|shown RUNS COMMAND [FLOOR...]\n", argv[0]);
        return 2;
    }
    const char *name = argv[1];
    const bool untilShown = std::strncmp(argv[2], "shown", 5) == 0;
    const double designedMs = untilShown && argv[2][5] == ':' ? std::atof(argv[2] + 6) : 0;
    const int runs = std::atoi(argv[3]);
    std::vector<Command> commands;
    for (int i = 4; i < argc; ++i)
        commands.push_back(parseCommand(argv[i]));
    // Each round starts one contender later, so that each follows every other one as often: a
    // contender run after a heavy one (calendar starts the C preprocessor) starts on a machine
    // still busy with it.
    for (int run = 0; run < runs; ++run)
        for (std::size_t i = 0; i < commands.size(); ++i)
            runTimed(commands[(std::size_t(run) + i) % commands.size()], untilShown);
    report(name, untilShown ? "ms shown" : "ms wall", commands, &Command::milliseconds);
    if (designedMs > 0) {
        const std::string beyond = "beyond the designed " + std::to_string(int(designedMs)) + " ms";
        report(beyond.c_str(), "ms", commands, &Command::milliseconds, designedMs);
    }
    report("", "MB peak", commands, &Command::megabytes);
    std::fflush(stdout);
    return 0;
}
