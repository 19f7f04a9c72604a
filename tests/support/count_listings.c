// Loaded into a program under test by LD_PRELOAD, never built into an installed one: counts the
// times the program opens its working directory to list it, and at the program's end adds the
// count as a line to the file $DELOPLAN_LISTINGS_FILE names, so that a test can hold every run
// to one listing of the data folder. Each opendir is passed on to the C library's own.
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int listings;

static int namesWorkingDirectory(const char *name)
{
    char listed[PATH_MAX];
    char here[PATH_MAX];
    return realpath(name, listed) && realpath(".", here) && strcmp(listed, here) == 0;
}

DIR *opendir(const char *name)
{
    DIR *(*const real)(const char *) = (DIR * (*)(const char *)) dlsym(RTLD_NEXT, "opendir");
    if (namesWorkingDirectory(name))
        __atomic_add_fetch(&listings, 1, __ATOMIC_RELAXED);
    return real(name);
}

__attribute__((destructor)) static void tellListings(void)
{
    const char *file = getenv("DELOPLAN_LISTINGS_FILE");
    FILE *out = file ? fopen(file, "a") : NULL;
    if (!out)
        return;
    fprintf(out, "%d\n", __atomic_load_n(&listings, __ATOMIC_RELAXED));
    fclose(out);
}
