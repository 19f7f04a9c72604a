#pragma once
// One reminder window at a time for a user and a data folder: a reminder run that finds one
// shown has it raised and ends, at log-on, from the daily timer or by hand alike. Without a
// private runtime folder (XDG_RUNTIME_DIR) there is no guard, and every reminder shows.
#include <functional>

class QWidget;

// True when a reminder of this data folder is shown by another run and has been raised.
bool RaiseShownReminder();

// Guards `reminder` for the rest of the run, `beforeRaise` run each time a later run asks for it
// to be raised; false when another run's reminder has just been raised instead, and this one
// must not show.
bool HoldReminder(QWidget *reminder, std::function<void()> beforeRaise);
