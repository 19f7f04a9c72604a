#!/usr/bin/env python3
"""Holds the program's includes to the arrows of layers.txt.

Reads every #include "…" of the program's sources (and the headers its designer files name for
their custom controls) and prints, for each one the table does not allow, the file, the line and
the arrow; exits 1 when there is any. Usage: check_layers.py REPOSITORY [TABLE]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
DESIGNER_HEADER = re.compile(r'<header>([^<]+)</header>')


def read_table(path):
    """The folders in the table's order, each with the folders it may include."""
    arrows = {}
    for number, line in enumerate(path.read_text(encoding='utf-8').splitlines(), 1):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        folder, colon, targets = line.partition(':')
        if not colon:
            sys.exit(f'{path}:{number}: expected "folder: folders it may include"')
        arrows[folder.strip()] = set(targets.split())
    return arrows


def layer_of(path, layers):
    """The deepest folder of the table that holds `path`, or None."""
    holders = [layer for layer in layers if path == layer or path.startswith(layer + '/')]
    return max(holders, key=len, default=None)


def included_paths(file):
    """(line number, path) of each quoted include, or of each header a designer file names."""
    text = file.read_text(encoding='utf-8', errors='replace')
    if file.suffix == '.ui':
        return [(text.count('\n', 0, match.start()) + 1, match.group(1))
                for match in DESIGNER_HEADER.finditer(text)]
    return [(number, match.group(1)) for number, line in enumerate(text.splitlines(), 1)
            if (match := INCLUDE.match(line))]


def target_layer(included, source, layers, root):
    """The layer an include reaches: spelled from the repository root, or a file generated
    beside its source (ui_X.h from X.ui, a .moc file), which belongs to the source's own layer."""
    layer = layer_of(included, layers)
    if layer:
        return layer
    generated = re.fullmatch(r'ui_(\w+)\.h', included)
    if generated and (root / source).with_name(generated.group(1) + '.ui').exists():
        return layer_of(source, layers)
    if included.endswith('.moc'):
        return layer_of(source, layers)
    return None


def violations(root, arrows):
    layers = list(arrows)
    tops = sorted({layer.split('/')[0] for layer in layers})
    for top in tops:
        for file in sorted((root / top).rglob('*')):
            if file.suffix not in ('.h', '.cpp', '.ui') or not file.is_file():
                continue
            source = file.relative_to(root).as_posix()
            own = layer_of(source, layers)
            if own is None:
                yield f'{source}:1: lies in no layer of the table'
                continue
            for number, included in included_paths(file):
                target = target_layer(included, source, layers, root)
                if target is None:
                    yield f'{source}:{number}: includes "{included}", which lies in no layer of the table'
                elif target != own and target not in arrows[own]:
                    yield f'{source}:{number}: includes "{included}": {own} → {target} is not an arrow of the table'


def main():
    root = pathlib.Path(sys.argv[1])
    table = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else root / 'layers.txt'
    found = list(violations(root, read_table(table)))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
