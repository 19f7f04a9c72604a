// Starts another program on the X display and waits until it maps a window of its own, then
// writes "shown <CLOCK_MONOTONIC ns>" on stderr for bench_measure and ends the program. The peer
// planners are measured this way, since they have no probe of their own.
//   bench_mapped COMMAND [ARGUMENTS...]
// A window counts as the program's when its _NET_WM_PID names the started process. With no
// window manager on the display, top-level windows are the root window's children, so their
// MapNotify reaches a client that watches the root's substructure. The program's own output is
// dropped: only our "shown" line may reach bench_measure. The program runs in a process group of
// its own, ended whole, so that helper processes it started do not outlive the run.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned waitLimitSeconds = 60;
pid_t started = -1;

void endStarted(int signal)
{
    if (started > 0)
        kill(-started, signal);
}

void giveUp(int)
{
    endStarted(SIGKILL);
    _exit(1);
}

long windowPid(Display *display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &remaining, &data) == Success
        && data && format == 32 && count == 1)
        pid = long(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

void sayShown()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stderr);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COMMAND [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 1;
    }
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    // Watching starts before the program does, so no mapping is missed.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    setpgid(pid, pid); // in both processes, so the group exists whichever runs first
    started = pid;
    std::signal(SIGALRM, giveUp);
    alarm(waitLimitSeconds); // a program that never shows a window fails the run
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && windowPid(display, event.xmap.window, pidAtom) == pid)
            break;
    }
    sayShown();
    endStarted(SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    endStarted(SIGKILL); // whatever of the group did not end with the program
    XCloseDisplay(display);
    return 0;
}
