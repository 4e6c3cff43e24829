/*
 * Hands the command line to serverMain and returns its exit status.
 */
#include "server/options.h"

int main(int argc, char** argv) { return server::serverMain(argc, argv); }
