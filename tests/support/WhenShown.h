#pragma once
// Acts in a window that a command shows modally: the command's own event loop runs `act` as
// soon as the window is visible and drawn, as a user would once it appears.
#include <QWidget>
#include <functional>

void WhenShown(QWidget *window, std::function<void()> act);
