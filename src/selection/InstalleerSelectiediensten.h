#pragma once
// Installs the selections' services in the database (ClsSelectiediensten): the loading
// and evaluation of a group's rules, the rule descriptions and the text comparison. The
// program start, the tests and the benchmarks call it; calling it again changes nothing.

class ClsSelectiediensten;

// The selections' service object, for the program start's registry.
ClsSelectiediensten& Selectieregels();

void InstalleerSelectiediensten();
