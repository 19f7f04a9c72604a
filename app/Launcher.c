/* What users, the desktop launcher and the log-on entry start: enters the user's data folder,
 * where day files live, and hands the command line on to the program that serves it: the
 * terminal commands' program, which loads no GUI, the export's, or the planner itself. It is a small program
 * of its own, not a script, because a terminal command pays for everything started before it:
 * a shell's start and its reading of a script came to a fifth of `deloplan --agenda`.
 * The programs lie in a folder named relative to this one (DELOPLAN_PROGRAMS_DIR), as they
 * were installed together, whatever prefix the install was given. */
#define _GNU_SOURCE
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char planner[] = "deloplan";
static const char terminal_commands[] = "deloplan-agenda";
static const char exporter[] = "deloplan-export";

static int is(const char *argument, const char *option)
{
    return strcmp(argument, option) == 0;
}

/* The first of the program's own switches on the command line; 0 for none. An argument after
 * --agenda, --find or --add is theirs: the text to find or add may well be "-h". */
static const char *first_command(char **arguments)
{
    for (char **argument = arguments; *argument; ++argument)
        if (is(*argument, "--help") || is(*argument, "-h") || is(*argument, "--version")
            || is(*argument, "--agenda") || is(*argument, "--find") || is(*argument, "--add")
            || is(*argument, "--export") || is(*argument, "--past-days-notice"))
            return *argument;
    return 0;
}

static void complain(const char *what, const char *path)
{
    fprintf(stderr, "deloplan: %s %s: %s\n", what, path, strerror(errno));
}

/* Runs the program of this name from the programs' folder; returns only when it cannot. */
static int run(const char *name, char **argv)
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        complain("не найден запущенный файл", "/proc/self/exe");
        return 127;
    }
    self[length] = '\0';
    char *slash = strrchr(self, '/');
    *slash = '\0';
    char program[PATH_MAX];
    if (snprintf(program, sizeof program, "%s/%s/%s", self, DELOPLAN_PROGRAMS_DIR, name) >= (int)sizeof program) {
        errno = ENAMETOOLONG;
        complain("слишком длинный путь к программе", name);
        return 127;
    }
    argv[0] = program;
    execv(program, argv);
    complain("нельзя запустить", program);
    return errno == ENOENT ? 127 : 126;
}

/* $XDG_DATA_HOME/deloplan, or ~/.local/share/deloplan where it is unset or not absolute; none
 * without a home to put it in. */
static int data_folder(char *folder, size_t size)
{
    const char *data_home = getenv("XDG_DATA_HOME");
    const char *home = getenv("HOME");
    int length;
    if (data_home && data_home[0] == '/')
        length = snprintf(folder, size, "%s/deloplan", data_home);
    else if (home && home[0] == '/')
        length = snprintf(folder, size, "%s/.local/share/deloplan", home);
    else {
        errno = ENOENT;
        return 0;
    }
    if (length >= (int)size) {
        errno = ENAMETOOLONG;
        return 0;
    }
    return 1;
}

/* Makes the folder and the folders above it that are missing; the folder itself is made for the
 * user alone, as a planner's records are private. */
static int make_folder(char *folder)
{
    struct stat status;
    if (stat(folder, &status) == 0)
        return S_ISDIR(status.st_mode) || (errno = ENOTDIR, 0);
    for (char *slash = strchr(folder + 1, '/'); slash; slash = strchr(slash + 1, '/')) {
        *slash = '\0';
        const int made = mkdir(folder, 0777) == 0 || errno == EEXIST;
        *slash = '/';
        if (!made)
            return 0;
    }
    if (mkdir(folder, 0700) == 0)
        return chmod(folder, 0700) == 0; /* whatever the umask took away */
    return errno == EEXIST;
}

int main(int argc, char **argv)
{
    (void)argc;
    const char *command = first_command(argv + 1);
    /* The usage and the version: no data folder is made for a question. */
    if (command && (is(command, "--help") || is(command, "-h") || is(command, "--version")))
        return run(terminal_commands, argv);
    /* Every start, from the menu, at log-on or from a terminal, enters the same folder, so all
     * of them find the same records. */
    char folder[PATH_MAX];
    if (!data_folder(folder, sizeof folder)) {
        if (errno == ENOENT)
            fprintf(stderr, "deloplan: домашняя папка (HOME) не задана полным путём: некуда положить папку данных\n");
        else
            fprintf(stderr, "deloplan: слишком длинный путь к папке данных\n");
        return 1;
    }
    if (!make_folder(folder)) {
        complain("нельзя создать папку данных", folder);
        return 1;
    }
    if (chdir(folder) != 0) {
        complain("нельзя войти в папку данных", folder);
        return 1;
    }
    /* The agenda, the search, deloplan-autostart's notice and the export print and write
     * nothing, and are spared the tightening below. */
    if (command && (is(command, "--agenda") || is(command, "--find") || is(command, "--past-days-notice")))
        return run(terminal_commands, argv);
    if (command && is(command, "--export"))
        return run(exporter, argv);
    /* A folder of the user's own that is open to others (made by hand, or by an older install)
     * is closed again before anything writes into it. */
    struct stat status;
    if (stat(".", &status) != 0 || (status.st_uid == geteuid() && (status.st_mode & 077)
                                    && chmod(".", status.st_mode & 07700) != 0)) {
        complain("нельзя закрыть папку данных от других", folder);
        return 1;
    }
    return run(command && is(command, "--add") ? terminal_commands : planner, argv);
}
