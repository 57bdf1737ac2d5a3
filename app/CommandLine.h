#pragma once

// Runs the program: one of the command-line modes that need no display, or the desktop program.
int runHaltrin(int argc, char *argv[]);
