#include "app/ClsProgrammadiensten.h"
#include "ui/reports/TFrmPreview.h"

#include <cstdio>

// The main window comes with a later part of the program; until then this start-up
// installs the services and says so plainly instead of pretending to run.
int main()
{
    TFrmPreview::ZetSandboxVoorRoot();
    const ClsProgrammadiensten diensten;
    std::puts("Kestrum is gebouwd. Het programma heeft nog geen venster; "
              "de onderdelen worden getest met scripts/test.sh.");
    return 0;
}
