/* Loaded into an instrumented build of the program (-finstrument-functions) by bench/start-order:
 * writes the address of each of the program's functions the first time it is entered, relative
 * to where the program was loaded, one per line, to the file $DELOPLAN_FIRST_CALLS names. The
 * program runs at its own speed, so that its timers fire as they do in use. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <link.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#define NO_HOOK __attribute__((no_instrument_function))
enum { slots = 1 << 16 };
static uintptr_t seen[slots];
static uintptr_t base;
static int out = -1;

static NO_HOOK int program_base(struct dl_phdr_info *info, size_t size, void *data)
{
    (void)size;
    (void)data;
    base = info->dlpi_addr; /* the first object listed is the program */
    return 1;
}

static NO_HOOK int first_time(uintptr_t function)
{
    for (size_t slot = (function >> 4) % slots;; slot = (slot + 1) % slots) {
        if (seen[slot] == function)
            return 0;
        if (!seen[slot]) {
            seen[slot] = function;
            return 1;
        }
    }
}

NO_HOOK void __cyg_profile_func_enter(void *function, void *caller)
{
    (void)caller;
    if (out == -1) {
        const char *name = getenv("DELOPLAN_FIRST_CALLS");
        out = name ? open(name, O_WRONLY | O_CREAT | O_APPEND, 0644) : -2;
        dl_iterate_phdr(program_base, 0);
    }
    if (out < 0 || !first_time((uintptr_t)function))
        return;
    char line[32];
    const int length = snprintf(line, sizeof line, "%lx\n", (unsigned long)((uintptr_t)function - base));
    if (write(out, line, length) != length)
        out = -2;
}

NO_HOOK void __cyg_profile_func_exit(void *function, void *caller)
{
    (void)function;
    (void)caller;
}
