#include "selection/InstalleerSelectiediensten.h"

#include <cstdio>

// The main window comes with a later part of the program; until then this start-up
// installs the services the lower layers call and says plainly that there is no window.
int main()
{
    InstalleerSelectiediensten();
    std::puts("Kestrum is gebouwd. Het programma heeft nog geen venster; "
              "de onderdelen worden getest met scripts/test.sh.");
    return 0;
}
