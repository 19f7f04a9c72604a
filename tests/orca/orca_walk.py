#!/usr/bin/python3
"""Walks the program's windows with a real screen reader and checks what it says: Debian's Orca
in Russian under Xvfb with Openbox, on a session bus and an accessibility bus of its own, its
speech written to a file, as the synthesizer would get it, by a speech-dispatcher output module
of this script's own (Orca's debug log has the same lines as "SPEECH OUTPUT"). Each
window is driven with the keyboard through xdotool, as a blind user would; what Orca said after
each key is printed, and checked against what a user must hear there.

    orca_walk.py PROGRAM [FOLDER]

PROGRAM is the built program (build/deloplan); FOLDER, when given, keeps the logs (Orca's debug
log, what was spoken), else they go with the run. Exit status 0 when every check held, 1 otherwise. Everything started here is ended
here, by its own process id or process group, the program before the display server."""

import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'desktop'))
from desktop import AccessibilityBus, Desktop, Program, stop_group, wait_for  # noqa: E402

SETTLE_SECONDS = 2.5     # Orca is done with a key when it has said nothing new this long
HEAR_SECONDS = 10        # how long what must be heard is waited for: Orca speaks late when loaded

MONTHS = ['января', 'февраля', 'марта', 'апреля', 'мая', 'июня', 'июля', 'августа', 'сентября',
          'октября', 'ноября', 'декабря']
WEEKDAYS = ['понедельник', 'вторник', 'среда', 'четверг', 'пятница', 'суббота', 'воскресенье']


def spoken_date(date):
    return '%d %s %d, %s' % (date.day, MONTHS[date.month - 1], date.year, WEEKDAYS[date.weekday()])


DATE_SAID = re.compile(r'(\d{1,2}) (%s) (\d{4})' % '|'.join(MONTHS))


def dates_said(heard):
    """Every date Orca said, as dates: a calendar that names the wrong cell says a date too."""
    return [datetime.date(int(year), MONTHS.index(month) + 1, int(day))
            for day, month, year in DATE_SAID.findall(heard)]


def day_file_name(date):
    return date.strftime('%d.%m.%Y') + '.day'


class Session:
    """The display with Openbox, the buses (tests/desktop's) and Orca, in folders of their own."""

    def __init__(self, folder):
        self.folder = folder
        self.desktop = self.bus = self.orca = None
        self.spoken_file = os.path.join(folder, 'spoken.txt')
        self.log_file = os.path.join(folder, 'orca-debug.log')
        home = os.path.join(folder, 'home')
        os.makedirs(home)
        try:
            self.desktop = Desktop('openbox', home)
            self.bus = AccessibilityBus(self.desktop)
            self.env = dict(self.bus.env, GSETTINGS_BACKEND='memory')
            self._russian_locale()
            self._speech_dispatcher_config()
            self._orca()
        except BaseException:
            self.close()
            raise

    def _russian_locale(self):
        # ru_RU.UTF-8 is seldom generated on a build machine: one of the run's own, for Orca's
        # Russian words ("кнопка", "текст") and the program's date format.
        locales = os.path.join(self.folder, 'locale')
        os.makedirs(locales)
        subprocess.run(['localedef', '-i', 'ru_RU', '-f', 'UTF-8', os.path.join(locales, 'ru_RU.UTF-8')],
                       check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env.update(LOCPATH=locales, LANG='ru_RU.UTF-8', LC_ALL='ru_RU.UTF-8', LANGUAGE='ru')

    def _speech_dispatcher_config(self):
        # Orca's speech goes to speech-dispatcher, which Orca starts itself; its user settings put
        # an output module of ours first, one that writes each message to a file. The module opens
        # a sound device all the same: libao's null device, with no sound server to ask.
        with open(os.path.join(self.env['HOME'], '.libao'), 'w') as file:
            file.write('default_driver=null\n')
        config = os.path.join(self.env['XDG_CONFIG_HOME'], 'speech-dispatcher')
        os.makedirs(os.path.join(config, 'modules'))
        with open(os.path.join(config, 'speechd.conf'), 'w') as file:
            file.write('AddModule "tofile" "sd_generic" "tofile.conf"\nDefaultModule tofile\n'
                       'DefaultLanguage "ru"\nLogLevel 3\nLogDir "%s"\nAudioOutputMethod "libao"\n' % self.folder)
        with open(os.path.join(config, 'modules', 'tofile.conf'), 'w') as file:
            file.write('GenericExecuteSynth "echo \\\'$DATA\\\' >> %s"\n' % self.spoken_file)
            file.write('AddVoice "ru" "MALE1" "ru"\nGenericLanguage "ru" "ru" "utf-8"\n')

    def _orca(self):
        prefs = os.path.join(self.env['HOME'], 'orca')
        os.makedirs(prefs)
        # Orca refuses to start beside another Orca of the same user, and its --replace would end
        # that one, the user's own screen reader among them: the walk leaves it alone and stops.
        others = subprocess.run(['pgrep', '-u', str(os.getuid()), '-x', 'orca'], capture_output=True, text=True)
        if others.stdout.split():
            raise SystemExit('another Orca of this user runs (%s); the walk needs it ended first'
                             % ', '.join(others.stdout.split()))
        # A session of its own: speech-dispatcher, which Orca starts, ends with it.
        self.orca = subprocess.Popen(['orca', '--debug-file=' + self.log_file, '-u', prefs],
                                     env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=open(os.path.join(self.folder, 'orca-stderr.txt'), 'wb'),
                                     start_new_session=True)
        # Orca says that it is on once it listens.
        wait_for(lambda: self.spoken(), 'Orca to start speaking', 60)
        self.settle()

    def spoken(self):
        """Every utterance of Orca's so far, as the synthesizer got them: the file our output
        module writes at once (Orca's debug log, with the same "SPEECH OUTPUT" lines, is written
        in blocks, its last lines late)."""
        try:
            with open(self.spoken_file, encoding='utf-8', errors='replace') as file:
                return [line.strip() for line in file if line.strip()]
        except FileNotFoundError:
            return []

    def settle(self):
        """Waits until Orca has said nothing new for a while."""
        last, quiet_since = -1, time.monotonic()
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            count = len(self.spoken())
            if count != last:
                last, quiet_since = count, time.monotonic()
            elif time.monotonic() - quiet_since >= SETTLE_SECONDS:
                return
            time.sleep(0.2)

    def key(self, *keys):
        self.desktop.run('xdotool', 'key', '--delay', '120', *keys)

    def type_text(self, text):
        self.desktop.run('xdotool', 'type', '--delay', '120', text)

    def close(self):
        # Orca before the buses it listens on, the buses before the display.
        stop_group(self.orca)
        for part in (self.bus, self.desktop):
            if part:
                part.close()


class Walk:
    """The steps of one window: keys, then what Orca said, checked."""

    def __init__(self, session):
        self.session = session
        self.failures = 0

    def program(self, executable, arguments, day_files):
        return Program(self.session.desktop, executable, arguments,
                       {name: text.encode('cp1251') for name, text in day_files.items()}, env=self.session.env)

    def step(self, title, action, must_hear=(), must_not_hear=(), gap=None, day=None):
        """Presses keys, then checks what Orca said; a `gap` is a check known not to hold, with
        why: it is printed as such and not counted. With a `day`, that day is said and no other
        date."""
        if day:
            must_hear = list(must_hear) + [spoken_date(day)]
        before = len(self.session.spoken())
        action()
        heard_now = lambda: ' | '.join(self.session.spoken()[before:])
        # On a loaded machine Orca may speak seconds after the key: what must be heard is waited for.
        try:
            wait_for(lambda: all(text in heard_now() for text in must_hear), 'Orca', HEAR_SECONDS)
        except AssertionError:
            pass
        self.session.settle()
        heard = heard_now()
        missing = [text for text in must_hear if text not in heard]
        unwanted = [text for text in must_not_hear if text in heard]
        if day:
            unwanted += [spoken_date(date) for date in dates_said(heard) if date != day]
        verdict = 'ok' if not missing and not unwanted else 'gap' if gap else 'FAIL'
        if verdict == 'FAIL':
            self.failures += 1
        if verdict == 'gap':
            print('gap  ' + gap)
        print('%-4s %s\n       Orca: %s' % (verdict, title, heard or '(nothing)'))
        for text in missing:
            print('       not heard: ' + text)
        for text in unwanted:
            print('       heard, but must not be: ' + text)
        return heard

    def until_heard(self, title, key, text, tries=16):
        """Presses `key` until Orca says `text`, as a user tabs to a control."""
        for _ in range(tries):
            if text in self.step(title, lambda: self.session.key(key)):
                return True
        self.failures += 1
        print('FAIL %s: never heard %s' % (title, text))
        return False


def reminder(walk, executable, today):
    tomorrow = today + datetime.timedelta(days=1)
    program = walk.program(executable, ['-r'], {
        day_file_name(today): 'Позвонить маме\r\n\r\nКупить хлеба\r\n\r\n',
        day_file_name(tomorrow): 'Встреча в 10:00\r\n\r\n'})
    try:
        walk.step('reminder: the window comes up', lambda: None,
                  must_hear=['Здравствуйте, Ваше имя', 'Позвонить маме'])
        walk.step('reminder: Down, Down', lambda: walk.session.key('Down', 'Down'), must_hear=['Купить хлеба'])
        walk.step('reminder: Tab to tomorrow', lambda: walk.session.key('Tab'), must_hear=['Встреча в 10:00'])
    finally:
        program.close()


def day_book(walk, executable):
    day = datetime.date(2030, 5, 14)
    program = walk.program(executable, ['--day', day.isoformat()], {
        day_file_name(day): 'plan\r\n\r\n',
        day_file_name(day + datetime.timedelta(days=8)): 'plan B\r\n\r\n'})
    try:
        walk.step('day book: the window comes up', lambda: None, day=day)
        walk.step('day book: Right', lambda: walk.session.key('Right'), day=day + datetime.timedelta(days=1))
        walk.step('day book: Down, to the next week', lambda: walk.session.key('Down'),
                  must_hear=[spoken_date(day + datetime.timedelta(days=8)) + ', есть записи'],
                  day=day + datetime.timedelta(days=8))
        # Week after week, into the next month's page: each cell the day in its place.
        for weeks in (2, 3):
            walk.step('day book: Down, %d weeks on' % weeks, lambda: walk.session.key('Down'),
                      day=day + datetime.timedelta(days=1 + 7 * weeks))
        if walk.until_heard('day book: Tab to the search', 'Tab', 'Найти'):
            walk.step('day book: typing "plan"', lambda: walk.session.type_text('plan'))
            walk.step('day book: Enter', lambda: walk.session.key('Return'), must_hear=['Найдено дней: 2'])
            walk.step('day book: Tab to the found days', lambda: walk.session.key('Tab'),
                      must_hear=['Найденные дни', '14.05.2030'])
            walk.step('day book: Down', lambda: walk.session.key('Down'), must_hear=['22.05.2030'])
        if walk.until_heard('day book: Tab to the day', 'Tab', 'Записи дня'):
            walk.step('day book: Ctrl+End, typing, Ctrl+S', lambda: (walk.session.key('ctrl+End'),
                                                                    walk.session.type_text('x'),
                                                                    walk.session.key('ctrl+s')),
                      must_hear=['Сохранено'])
    finally:
        program.close()


def record_dialog(walk, executable, today):
    program = walk.program(executable, ['--new-record'], {})
    try:
        walk.step('record dialog: the window comes up', lambda: None, day=today)
        walk.step('record dialog: Right', lambda: walk.session.key('Right'), day=today + datetime.timedelta(days=1))
        for weeks in (1, 2, 3):
            walk.step('record dialog: Down, %d weeks on' % weeks, lambda: walk.session.key('Down'),
                      day=today + datetime.timedelta(days=1 + 7 * weeks))
    finally:
        program.close()


def main_window(walk, executable):
    program = walk.program(executable, [], {})
    try:
        walk.step('main window comes up', lambda: None)
        walk.step('F10', lambda: walk.session.key('F10'), must_hear=['Записи'])
        walk.step('Right, to the next menu', lambda: walk.session.key('Right'), must_hear=['Программа', 'Настройка'],
                  gap='Qt gives the menu bar\'s item and at once the menu\'s first item the focus; Orca skips the '
                      'first of two focus events that come together')
        walk.step('Down, Enter: the personal data', lambda: walk.session.key('Down', 'Return'),
                  must_hear=['Изменение личных данных пользователя', 'Имя пользователя'])
        walk.step('Down in the name line: the list\'s first name', lambda: walk.session.key('Down'),
                  must_hear=['Александр'])
        walk.step('Down', lambda: walk.session.key('Down'), must_hear=['Алексей'])
        walk.until_heard('Tab, to the address', 'Tab', 'Как к Вам обращаться', tries=10)
        walk.step('Tab, to the greeting', lambda: walk.session.key('Tab'), must_hear=['Приветствие:'])
        walk.step('Alt+F4: the dialog closes', lambda: walk.session.key('alt+F4'))
        walk.step('F10, Right, Right: the help menu', lambda: walk.session.key('F10', 'Right', 'Right'),
                  must_hear=['Справка'], gap='as above')
        walk.step('Enter: the help', lambda: walk.session.key('Return'),
                  must_hear=['Делоплан — справка', 'документа', 'Делоплан.'])
        walk.step('Down, Down', lambda: walk.session.key('Down', 'Down'), must_hear=['Делоплан — ежедневник'])
    finally:
        program.close()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    executable = os.path.abspath(sys.argv[1])
    keep = sys.argv[2] if len(sys.argv) > 2 else None
    folder = tempfile.mkdtemp(prefix='orca-walk-')
    session = None
    try:
        session = Session(folder)
        walk = Walk(session)
        today = datetime.date.today()
        for window in (lambda: reminder(walk, executable, today), lambda: day_book(walk, executable),
                       lambda: record_dialog(walk, executable, today), lambda: main_window(walk, executable)):
            window()
        print('%d checks failed' % walk.failures if walk.failures else 'every check held')
        return 1 if walk.failures else 0
    finally:
        if session:
            session.close()
        if keep:
            os.makedirs(keep, exist_ok=True)
            for name in ('orca-debug.log', 'spoken.txt', 'orca-stderr.txt'):
                if os.path.exists(os.path.join(folder, name)):
                    shutil.copy(os.path.join(folder, name), keep)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
