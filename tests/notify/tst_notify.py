#!/usr/bin/python3
"""The service that tells of timed records, run as its users run it, on a private session bus with
a notification server: python-dbusmock's, which records what it was asked to show and lets the test
press the actions, and dunst, a real server, under Xvfb. The service's clock is a file the test
writes (a suspend, a change of clock or zone are a jump of it): no test waits for a real minute.
What the service starts ("Открыть день", the reminder) is a stand-in that writes down its
arguments. Every process is ended here, by its own process id."""

import datetime
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
import zoneinfo

import dbus
import dbusmock

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'desktop'))
from desktop import stop, wait_for  # noqa: E402

SERVICE = sys.argv.pop(1)
ANSWER_SECONDS = 20
MOSCOW = 'Europe/Moscow'
DAY = datetime.date(2026, 12, 17)


def day_file_name(date):
    return date.strftime('%d.%m.%Y') + '.day'


class Desk:
    """A user's folders, the service's clock and the service itself."""

    def __init__(self, root):
        self.root = root
        self.data = os.path.join(root, 'data', 'deloplan')
        self.state = os.path.join(root, 'state', 'deloplan', 'told')
        self.store = os.path.join(root, 'config', 'deloplan', 'user.reg')
        self.clock = os.path.join(root, 'clock', 'now')
        self.started = os.path.join(root, 'started')
        # The settings' folder is left to the service to make, as for a user who never started
        # the planner.
        for folder in (self.data, os.path.dirname(self.clock)):
            os.makedirs(folder)
        self.service = None
        self.now = None

    def environment(self):
        environment = dict(os.environ)
        environment.update({
            'HOME': self.root,
            'XDG_DATA_HOME': os.path.join(self.root, 'data'),
            'XDG_STATE_HOME': os.path.join(self.root, 'state'),
            'XDG_CONFIG_HOME': os.path.join(self.root, 'config'),
            'DELOPLAN_REGISTRY': self.store,
            'DELOPLAN_TEST_CLOCK': self.clock,
            'DELOPLAN_TEST_STARTED': self.started,
        })
        return environment

    def set_clock(self, hour, minute, zone=MOSCOW, date=DAY):
        """Sets the time and waits until the service has looked at it."""
        self.now = datetime.datetime(date.year, date.month, date.day, hour, minute, tzinfo=zoneinfo.ZoneInfo(zone))

        def write():
            # Written outside the clock's folder: the service hears only the new time.
            part = os.path.join(self.root, 'clock.part')
            with open(part, 'w', encoding='utf-8') as clock:
                clock.write(self.now.strftime('%Y-%m-%dT%H:%M:%S') + ' ' + zone)
            os.rename(part, self.clock)
        self.seen(write)
        if self.service is not None:
            self.wait_for_look()

    def state_lines(self):
        try:
            with open(self.state, encoding='utf-8') as state:
                return state.read().splitlines()
        except FileNotFoundError:
            return []

    def watched(self):
        for line in self.state_lines():
            if line.startswith('watched '):
                return datetime.datetime.fromisoformat(line.split()[1].replace('Z', '+00:00'))
        return None

    def state_written(self):
        try:
            return os.stat(self.state).st_ino
        except FileNotFoundError:
            return None

    def seen(self, change):
        """Makes a change to the data folder and, with the service running, waits until it has
        looked again: each look writes its state anew, a file of a new inode."""
        before = self.state_written()
        change()
        if self.service is not None:
            wait_for(lambda: self.state_written() != before, 'the service to see the change')

    def wait_for_look(self):
        """A look at the clock ends by writing down the moment it saw."""
        wait_for(lambda: self.watched() == self.now, 'the service to look at ' + self.now.isoformat())

    def start(self):
        self.service = subprocess.Popen([SERVICE], env=self.environment(), cwd=self.root)
        self.wait_for_look()

    def start_with(self, text, at):
        """Today's records written, the clock at `at`, the service started."""
        self.write_day(text)
        self.set_clock(*at)
        self.start()

    def kill(self):
        """Kills the service, leaving it no time to write anything down."""
        if self.service is not None and self.service.poll() is None:
            self.service.kill()
            self.service.wait()
        self.service = None

    def end(self):
        """Ends the service as the session's end does, and waits until it has."""
        self.service.send_signal(signal.SIGTERM)
        self.service.wait(ANSWER_SECONDS)
        self.service = None

    def write_day(self, text, date=DAY, name=None):
        """The day's file (or a file of that `name`) holds `text`, in the day files' encoding."""
        self.write_file(name or day_file_name(date), text.replace('\n', '\r\n').encode('cp1251'))

    def write_file(self, name, content):
        def write():
            part = os.path.join(self.data, '.part')
            with open(part, 'wb') as written:
                written.write(content)
            os.rename(part, os.path.join(self.data, name))
        self.seen(write)

    def read_file(self, name):
        with open(os.path.join(self.data, name), 'rb') as read:
            return read.read()

    def append_day(self, text, date=DAY):
        def append():
            with open(os.path.join(self.data, day_file_name(date)), 'ab') as day:
                day.write(text.replace('\n', '\r\n').encode('cp1251'))
        self.seen(append)

    def write_notice_minutes(self, minutes):
        def write():
            part = os.path.join(os.path.dirname(self.store), '.user.reg.part')
            with open(part, 'w', encoding='utf-8') as store:
                store.write('Windows Registry Editor Version 5.00\n\n'
                            '[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n'
                            '"TN"=dword:%08x\n' % minutes)
            os.rename(part, self.store)
        self.seen(write)

    def started_with(self):
        try:
            with open(self.started, encoding='utf-8') as started:
                return started.read().splitlines()
        except FileNotFoundError:
            return []


class OnPrivateBus(dbusmock.DBusTestCase):
    """A session bus of the test's own and a desk in a folder of its own."""

    @classmethod
    def setUpClass(cls):
        cls.start_session_bus()

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix='deloplan-notify-')
        self.desk = Desk(self.root)

    def tearDown(self):
        self.desk.kill()
        shutil.rmtree(self.root)


class ServiceTest(OnPrivateBus):
    capabilities = 'actions body body-markup'

    def setUp(self):
        super().setUp()
        self.server, self.mock = self.spawn_server_template(
            'notification_daemon', {'capabilities': self.capabilities}, stdout=subprocess.DEVNULL)

    def tearDown(self):
        self.desk.kill()
        stop(self.server)
        super().tearDown()

    def shown(self):
        """The Notify calls the server had, as (summary, body, actions, hints, replaces)."""
        return [(str(args[3]), str(args[4]), [str(a) for a in args[5]], args[6], int(args[1]))
                for _, method, args in self.mock.GetCalls(dbus_interface=dbusmock.MOCK_IFACE)
                if method == 'Notify']

    def summaries(self):
        return [summary for summary, *_ in self.shown()]

    def press(self, notification, action):
        self.mock.EmitSignal('org.freedesktop.Notifications', 'ActionInvoked', 'us',
                             [dbus.UInt32(notification), action], dbus_interface=dbusmock.MOCK_IFACE)


class AtItsTime(ServiceTest):

    def test_told_once_at_its_time_with_the_program_s_look(self):
        desk = self.desk
        desk.set_clock(15, 20)
        desk.start()
        desk.write_day('купить хлеб\n\n15:30 стоматолог\nвзять снимок\n')
        desk.set_clock(15, 29)
        self.assertEqual(self.summaries(), [])
        desk.set_clock(15, 30)
        [(summary, body, actions, hints, _)] = self.shown()
        self.assertEqual(summary, '15:30 — стоматолог')
        self.assertEqual(body, '15:30 стоматолог\nвзять снимок')
        self.assertEqual(actions, ['default', 'Открыть день', 'open', 'Открыть день',
                                   'later', 'Через 10 минут', 'done', 'Готово'])
        self.assertEqual(int(hints['urgency']), 2)
        self.assertEqual(str(hints['desktop-entry']), 'deloplan')
        desk.set_clock(15, 31)
        self.assertEqual(len(self.shown()), 1)

    def test_never_twice_across_restarts(self):
        desk = self.desk
        desk.start_with('15:30 стоматолог\n', at=(15, 30))
        self.assertEqual(self.summaries(), ['15:30 — стоматолог'])
        desk.kill()  # no time to write anything down
        desk.start()
        desk.end()
        desk.set_clock(15, 40)
        desk.start()
        desk.set_clock(16, 0)
        self.assertEqual(self.summaries(), ['15:30 — стоматолог'])

    def test_a_clock_jumped_past_the_time_tells_at_once(self):
        desk = self.desk
        desk.start_with('9:05 - планёрка\n\n15:30 стоматолог\n\n23:59 спать\n', at=(9, 0))
        desk.set_clock(16, 10)  # a suspend from 9:00 to 16:10
        self.assertEqual(self.summaries(), ['9:05 — планёрка', '15:30 — стоматолог'])
        desk.set_clock(8, 0)  # set back: nothing is told twice
        desk.set_clock(16, 20)
        self.assertEqual(len(self.shown()), 2)

    def test_a_time_zone_set_moves_the_times(self):
        desk = self.desk
        desk.start_with('15:30 стоматолог\n', at=(15, 20))
        # The same moment, two hours further east: 17:20 there.
        desk.set_clock(17, 20, zone='Asia/Yekaterinburg')
        self.assertEqual(self.summaries(), ['15:30 — стоматолог'])

    def test_what_is_written_any_way_is_seen(self):
        desk = self.desk
        desk.start_with('купить хлеб\n', at=(12, 0))
        desk.append_day('\n\n12:30 обед\n')  # appended, as another copy or the record dialog does
        desk.set_clock(12, 30)
        self.assertEqual(self.summaries(), ['12:30 — обед'])

    def test_a_time_written_after_it_passed_is_no_alarm(self):
        desk = self.desk
        desk.set_clock(15, 0)
        desk.start()
        desk.set_clock(15, 45)
        desk.write_day('15:30 стоматолог\n\n15:45 чай\n')
        self.assertEqual(self.summaries(), ['15:45 — чай'])

    def test_a_time_only_a_conflict_copy_holds_is_told(self):
        """Written on the other machine and not joined yet: the copy's record is the day's too."""
        desk = self.desk
        desk.write_day('купить хлеб\n')
        desk.write_day('купить хлеб\n\n15:30 стоматолог\n',
                       name=day_file_name(DAY)[:-4] + '.sync-conflict-20261217-101500-ABCDEFG.day')
        desk.set_clock(15, 20)
        desk.start()
        desk.set_clock(15, 30)
        self.assertEqual(self.summaries(), ['15:30 — стоматолог'])

    def test_a_standing_record_at_a_time_is_told_without_a_start(self):
        """The service writes its occurrence into the day, as a start does, once, and tells it."""
        desk = self.desk
        desk.write_file('standing.txt', 'каждый год с 17.12.1990: 10:00 позвонить маме\n'
                        'каждый год с 17.12.1990: Без времени\n'.encode('utf-8'))
        desk.set_clock(9, 0)
        desk.start()
        desk.set_clock(10, 0)
        self.assertEqual(self.summaries(), ['10:00 — позвонить маме'])
        self.assertEqual(desk.read_file(day_file_name(DAY)), '10:00 позвонить маме\r\n\r\n'.encode('cp1251'))
        self.assertEqual(desk.read_file('standing.txt').decode('utf-8'),
                         'каждый год с 17.12.1990 записано 17.12.2026: 10:00 позвонить маме\n'
                         'каждый год с 17.12.1990: Без времени\n')
        desk.end()
        desk.start()  # written once
        self.assertEqual(desk.read_file(day_file_name(DAY)), '10:00 позвонить маме\r\n\r\n'.encode('cp1251'))

    def test_later_days_and_times_that_are_none(self):
        desk = self.desk
        desk.write_day('25:00 не время\n9:75 не время\n15:30:00 не время\nв 15:30 не с начала строки\n')
        tomorrow = DAY + datetime.timedelta(days=1)
        desk.write_day('07:00 завтра\n', date=tomorrow)
        desk.set_clock(6, 0)
        desk.start()
        desk.set_clock(23, 59)
        self.assertEqual(self.summaries(), [])
        desk.set_clock(7, 0, date=tomorrow)
        self.assertEqual(self.summaries(), ['7:00 — завтра'])


class NoticeAndActions(ServiceTest):

    def test_the_notice_before_and_the_time_replacing_it(self):
        desk = self.desk
        desk.start_with('15:30 стоматолог\n', at=(15, 0))
        desk.write_notice_minutes(15)  # saved in the settings while the service runs
        desk.set_clock(15, 15)
        [(summary, body, _, _, replaces)] = self.shown()
        self.assertEqual((summary, body, replaces), ('15:30 — стоматолог', 'Через 15 минут.\n15:30 стоматолог', 0))
        desk.set_clock(15, 30)
        (summary, body, _, _, replaces) = self.shown()[1]
        self.assertEqual((summary, body, replaces), ('15:30 — стоматолог', '15:30 стоматолог', 1))

    def test_a_notice_its_time_overtook_is_not_told(self):
        desk = self.desk
        desk.start_with('15:30 стоматолог\n', at=(15, 0))
        desk.write_notice_minutes(15)
        desk.set_clock(15, 31)
        self.assertEqual([body for _, body, *_ in self.shown()], ['15:30 стоматолог'])

    def test_later_brings_it_back_in_ten_minutes(self):
        desk = self.desk
        desk.start_with('15:30 стоматолог\n', at=(15, 30))
        self.press(1, 'later')
        wait_for(lambda: any(line.startswith('off ') for line in desk.state_lines()), 'the time to be put off')
        desk.set_clock(15, 39)
        self.assertEqual(len(self.shown()), 1)
        desk.kill()  # the putting off outlives a restart
        desk.start()
        desk.set_clock(15, 40)
        self.assertEqual(self.summaries(), ['15:30 — стоматолог'] * 2)
        desk.set_clock(16, 0)
        self.assertEqual(len(self.shown()), 2)

    def test_open_the_day_and_its_default(self):
        desk = self.desk
        desk.start_with('15:30 стоматолог\n', at=(15, 30))
        self.press(1, 'open')
        self.press(1, 'default')
        self.press(7, 'open')  # another program's notification
        wait_for(lambda: len(desk.started_with()) == 2, 'the day book to be opened twice')
        self.assertEqual(desk.started_with(), ['--day 2026-12-17'] * 2)


class MissedWhileOff(ServiceTest):

    def test_times_passed_while_off_are_listed_in_one(self):
        desk = self.desk
        desk.start_with('15:30 стоматолог\n\n16:00 аптека\n\n18:00 ужин\n', at=(15, 0))
        desk.end()
        desk.set_clock(17, 0)
        desk.start()
        [(summary, body, actions, _, _)] = self.shown()
        self.assertEqual(summary, 'Пока компьютер был выключен, прошло время записей')
        self.assertEqual(body, '17.12.2026 15:30 — стоматолог\n17.12.2026 16:00 — аптека')
        self.assertIn('Открыть день', actions)
        desk.set_clock(18, 0)
        self.assertEqual(self.summaries()[1:], ['18:00 — ужин'])

    def test_the_first_run_ever_lists_nothing_of_the_past(self):
        desk = self.desk
        desk.start_with('8:00 завтрак\n', at=(12, 0))
        self.assertEqual(self.shown(), [])


class WithoutActions(ServiceTest):
    capabilities = 'body'

    def test_the_reminder_shows_the_day_instead(self):
        desk = self.desk
        desk.start_with('15:30 стоматолог\n', at=(15, 20))
        desk.set_clock(15, 30)
        wait_for(desk.started_with, 'the reminder to be started')
        self.assertEqual(desk.started_with(), ['-r'])
        self.assertEqual(self.shown(), [])


class RealServer(OnPrivateBus):
    """dunst on Xvfb: what a user's notification server shows, and its default action."""

    def setUp(self):
        super().setUp()
        read, write = os.pipe()
        self.display = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-noreset', '-screen', '0', '800x600x24'],
                                        pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as number:
            os.environ['DISPLAY'] = ':' + number.readline().strip()
        self.shown = os.path.join(self.root, 'dunst.out')
        with open(self.shown, 'w') as output:
            self.dunst = subprocess.Popen(['dunst', '-print'], stdout=output,
                                          stderr=subprocess.DEVNULL, env=self.desk.environment())
        self.wait_for_bus_object('org.freedesktop.Notifications', '/org/freedesktop/Notifications')

    def tearDown(self):
        self.desk.kill()  # the service before the server, the display last
        stop(self.dunst)
        stop(self.display)
        super().tearDown()

    def printed(self):
        with open(self.shown, encoding='utf-8') as output:
            return output.read()

    def test_dunst_shows_it_and_opens_the_day(self):
        desk = self.desk
        desk.start_with('15:30 стоматолог <снимок & карта>\n', at=(15, 20))
        desk.set_clock(15, 30)
        printed = wait_for(lambda: 'desktop_entry' in self.printed() and self.printed(), 'dunst to show it')
        self.assertIn("summary: '15:30 — стоматолог <снимок & карта>'", printed)
        self.assertIn("body: '15:30 стоматолог &lt;снимок &amp; карта&gt;'", printed)
        self.assertIn("icon: 'deloplan'", printed)
        self.assertIn("desktop_entry: 'deloplan'", printed)
        self.assertIn('urgency: CRITICAL', printed)
        self.assertIn('"later": "Через 10 минут"', printed)
        subprocess.run(['dunstctl', 'action', '0'], check=True, env=self.desk.environment())
        wait_for(desk.started_with, 'the day book to be opened')
        self.assertEqual(desk.started_with(), ['--day 2026-12-17'])


if __name__ == '__main__':
    unittest.main(verbosity=2)
