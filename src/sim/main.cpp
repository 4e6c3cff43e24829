/*
 * Hands the command line to sim::simMain and returns its exit code.
 */
#include "sim/simulator.h"

int main(int argc, char** argv) { return sim::simMain(argc, argv); }
