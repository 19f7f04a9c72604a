#pragma once
// A measuring seam, off unless the environment asks for it: with DELOPLAN_QUIT_WHEN_SHOWN set to
// a window's object name (TForm2, say), the program writes "shown <CLOCK_MONOTONIC ns>" on
// stderr when that window is first painted, and quits. bench/run uses it to time how long the
// program takes to put a window on the screen.

// Called once, after the application object is made; does nothing when the variable is unset.
void InstallShownProbe();
