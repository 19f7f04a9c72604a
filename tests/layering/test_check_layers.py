#!/usr/bin/env python3
"""The layering check catches what it is there for: a copy of the program's folders with one
include planted against the arrows fails, naming the file and the line of the planted include.
Usage: test_check_layers.py REPOSITORY QT_HEADERS"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).with_name('check_layers.py')
FOLDERS = ['app', 'ui', 'settings', 'records', 'greeting', 'platform']

# name, file the include is planted in, the include as written, the arrow it breaks
PLANTED = [
    ('upward: records reaches a window', 'records/DayFile.cpp', 'ui/Unit4.h', 'records → ui'),
    ('upward: the platform reaches the settings', 'platform/files/Files.cpp', 'settings/SettingsRecord.h',
     'platform/files → settings'),
    ('sideways: greeting reaches the settings', 'greeting/Greeting.cpp', 'settings/SettingsRecord.h',
     'greeting → settings'),
    ('sideways: records reaches the greeting', 'records/Unit7.cpp', 'greeting/Greeting.h', 'records → greeting'),
    ('the Core side reaches the GUI side', 'platform/store/Registry.cpp', 'platform/widgets/MessageBox.h',
     'platform/store → platform/widgets'),
    ('a layer of Qt Core only shows a box', 'settings/SettingsStore.cpp', 'platform/widgets/MessageBox.h',
     'settings → platform/widgets'),
    ('the Core side shows a box through its module', 'platform/text/Win1251.cpp', '<QtWidgets/QMessageBox>',
     'platform/text → QtWidgets'),
    ('the Core side shows a box through the bare header', 'platform/text/Win1251.cpp', '<QMessageBox>',
     'platform/text → QtWidgets'),
    ('records draw', 'records/DayFile.cpp', '<QtGui/qpainter.h>', 'records → QtGui'),
    ('the greeting reads a picture', 'greeting/Greeting.cpp', '<QSvgRenderer>', 'greeting → QtSvg'),
]


def run_check(root):
    return subprocess.run([sys.executable, str(CHECK), str(root), str(QT_HEADERS)], capture_output=True, text=True)


class TestCheckLayers(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.copy = pathlib.Path(self.scratch.name)
        for folder in FOLDERS:
            shutil.copytree(REPOSITORY / folder, self.copy / folder)
        shutil.copy(REPOSITORY / 'layers.txt', self.copy / 'layers.txt')

    def tearDown(self):
        self.scratch.cleanup()

    def test_planted_include_fails_naming_file_and_line(self):
        for name, file, include, arrow in PLANTED:
            with self.subTest(name):
                target = self.copy / file
                original = target.read_text(encoding='utf-8')
                lines = original.splitlines(keepends=True)
                spelled = include if include.startswith('<') else f'"{include}"'
                lines.insert(2, f'#include {spelled}\n')
                target.write_text(''.join(lines), encoding='utf-8')
                try:
                    result = run_check(self.copy)
                finally:
                    target.write_text(original, encoding='utf-8')
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f'{file}:3: includes {spelled}: {arrow} is not an arrow', result.stdout)

    def test_include_outside_every_layer_fails(self):
        target = self.copy / 'records/Day.cpp'
        target.write_text(target.read_text(encoding='utf-8') + '#include "nowhere/Thing.h"\n', encoding='utf-8')
        result = run_check(self.copy)
        self.assertEqual(result.returncode, 1)
        self.assertRegex(result.stdout, r'records/Day\.cpp:\d+: includes "nowhere/Thing\.h", which lies in no layer')


if __name__ == '__main__':
    REPOSITORY = pathlib.Path(sys.argv.pop(1))
    QT_HEADERS = pathlib.Path(sys.argv.pop(1))
    unittest.main()
