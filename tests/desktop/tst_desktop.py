#!/usr/bin/env python3
"""The program on a real desktop: Xvfb with the window manager named on the command line, driven
as a user would and read through the window properties a task bar and a window manager read.

    tst_desktop.py WINDOW_MANAGER PROGRAM [SCREENSHOT_FOLDER]
"""

import contextlib
import datetime
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import AccessibilityBus, Desktop, Program, check, wait_for  # noqa: E402

MAIN = 'Делоплан'
REMINDER = 'Напоминание делоплана'
RECORD = 'Создание новой записи'
DAY_BOOK = 'Просмотр записей'
STANDING = 'Повторяющиеся записи'
MOVE = 'Перенос записи на другой день'
SETTINGS = 'Настройки делоплана'
PERSONAL = 'Изменение личных данных пользователя'
ABOUT = 'О программе'
QUESTION = 'ЗАПРОС'
WARNING = 'ПРЕДУПРЕЖДЕНИЕ!!!'
HELP = 'Делоплан — справка'
SCREEN = (1024, 768)

MONTHS = ('января', 'февраля', 'марта', 'апреля', 'мая', 'июня', 'июля', 'августа', 'сентября', 'октября',
          'ноября', 'декабря')
WEEKDAYS = ('понедельник', 'вторник', 'среда', 'четверг', 'пятница', 'суббота', 'воскресенье')

MAIN_WIDTH = 404  # the start-up window shares the caption and is 337 wide
MAIN_CLIENT_HEIGHT = 227  # below the menu bar

# _MOTIF_WM_HINTS: flags, functions, decorations, ...
MWM_DECOR_MINIMIZE = 0x20
MWM_DECOR_MAXIMIZE = 0x40


class Checks:
    def __init__(self, manager, desktop, program_path, shots):
        self.manager = manager
        self.desktop = desktop
        self.program_path = program_path
        self.shots = shots

    @contextlib.contextmanager
    def kept(self, program, name):
        """Ends the program after the scenario; a failed one is photographed first."""
        try:
            yield
        except BaseException:
            self.desktop.screenshot(os.path.join(self.shots, 'failed-%s.png' % name))
            raise
        finally:
            program.close()

    # ---- what every window of the program must be

    def top_level(self, window):
        d = self.desktop
        check(d.atoms(window, '_NET_WM_WINDOW_TYPE') == {'_NET_WM_WINDOW_TYPE_NORMAL'},
              d.prop(window, '_NET_WM_WINDOW_TYPE'))
        check(d.transient_for(window) is None, 'a top-level window is transient for another')
        check(d.prop(window, 'WM_CLASS') == '"deloplan", "deloplan"', d.prop(window, 'WM_CLASS'))
        check(d.prop(window, '_NET_WM_ICON') != '', 'no icon')
        check(d.prop(window, '_NET_WM_ICON_NAME') == '"%s"' % MAIN, d.prop(window, '_NET_WM_ICON_NAME'))
        decorations = d.cardinals(window, '_MOTIF_WM_HINTS')[2]
        check(not decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE), 'minimise or maximise button')
        actions = d.atoms(window, '_NET_WM_ALLOWED_ACTIONS')
        check('_NET_WM_ACTION_CLOSE' in actions, actions)
        # Both managers offer full screen to any window; a window of fixed size is not resized.
        check(not actions & {'_NET_WM_ACTION_MAXIMIZE_HORZ', '_NET_WM_ACTION_MAXIMIZE_VERT',
                             '_NET_WM_ACTION_RESIZE'}, actions)

    def becomes_active(self, window, describe):
        """Waits until the manager has made the program's window active, and then until the
        program has answered all that reached it so far. The program asks for the focus of a
        window it shows once the window is mapped, and on a loaded machine the manager has already
        activated the window by then; no user is quicker than that request, and one that came
        after the user's next step would undo it (KWin shows a window minimised since again)."""
        wait_for(lambda: self.desktop.active() == window, describe)
        self.desktop.settled(window)

    def above_and_active(self, dialog, opener):
        d = self.desktop
        check(d.transient_for(dialog) == opener, 'the dialog is not transient for its opener')
        self.becomes_active(dialog, 'the dialog to be active')
        stacking = d.stacking()
        check(stacking.index(dialog) > stacking.index(opener), 'the dialog lies below its opener')

    def minimise_restore(self, dialog, opener):
        """The dialog minimised takes the opener with it; the opener restored from the task bar
        brings the dialog back, on top, active. Where the manager offers the dialog no minimise
        of its own (xfwm4, for a window kept above another), the user minimises the opener from
        its task-bar entry instead, and the dialog goes with it."""
        d = self.desktop
        self.minimise(dialog, opener, self.minimised_for(dialog, opener))
        self.restore(dialog, opener)
        if '_NET_WM_ACTION_MINIMIZE' not in d.atoms(dialog, '_NET_WM_ALLOWED_ACTIONS'):
            self.minimise(dialog, opener, opener)
            self.restore(dialog, opener)

    def minimised_for(self, dialog, opener):
        """The window a user minimises to put a modal dialog away: the dialog itself, except
        under mutter, which keeps a modal dialog on its window as GNOME does and minimises it
        on no one's request: there the window is minimised, and the dialog goes with it."""
        return opener if self.manager == 'mutter' else dialog

    def restore(self, dialog, opener):
        d = self.desktop
        d.activate(opener)
        wait_for(lambda: d.state(dialog) == 'Normal' and d.state(opener) == 'Normal',
                 'both windows shown again')
        self.becomes_active(dialog, 'the dialog active again')
        self.above_and_active(dialog, opener)

    def minimise(self, dialog, opener, which):
        """Asks the window manager to minimise `which`, as its button or a task bar does; both
        windows must end minimised."""
        d = self.desktop
        d.minimise(which)
        try:
            wait_for(lambda: d.state(dialog) == 'Iconic' and d.state(opener) == 'Iconic',
                     'the dialog and its opener minimised together')
        except AssertionError as failure:
            raise AssertionError('%s (%s minimised; dialog %s, opener %s)' % (
                failure, 'dialog' if which == dialog else 'opener', d.state(dialog), d.state(opener)))

    def closed(self, dialog, opener):
        d = self.desktop
        wait_for(lambda: dialog not in d.clients() or d.state(dialog) != 'Normal', 'the dialog to close')
        self.becomes_active(opener, 'the opener to have the focus again')

    def dialog_round(self, program, opener, opening_keys, caption, closing_keys, shot=None):
        """Opens a dialog with the keys, checks it above its opener, photographs it, minimises
        and restores it, and closes it with the keys: the opener has the focus again."""
        d = self.desktop
        d.key(*opening_keys)
        dialog = program.window(caption)
        self.above_and_active(dialog, opener)
        if shot:
            d.screenshot(os.path.join(self.shots, shot), [opener, dialog])
        self.minimise_restore(dialog, opener)
        d.key(*closing_keys)
        self.closed(dialog, opener)

    # ---- normal mode

    def normal_mode(self):
        d = self.desktop
        program = Program(d, self.program_path)
        with self.kept(program, 'normal_mode'):
            main = program.window(MAIN, width=MAIN_WIDTH)
            self.top_level(main)
            self.becomes_active(main, 'the main window to be active')
            menu_bar = d.geometry(main)[3] - MAIN_CLIENT_HEIGHT

            # F10 opens the first menu; Esc leaves it.
            own = d.mapped_windows_of(program.process.pid)
            d.key('F10')
            wait_for(lambda: d.mapped_windows_of(program.process.pid) - own, 'F10 to open a menu')
            d.key('Escape', 'Escape')
            wait_for(lambda: not d.mapped_windows_of(program.process.pid) - own, 'Esc to close the menu')

            # The record dialog through the menu, F10 Down Enter.
            self.dialog_round(program, main, ('F10', 'Down', 'Return'), RECORD, ('alt+F4',),
                              'main-with-record-dialog.png')
            # The day book, the item after "Чистить"; Esc closes it, as its title bar does.
            self.dialog_round(program, main, ('F10', 'Down', 'Down', 'Down', 'Return'), DAY_BOOK, ('Escape',),
                              'main-with-day-book.png')
            # The standing records after it, closed by Esc as well.
            self.dialog_round(program, main, ('F10', 'Down', 'Down', 'Down', 'Down', 'Return'), STANDING,
                              ('Escape',), 'main-with-standing-records.png')
            # The settings dialog through Alt alone: the first menu, then the next one, whose first
            # item the keyboard selects as it opens.
            self.dialog_round(program, main, ('alt', 'Right', 'Return'), SETTINGS, ('alt+F4',))
            self.dialog_round(program, main, ('F10', 'Right', 'Down', 'Return'), PERSONAL, ('alt+F4',))
            # The About window has no title-bar buttons: its OK closes it.
            self.dialog_round(program, main, ('F10', 'Right', 'Right', 'Down', 'Return'), ABOUT, ('Return',))

            # "Свернуть окно" minimises the application; the task bar brings it back.
            d.click(main, 349 + 11, menu_bar + 29 + 11)
            wait_for(lambda: d.state(main) == 'Iconic', '"Свернуть окно" to minimise the main window')
            d.activate(main)
            wait_for(lambda: d.state(main) == 'Normal' and d.active() == main, 'the main window back')
            d.settled(main)

            d.key('alt+F4')
            code = program.wait_end()
            check(code == 0, 'the program failed (%s): %s' % (code, program.errors()))

    def box_gives_focus_back(self):
        """A message box answered over a dialog leaves the dialog active with its keyboard focus:
        the next keys reach the dialog, not the window below it. "Создать" on today's date asks
        first; the keys typed after the first "Нет" must be in the record written after "Да"."""
        d = self.desktop
        today = datetime.date.today().strftime('%d.%m.%Y') + '.day'
        program = Program(d, self.program_path)
        with self.kept(program, 'box_gives_focus_back'):
            main = program.window(MAIN, width=MAIN_WIDTH)
            self.becomes_active(main, 'the main window to be active')
            d.key('F10', 'Down', 'Return')
            dialog = program.window(RECORD)
            self.above_and_active(dialog, main)
            d.click(dialog, 182 + 100, 23 + 50)  # the text area
            d.key('a', 'b', 'c')
            create = (152 + 40, 244 + 36)
            d.click(dialog, *create)
            warning = program.window(WARNING)
            check(d.transient_for(warning) == dialog, 'the warning is not transient for the dialog')
            self.becomes_active(warning, 'the warning to be active')
            d.key('Tab', 'space')  # "Нет"
            wait_for(lambda: not program.shown(WARNING), 'the warning to be answered')
            self.becomes_active(dialog, 'the dialog to have the focus again')
            # From "Создать", which the click left with the focus, back to the text area.
            d.key('shift+Tab', 'shift+Tab', 'x')
            d.click(dialog, *create)
            self.becomes_active(program.window(WARNING), 'the warning to be active again')
            d.key('Return')  # "Да"
            self.closed(dialog, main)
            written = program.read(today)
            check(written.startswith(b'abcx'), 'the keys after the box were lost: %r' % written)

            d.key('alt+F4')
            code = program.wait_end()
            check(code == 0, 'the program failed (%s): %s' % (code, program.errors()))

    def help_on_screen(self):
        """F1 in the main window shows its topic; the help window opened from a main window low on
        the screen lies wholly on the screen, its title bar included."""
        d = self.desktop
        program = Program(d, self.program_path)
        with self.kept(program, 'help_on_screen'):
            main = program.window(MAIN, width=MAIN_WIDTH)
            self.becomes_active(main, 'the main window to be active')
            own = d.mapped_windows_of(program.process.pid)
            d.key('F1')
            wait_for(lambda: d.mapped_windows_of(program.process.pid) - own, 'F1 to show the topic')
            d.key('Escape')
            wait_for(lambda: not d.mapped_windows_of(program.process.pid) - own, 'Esc to close the topic')

            d.run('xdotool', 'windowmove', str(main), '0', str(SCREEN[1] - 260))
            wait_for(lambda: d.geometry(main)[1] > SCREEN[1] // 2, 'the main window to move down')
            d.key('F10', 'Right', 'Right', 'Return')  # "Справка" → "Помощь"
            help_window = program.window(HELP)
            left, top, width, height = d.geometry(help_window)
            frame = d.cardinals(help_window, '_NET_FRAME_EXTENTS') or [0, 0, 0, 0]  # left, right, top, bottom
            check(left - frame[0] >= 0 and top - frame[2] >= 0 and left + width + frame[1] <= SCREEN[0]
                  and top + height + frame[3] <= SCREEN[1],
                  'the help window is off the screen: %d,%d %dx%d, frame %s' % (left, top, width, height, frame))
            d.screenshot(os.path.join(self.shots, 'help-window.png'), [help_window])
            d.key('alt+F4')
            wait_for(lambda: not program.shown(HELP), 'the help window to close')

            d.activate(main)
            self.becomes_active(main, 'the main window to be active again')
            d.key('alt+F4')
            code = program.wait_end()
            check(code == 0, 'the program failed (%s): %s' % (code, program.errors()))

    def day_book(self):
        """The day book made larger, searched as the keys are typed, and read as a screen reader
        reads it: the found days counted, each calendar day named with its month and weekday and
        whether it holds records; Esc clears the search field before it closes the book."""
        d = self.desktop
        today = datetime.date.today()
        later = today + datetime.timedelta(days=3)
        file_of = lambda day: day.strftime('%d.%m.%Y') + '.day'
        files = {file_of(today): 'Купить ёлку\r\n\r\n'.encode('cp1251'),
                 file_of(later): 'Нарядить Ёлку\r\n\r\n'.encode('cp1251')}
        bus = AccessibilityBus(d)
        program = Program(d, self.program_path, day_files=files, env=bus.env)
        read = lambda: bus.read(program.process.pid)
        try:
            with self.kept(program, 'day_book'):
                main = program.window(MAIN, width=MAIN_WIDTH)
                self.becomes_active(main, 'the main window to be active')
                d.key('F10', 'Down', 'Down', 'Down', 'Return')
                book = program.window(DAY_BOOK)
                self.above_and_active(book, main)
                check('_NET_WM_ACTION_RESIZE' in d.atoms(book, '_NET_WM_ALLOWED_ACTIONS'), 'the day book is not resizable')
                d.run('xdotool', 'windowsize', str(book), '760', '560')
                wait_for(lambda: d.geometry(book)[2:] == (760, 560), 'the day book to grow to 760 × 560')
                # From the calendar to the search field; the search runs as the keys come.
                d.key('Tab', 'Tab')
                d.type_text('елку')
                try:
                    wait_for(lambda: 'label: Найдено дней: 2' in read(), 'the two found days counted')
                except AssertionError as failure:
                    raise AssertionError('%s; a screen reader reads:\n%s' % (failure, read()))
                tree = read()
                for day, holds in ((today, True), (later, True), (today + datetime.timedelta(days=1), False)):
                    name = '%d %s %d, %s' % (day.day, MONTHS[day.month - 1], day.year, WEEKDAYS[day.weekday()])
                    if holds:
                        name += ', есть записи'
                    if day.month == today.month:
                        check(': %s\n' % name in tree, 'no calendar cell reads "%s":\n%s' % (name, tree))
                for control in ('Предыдущий месяц', 'Следующий месяц', 'Дни месяца'):
                    check(': %s\n' % control in tree, 'nothing reads "%s"' % control)
                d.screenshot(os.path.join(self.shots, 'day-book-resized-search.png'), [book])
                d.key('Escape')
                wait_for(lambda: 'label: Найдено дней' not in read(), 'Esc to clear the search')
                check(program.shown(DAY_BOOK), 'the first Esc closed the day book')
                d.key('Escape')
                self.closed(book, main)
                d.key('alt+F4')
                code = program.wait_end()
                check(code == 0, 'the program failed (%s): %s' % (code, program.errors()))
        finally:
            bus.close()

    # ---- reminder mode

    def open_move_dialog(self, program, reminder):
        """Selects today's record and chooses "Перенести на..." from its pop-up menu."""
        d = self.desktop
        d.click(reminder, 15 + 100, 46 + 20)
        d.key('ctrl+a', 'Menu', 'Down', 'Down', 'Down', 'Return')
        move = program.window(MOVE)
        self.above_and_active(move, reminder)
        return move

    def reminder_move(self):
        d = self.desktop
        today = datetime.date.today().strftime('%d.%m.%Y') + '.day'
        record = 'Позвонить маме\r\n\r\n'.encode('cp1251')
        program = Program(d, self.program_path, ['-r'], {today: record})
        with self.kept(program, 'reminder_move'):
            reminder = program.window(REMINDER)
            self.top_level(reminder)
            self.becomes_active(reminder, 'the reminder to be active')

            move = self.open_move_dialog(program, reminder)

            # Minimised, the dialog is still open: nothing is asked and nothing written.
            self.minimise(move, reminder, self.minimised_for(move, reminder))
            time.sleep(0.5)
            check(not program.shown(QUESTION), 'asked while the dialog is still open')
            check(program.read(today) == record, 'the day file changed while the dialog was open')
            d.activate(reminder)
            wait_for(lambda: d.state(move) == 'Normal' and d.active() == move, 'the dialog back on top')
            d.settled(move)
            d.screenshot(os.path.join(self.shots, 'reminder-with-move-dialog.png'), [reminder, move])

            # A click that reaches the dialog just as the window manager restores it may be lost:
            # click "Отмена" again only while the dialog is still shown and nothing was asked.
            for _ in range(3):
                d.click(move, 304 + 40, 244 + 36)  # Отмена
                deadline = time.monotonic() + 5
                while not program.shown(QUESTION) and time.monotonic() < deadline:
                    time.sleep(0.05)
                if program.shown(QUESTION) or not program.shown(MOVE):
                    break
            question = program.window(QUESTION)
            check(d.state(move) != 'Normal', 'asked before the dialog closed')
            check(d.transient_for(question) == reminder, 'the question is not transient for the reminder')
            d.key('Tab', 'space')  # "Нет"
            wait_for(lambda: not program.shown(QUESTION), 'the question to be answered')
            check(program.read(today) == record, 'the day file changed after "Нет"')

            self.becomes_active(reminder, 'the reminder to have the focus again')
            d.click(reminder, 218 + 56, 312 + 34)  # OK
            code = program.wait_end()
            check(code == 0, 'the program failed (%s): %s' % (code, program.errors()))


    def one_reminder(self):
        """A second reminder while one is shown raises the shown one and ends; one killed leaves
        nothing that stops the next."""
        d = self.desktop
        today = datetime.date.today().strftime('%d.%m.%Y') + '.day'
        first = Program(d, self.program_path, ['-r'], {today: 'Позвонить маме\r\n\r\n'.encode('cp1251')})
        with self.kept(first, 'one_reminder'):
            reminder = first.window(REMINDER)
            self.becomes_active(reminder, 'the reminder to be active')
            for put_away in ('minimised', 'behind another window'):
                if put_away == 'minimised':
                    d.minimise(reminder)
                    wait_for(lambda: d.state(reminder) == 'Iconic', 'the reminder minimised')
                    other = None
                else:
                    other = Program(d, self.program_path, data_of=first)
                    main = other.window(MAIN, width=MAIN_WIDTH)
                    self.becomes_active(main, 'the main window of another run to be active')
                second = Program(d, self.program_path, ['-r'], data_of=first)
                code = second.wait_end()
                check(code == 0, 'the second reminder failed (%s): %s' % (code, second.errors()))
                wait_for(lambda: d.state(reminder) == 'Normal' and d.active() == reminder,
                         'the shown reminder raised and active (it was %s)' % put_away)
                check(len(first.shown(REMINDER)) == 1, 'more than one reminder window')
                if other:
                    other.close()

            first.kill()
            wait_for(lambda: not first.shown(REMINDER), 'the killed reminder to go')
            third = Program(d, self.program_path, ['-r'], data_of=first)
            try:
                wait_for(lambda: third.shown(REMINDER), 'the next reminder after a killed one')
            finally:
                third.close()

    def raise_gives_keys_to_the_dialog(self):
        """A second reminder while a dialog is open over the shown one, both behind another
        window: the dialog comes up over the reminder and has the keys, and the reminder's days
        are not filled again under it."""
        d = self.desktop
        today = datetime.date.today().strftime('%d.%m.%Y') + '.day'
        record = 'Позвонить маме\r\n\r\n'.encode('cp1251')
        first = Program(d, self.program_path, ['-r'], {today: record})
        with self.kept(first, 'raise_gives_keys_to_the_dialog'):
            reminder = first.window(REMINDER)
            self.becomes_active(reminder, 'the reminder to be active')
            move = self.open_move_dialog(first, reminder)
            other = Program(d, self.program_path, data_of=first)
            try:
                # Most managers give another program's new window the keys; xfwm4 leaves them with
                # the dialog. Activated by the suite, the window kept them under mutter against the
                # raise that follows: it is left as its manager put it.
                main = other.window(MAIN, width=MAIN_WIDTH)
                d.settled(main)
                second = Program(d, self.program_path, ['-r'], data_of=first)
                code = second.wait_end()
                check(code == 0, 'the second reminder failed (%s): %s' % (code, second.errors()))
                self.becomes_active(move, 'the dialog over the reminder to have the keys')
                stacking = d.stacking()
                check(stacking.index(move) > stacking.index(reminder), 'the dialog is under the reminder')
            finally:
                other.close()
            check(first.read(today) == record, 'the day file changed under the dialog')

    def comes_to_front(self):
        """The reminder at log-on and the day book opened from a notification come up while
        the user types in another program's window: each comes to the front and takes the keys.
        KWin's and mutter's focus-stealing prevention let a new program's first window have
        them, as xfwm4 and openbox do."""
        d = self.desktop
        other = subprocess.Popen(['xmessage', '-center', 'Другая программа'], env=d.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            typed_in = wait_for(lambda: [w for w in d.clients() if d.caption(w) == 'xmessage'], 'xmessage')[0]
            d.click(typed_in, 10, 10)
            d.key('a', 'b')
            wait_for(lambda: d.active() == typed_in, "the other program's window active")
            today = datetime.date.today()
            day_files = {today.strftime('%d.%m.%Y') + '.day': 'Позвонить маме\r\n\r\n'.encode('cp1251')}
            for arguments, caption in ((['-r'], REMINDER), (['--day', today.isoformat()], DAY_BOOK)):
                program = Program(d, self.program_path, arguments, day_files)
                with self.kept(program, 'comes_to_front'):
                    window = program.window(caption)
                    self.becomes_active(window, '"%s" to take the keys' % caption)
                    stacking = d.stacking()
                    check(stacking.index(window) > stacking.index(typed_in), '"%s" under the other window' % caption)
                d.activate(typed_in)
                wait_for(lambda: d.active() == typed_in, "the other program's window active again")
        finally:
            other.kill()
            other.wait()


def main():
    window_manager, program_path = sys.argv[1], os.path.abspath(sys.argv[2])
    home = tempfile.mkdtemp(prefix='deloplan-desktop-')
    shots = sys.argv[3] if len(sys.argv) > 3 else home
    os.makedirs(shots, exist_ok=True)
    passed = failed = 0
    # Ended from outside (a time-out), the suite still ends what it started: the window manager
    # runs in a session of its own, which no signal to this process's group reaches.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit('ended by signal %d' % number))
    desktop = Desktop(window_manager, home)
    try:
        checks = Checks(window_manager, desktop, program_path, shots)
        for name in ('normal_mode', 'box_gives_focus_back', 'help_on_screen', 'day_book', 'reminder_move',
                     'one_reminder', 'raise_gives_keys_to_the_dialog', 'comes_to_front'):
            started = time.monotonic()
            try:
                getattr(checks, name)()
                passed += 1
                print('PASS %s under %s (%.1f s)' % (name, window_manager, time.monotonic() - started))
            except Exception:
                failed += 1
                print('FAIL %s under %s' % (name, window_manager))
                traceback.print_exc(file=sys.stdout)
    finally:
        desktop.close()
        if shots != home:
            shutil.rmtree(home, ignore_errors=True)
    print('%d passed, %d failed' % (passed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
