#!/usr/bin/env python3
"""Holds the program's includes to the arrows of layers.txt.

Reads every #include "…" of the program's sources (and the headers its designer files name for
their custom controls), and every #include <…> of a Qt header, whether spelled with its module
(<QtWidgets/QMessageBox>) or bare (<QMessageBox>, looked up among the installed Qt headers), and
prints, for each one the table does not allow, the file, the line and the arrow; exits 1 when
there is any. Usage: check_layers.py REPOSITORY QT_HEADERS [TABLE]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>')
DESIGNER_HEADER = re.compile(r'<header>([^<]+)</header>')


def read_table(path):
    """The folders in the table's order, each with the folders and the Qt modules it may include
    (a module's name begins with "Qt", a folder's never does)."""
    arrows = {}
    for number, line in enumerate(path.read_text(encoding='utf-8').splitlines(), 1):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        folder, colon, targets = line.partition(':')
        if not colon:
            sys.exit(f'{path}:{number}: expected "folder: folders and Qt modules it may include"')
        arrows[folder.strip()] = set(targets.split())
    return arrows


def qt_modules(headers):
    """Each header name of the installed Qt (QMessageBox, qmessagebox.h) with its module."""
    return {file.name: module.name for module in headers.iterdir() if module.is_dir()
            for file in module.iterdir() if file.is_file()}


def qt_module_of(included, headers, modules):
    """The Qt module an angle-bracket include reaches, or None for a header outside Qt."""
    first, slash, _ = included.partition('/')
    if slash:
        return first if first.startswith('Qt') and (headers / first).is_dir() else None
    return modules.get(included)


def layer_of(path, layers):
    """The deepest folder of the table that holds `path`, or None."""
    holders = [layer for layer in layers if path == layer or path.startswith(layer + '/')]
    return max(holders, key=len, default=None)


def included_paths(file, pattern=INCLUDE):
    """(line number, path) of each include the pattern reads (quoted ones by default), or of each
    header a designer file names."""
    text = file.read_text(encoding='utf-8', errors='replace')
    if file.suffix == '.ui':
        return [(text.count('\n', 0, match.start()) + 1, match.group(1))
                for match in DESIGNER_HEADER.finditer(text)] if pattern is INCLUDE else []
    return [(number, match.group(1)) for number, line in enumerate(text.splitlines(), 1)
            if (match := pattern.match(line))]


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


def violations(root, arrows, headers):
    layers = list(arrows)
    modules = qt_modules(headers)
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
            for number, included in included_paths(file, SYSTEM_INCLUDE):
                module = qt_module_of(included, headers, modules)
                if module and module not in arrows[own]:
                    yield f'{source}:{number}: includes <{included}>: {own} → {module} is not an arrow of the table'


def main():
    root = pathlib.Path(sys.argv[1])
    headers = pathlib.Path(sys.argv[2])
    if not (headers / 'QtCore').is_dir():
        sys.exit(f'{headers} holds no Qt headers')
    table = pathlib.Path(sys.argv[3]) if len(sys.argv) > 3 else root / 'layers.txt'
    found = list(violations(root, read_table(table), headers))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
