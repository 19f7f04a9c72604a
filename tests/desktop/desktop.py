"""A real X desktop for the program: Xvfb with a window manager, the program run in a sandbox, and
what a user does and sees there (keys, clicks, window properties), through xdotool, xprop and
xwininfo. Everything started here is ended here, by its own process id, the program before the
display server."""

import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

from ping import ping

# Bounds on how long the desktop may take to answer; on a loaded machine it answers late, and a
# wait ends as soon as what it waits for is there.
ANSWER_SECONDS = 20


def check(condition, message):
    """Fails the scenario unless `condition` holds; unlike `assert`, it also checks under -O."""
    if not condition:
        raise AssertionError(message)


def wait_for(what, describe, seconds=ANSWER_SECONDS):
    """Polls `what` until it gives something true, which is returned; fails with `describe`."""
    deadline = time.monotonic() + seconds
    while True:
        result = what()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError('waited in vain for ' + describe)
        time.sleep(0.05)


def stop(process):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def group_alive(group):
    try:
        os.killpg(group, 0)
        return True
    except ProcessLookupError:
        return False


def stop_group(process):
    """Ends a process started in a session of its own and everything in its process group: the
    window manager's session bus and the services the bus started for it (xfconfd, the
    accessibility bus) leave their parent and are no children of ours to wait for."""
    if process is None:
        return
    for signal_number in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, signal_number)
        except ProcessLookupError:
            break
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            continue
        deadline = time.monotonic() + 5
        while group_alive(process.pid) and time.monotonic() < deadline:
            time.sleep(0.05)
        if not group_alive(process.pid):
            break
    process.wait()


class Desktop:
    """Xvfb on a free display (it picks one itself) and a window manager on it."""

    def __init__(self, window_manager, home):
        self.home = home
        self.xvfb = None
        self.wm = None
        reader, writer = os.pipe()
        try:
            self.xvfb = subprocess.Popen(
                ['Xvfb', '-displayfd', str(writer), '-noreset', '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
                pass_fds=[writer], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(writer)
            writer = None
            number = b''
            deadline = time.monotonic() + ANSWER_SECONDS
            while not number.endswith(b'\n'):
                ready, _, _ = select.select([reader], [], [], max(0.0, deadline - time.monotonic()))
                chunk = os.read(reader, 16) if ready else b''
                if not chunk:
                    raise AssertionError('Xvfb gave no display number')
                number += chunk
            self.display = ':' + number.decode().strip()
            self.env = {
                'PATH': os.environ.get('PATH', '/usr/bin:/bin'),
                'DISPLAY': self.display,
                'HOME': home,
                'XDG_CONFIG_HOME': os.path.join(home, 'config'),
                'XDG_DATA_HOME': os.path.join(home, 'data'),
                'XDG_CACHE_HOME': os.path.join(home, 'cache'),
                'XDG_RUNTIME_DIR': home,
                'LANG': 'C.UTF-8',
                'LC_ALL': 'C.UTF-8',
                'TZ': 'UTC',
            }
            # A sanitized run's settings (its suppressions among them) hold for the program too.
            self.env.update({name: value for name, value in os.environ.items()
                             if name in ('ASAN_OPTIONS', 'LSAN_OPTIONS', 'UBSAN_OPTIONS')})
            # A session of its own, so that the manager's bus and what it starts end with it.
            self.wm = subprocess.Popen(self._wm_command(window_manager), env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                       stdin=subprocess.DEVNULL, start_new_session=True)
            wait_for(lambda: '_NET_SUPPORTING_WM_CHECK(WINDOW)' in self.xprop('-root', '_NET_SUPPORTING_WM_CHECK')
                     and self.wm.poll() is None, window_manager + ' to manage the screen')
            # Both managers take a moment after announcing themselves before they frame windows.
            wait_for(lambda: '_NET_CLIENT_LIST_STACKING' in self.xprop('-root', '_NET_SUPPORTED'),
                     window_manager + ' to announce its lists')
        except BaseException:
            if writer is not None:
                os.close(writer)
            self.close()
            raise
        finally:
            os.close(reader)

    def _wm_command(self, window_manager):
        if window_manager == 'openbox':
            return ['openbox', '--sm-disable']
        if window_manager == 'xfwm4':
            # xfwm4 reads its settings from xfconfd, which the session bus starts on demand;
            # without a bus it never manages the screen. The bus is its own, not the caller's.
            return ['dbus-run-session', '--', 'xfwm4', '--replace', '--compositor=off', '--sm-client-disable']
        if window_manager == 'mutter':
            # GNOME's manager, on X; it asks its session bus for settings and colord, and goes on
            # without colord.
            return ['dbus-run-session', '--', 'mutter', '--x11', '--replace', '--sm-disable']
        if window_manager == 'kwin_x11':
            return ['dbus-run-session', '--', 'kwin_x11', '--replace']
        raise ValueError(window_manager)

    def close(self):
        stop_group(self.wm)
        stop(self.xvfb)

    # ---- reading the screen

    def run(self, *command, check=True):
        done = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=ANSWER_SECONDS)
        if check and done.returncode != 0:
            raise AssertionError('%s failed: %s' % (' '.join(command), done.stderr.strip()))
        return done.stdout

    def xprop(self, *arguments):
        return self.run('xprop', *arguments, check=False)

    def window_list(self, name):
        text = self.xprop('-root', name)
        return [int(w, 16) for w in re.findall(r'0x[0-9a-f]+', text.split('#', 1)[-1])] if '#' in text else []

    def clients(self):
        return self.window_list('_NET_CLIENT_LIST')

    def stacking(self):
        return self.window_list('_NET_CLIENT_LIST_STACKING')

    def active(self):
        found = self.window_list('_NET_ACTIVE_WINDOW')
        return found[0] if found else None

    def caption(self, window):
        # _NET_WM_NAME: Qt writes UTF-8 into WM_NAME typed as Latin-1.
        return self.run('xdotool', 'getwindowname', str(window), check=False).strip()

    def prop(self, window, name):
        text = self.xprop('-id', str(window), name)
        return '' if 'not found' in text or 'no such atom' in text else text.split('=', 1)[-1].strip()

    def atoms(self, window, name):
        return set(a.strip() for a in self.prop(window, name).split(',') if a.strip())

    def cardinals(self, window, name):
        return [int(v, 0) for v in re.findall(r'0x[0-9a-f]+|\d+', self.prop(window, name))]

    def state(self, window):
        """'Normal', 'Iconic' or '' (withdrawn) from WM_STATE."""
        match = re.search(r'window state: (\w+)', self.xprop('-id', str(window), 'WM_STATE'))
        return match.group(1) if match else ''

    def transient_for(self, window):
        match = re.search(r'window id # (0x[0-9a-f]+)', self.xprop('-id', str(window), 'WM_TRANSIENT_FOR'))
        return int(match.group(1), 16) if match else None

    def geometry(self, window):
        """The client area's absolute corner and size (xwininfo's corner is right under a frame)."""
        text = self.run('xwininfo', '-id', str(window))
        value = lambda label: int(re.search(label + r':\s+(-?\d+)', text).group(1))
        return value('Absolute upper-left X'), value('Absolute upper-left Y'), value('Width'), value('Height')

    def mapped_windows_of(self, pid):
        found = self.run('xdotool', 'search', '--onlyvisible', '--pid', str(pid), check=False)
        return set(int(w) for w in found.split())

    def screenshot(self, path, windows=()):
        """The screen as a picture; with `windows`, once each of them shows more than one colour:
        a window the manager has just mapped or restored is blank until it has repainted, and a
        kept picture of it must show it."""
        def drawn():
            self.run('import', '-window', 'root', path)
            return all(self.shows_something(path, window) for window in windows)
        wait_for(drawn, 'the windows to be drawn in the screenshot %s' % os.path.basename(path))

    def shows_something(self, path, window):
        left, top, width, height = self.geometry(window)
        spread = self.run('convert', path, '-crop', '%dx%d+%d+%d' % (width, height, left, top), '+repage',
                          '-format', '%[fx:standard_deviation]', 'info:')
        return float(spread) > 0

    # ---- acting as the user

    def key(self, *keys):
        self.run('xdotool', 'key', '--delay', '60', *keys)

    def type_text(self, text):
        """Types `text` as a user with a Russian layout does. xdotool types a character the
        keyboard map lacks by binding it to a spare key, pressing that, and unbinding it: a
        program that reads the map late (a loaded machine) finds the key unbound and loses the
        letter. The Russian layout as the second group holds every Cyrillic letter, and xdotool
        presses them there, with no binding to come undone."""
        self.run('setxkbmap', '-layout', 'us,ru')
        self.run('xdotool', 'type', '--delay', '60', text)

    def click(self, window, x, y, button=1):
        left, top, _, _ = self.geometry(window)
        self.run('xdotool', 'mousemove', '--sync', str(left + x), str(top + y), 'click', str(button))

    def settled(self, window):
        """Waits until the program of the window has answered all that reached the window so far."""
        ping(self.display, window, ANSWER_SECONDS)

    def minimise(self, window):
        self.run('xdotool', 'windowminimize', str(window))

    def activate(self, window):
        """What a task bar does when its entry is clicked: asks the manager to show the window."""
        self.run('xdotool', 'windowactivate', str(window), check=False)


class AccessibilityBus:
    """A session bus of its own with the accessibility bus started on it, as a screen reader's
    session has them: Qt joins the accessibility bus only when its launcher already runs. It runs
    in a session of its own, so that the launcher and the buses it starts end with it."""

    READER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'read_accessible.py')

    def __init__(self, desktop):
        self.desktop = desktop
        self.bus = subprocess.Popen(['dbus-daemon', '--session', '--nofork', '--print-address=1'],
                                    env=desktop.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                    stdin=subprocess.DEVNULL, start_new_session=True)
        try:
            address = self.bus.stdout.readline().decode().strip()
            check(address, 'the session bus gave no address')
            self.env = dict(desktop.env, DBUS_SESSION_BUS_ADDRESS=address)
            self.accessibility = self.read().strip()
            check(self.accessibility, 'the accessibility bus gave no address')
            # Programs on it tell what a screen reader would read, whether one runs or not.
            self.env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1')
        except BaseException:
            self.close()
            raise

    def read(self, pid=None):
        """What a screen reader reads of the program `pid`, one "role: name" line per object;
        without a pid, the accessibility bus's address, once it is started."""
        env = self.env
        if pid:
            # Qt takes the bus the display names first, which another session's launcher (the
            # window manager's) may have written: the reader goes where the program went.
            named = re.search(r'"(.*)"', self.desktop.xprop('-root', 'AT_SPI_BUS'))
            env = dict(env, AT_SPI_BUS_ADDRESS=named.group(1) if named else self.accessibility)
        done = subprocess.run(['/usr/bin/python3', self.READER] + ([str(pid)] if pid else []), env=env,
                              capture_output=True, text=True, timeout=ANSWER_SECONDS)
        return done.stdout if done.returncode == 0 else ''

    def close(self):
        stop_group(self.bus)


class Program:
    """The program in its own folders on the desktop."""

    def __init__(self, desktop, executable, arguments=(), day_files=None, data_of=None, env=None):
        """A run in folders of its own, or in those of the program `data_of` (the same data folder
        and settings, as a second start by the same user)."""
        self.desktop = desktop
        self.owns_folder = data_of is None
        self.folder = tempfile.mkdtemp(dir=desktop.home) if self.owns_folder else data_of.folder
        self.work = os.path.join(self.folder, 'work')
        os.makedirs(self.work, exist_ok=True)
        for name, data in (day_files or {}).items():
            with open(os.path.join(self.work, name), 'wb') as file:
                file.write(data)
        env = dict(env or desktop.env, DELOPLAN_REGISTRY=os.path.join(self.folder, 'user.reg'))
        # The program picks its display platform itself when none is named.
        env.pop('QT_QPA_PLATFORM', None)
        self.stderr = tempfile.mktemp(prefix='stderr-', dir=self.folder)
        self.process = subprocess.Popen([executable, *arguments], cwd=self.work, env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=open(self.stderr, 'wb'))

    def read(self, name):
        with open(os.path.join(self.work, name), 'rb') as file:
            return file.read()

    def window(self, caption, width=None):
        """The program's managed window with this caption (and client width), once it is mapped."""
        def fits(window):
            try:
                return width is None or self.desktop.geometry(window)[2] == width
            except AssertionError:
                # Gone while it was read: the start-up window, of the same caption, closing.
                return False

        def find():
            for window in self.desktop.clients():
                if self.desktop.caption(window) == caption and self.desktop.state(window) == 'Normal' \
                        and fits(window):
                    return window
            return None
        return wait_for(find, 'the window "%s"' % caption)

    def shown(self, caption):
        return [w for w in self.desktop.clients()
                if self.desktop.caption(w) == caption and self.desktop.state(w) == 'Normal']

    def errors(self):
        """The end of what the program wrote to its standard error, for a failure's message."""
        with open(self.stderr, 'rb') as file:
            return file.read()[-4000:].decode(errors='replace')

    def wait_end(self):
        try:
            return self.process.wait(ANSWER_SECONDS)
        except subprocess.TimeoutExpired:
            raise AssertionError('the program did not end')

    def kill(self):
        """Ends the program as a crash or a power cut would: nothing of it runs to clean up."""
        self.process.kill()
        self.process.wait()

    def close(self):
        stop(self.process)
        if self.owns_folder:
            shutil.rmtree(self.folder, ignore_errors=True)
