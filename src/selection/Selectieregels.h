#pragma once
// The selections' services for the database (ClsSelectiediensten): the loading and
// evaluation of a group's rules, the rule descriptions, the text comparison and the text lists
// a rule reads. The program start puts them into the registry (ClsDiensten::selectiediensten),
// the tests and the benchmarks too.

class ClsSelectiediensten;

ClsSelectiediensten& Selectieregels();
