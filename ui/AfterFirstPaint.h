// Work that is to wait until a window has painted once, such as a notice at the
// start: shown earlier, it would stand in front of an empty window.
#pragma once

#include <functional>

class QWidget;

// Runs action once, from the event loop, after the next paint of window (call it
// before the first show). Nothing runs when the window goes first.
void RunAfterFirstPaint(QWidget* window, std::function<void()> action);
