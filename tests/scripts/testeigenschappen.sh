#!/usr/bin/env bash
# Fails when a test of a test program runs without the properties every test needs: the
# temporary-folder fixture (so that the check of the temporary folders runs after it), the
# system's temporary folder of the tests and the long timeout of the fault-injection tests.
# A list in a property given to the test discovery splits it and drops them without a word.
# A build folder without a test of a test program fails too: nothing was checked.
# Usage: testeigenschappen.sh <build folder>
set -euo pipefail
cd "$1"
ctest --show-only=json-v1 | python3 -c '
import json, sys
fout = []
gezien = 0
for t in json.load(sys.stdin)["tests"]:
    cmd = t.get("command") or []
    if not cmd or "/test_" not in cmd[0]:
        continue
    gezien += 1
    p = {e["name"]: e["value"] for e in t.get("properties", [])}
    mis = []
    if "Testtijdelijkemappen" not in (p.get("FIXTURES_REQUIRED") or []):
        mis.append("FIXTURES_REQUIRED")
    if not any(str(m).startswith("TMPDIR=set:") for m in (p.get("ENVIRONMENT_MODIFICATION") or [])):
        mis.append("TMPDIR")
    if float(p.get("TIMEOUT") or 0) < 900:
        mis.append("TIMEOUT")
    if mis:
        fout.append(t["name"] + ": " + ", ".join(mis))
if fout:
    print("%d tests without their properties, among them:" % len(fout))
    print("\n".join(fout[:20]))
    sys.exit(1)
if gezien == 0:
    print("no test of a test program found: nothing was checked")
    sys.exit(1)
print("%d tests checked" % gezien)
'
