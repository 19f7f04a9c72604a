"""Prints, by their linker names, the functions that instrumented starts of the program entered,
in the order of the starts and, within one, of their first entry; each once.
    start_order.py PROGRAM=CALLS...
CALLS is what first_calls.c wrote for a start of PROGRAM: function addresses relative to where
the program was loaded. Used by bench/start-order."""
import subprocess
import sys


def names_by_address(program):
    """Every name a function of the program has: a constructor, say, has two at one address."""
    listing = subprocess.run(['nm', '--defined-only', program], check=True, capture_output=True,
                             text=True).stdout
    names = {}
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[1] in 'tTwW':
            names.setdefault(int(fields[0], 16), []).append(fields[2])
    return names


# What runs before the first instrumented function: the C run-time's start and its hooks.
BEFORE_ANY = ['_start', 'deregister_tm_clones', 'register_tm_clones', '__do_global_dtors_aux',
              'frame_dummy']
# The suffixes GCC gives a copy it makes of a function for one use of it (with some arguments
# made constant, say): a build without instrumentation may make copies the instrumented one
# did not, and they run where their original would.
COPIES = ['.constprop.0', '.isra.0', '.part.0']


def main(starts):
    seen = set()
    known = {}
    for name in BEFORE_ANY:
        print(name)
    for start in starts:
        program, _, calls = start.partition('=')
        if program not in known:
            known[program] = names_by_address(program)
        for line in open(calls):
            for name in known[program].get(int(line, 16), []):
                if name not in seen:
                    seen.add(name)
                    print(name)
                    for copy in COPIES:
                        print(name + copy)


if __name__ == '__main__':
    main(sys.argv[1:])
