#pragma once

// Signals arrive at any moment on any thread; their handler only writes the signal number into
// a pipe, which the GUI thread reads through a socket notifier.
namespace SignalPipe {
// Creates the pipe once and routes `signo` into it.
void Route(int signo);
// Gives `signo` back its default action, unless it was left ignored.
void Release(int signo);
// The reading end, or -1 before the first Route.
int ReadEnd();
} // namespace SignalPipe
