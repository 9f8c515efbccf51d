/*
 * Hands the process arguments to KestrumMain and returns its exit code.
 */
#include "app/ClsProgrammastart.h"

int main(int argc, char** argv) { return KestrumMain(argc, argv); }
