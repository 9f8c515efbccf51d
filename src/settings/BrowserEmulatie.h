#pragma once
// The browser emulation of the report preview. The emulated browser version is a registry
// setting, and there is no registry; the preview does not emulate either, so setting it
// is only written to the log. The
// setting itself (PreferencesReport IECompatibilityMode) stays, for the files' sake.

#include <cstdint>

// The emulation value of a mode index: 0 to 8 give 7000, 8000, 8888, 9000, 9999, 10000,
// 10001, 11000 and 11001; any other index 7000.
int32_t BrowserEmulatieWaarde(int32_t modusIndex);
// Logs the value that would be set.
void BrowserEmulatieZetten(int32_t modusIndex);
