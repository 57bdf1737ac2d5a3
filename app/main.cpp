/*
 * Entry point that hands the command line to runHaltrin and returns its result.
 */
#include "app/CommandLine.h"

int main(int argc, char *argv[]) {
    return runHaltrin(argc, argv);
}
