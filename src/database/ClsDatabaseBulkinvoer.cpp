// The bulk entry of facts, their links and materials: appended while it lasts, each list
// sorted once at its end instead of every record placed by a search and a move of the
// records after it.

#include "database/ClsDatabase.h"
#include "store/ClsFeitVergelijkRecord.h"

#include <exception>

bool ClsDatabase::beginBulkinvoer()
{
    if (!feiten.beginBulkinvoer())
        return false;
    materialen.beginBulkinvoer();
    feitenkoppelingen.beginBulkinvoer();
    return true;
}

void ClsDatabase::beeindigBulkinvoer()
{
    // Every list ends its entry, also when a sort fails; the first error is passed on.
    feitenkoppelingen.beeindigBulkinvoer();
    std::exception_ptr fout;
    try {
        feiten.beeindigBulkinvoer([this] { return ClsFeitVergelijkRecord(this); });
    } catch (...) {
        fout = std::current_exception();
    }
    materialen.beeindigBulkinvoer([this] { return materiaalvolgorde(); });
    if (fout)
        std::rethrow_exception(fout);
}
