#pragma once
// Identities of a template text or token list as it is at one moment, for the caches that
// remember what was read from it. An address and a length are no identity: a text freed
// and another of the same length made may land on the same address, and a cache keyed so
// would hand the new text what the old one held.

#include <cstdint>

// A number no earlier call in this process gave (never 0), from any thread.
uint64_t NieuweSjabloonversie();
