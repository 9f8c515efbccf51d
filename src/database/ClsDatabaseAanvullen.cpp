/*
 * Applies one switch to the text tables in two passes: off throughout tekstTabellen, then the
 * caller's value for a fixed list.
 */
#include "database/ClsDatabase.h"

void ClsDatabase::zetAutomatischAanvullen(bool aan)
{
    for (ClsBestandMetTekstrecords* tabel : tekstTabellen)
        tabel->zetAutomatischAanvullen(false);
    // Runs second, so a table also in tekstTabellen ends with aan, not false.
    for (ClsBestandMetTekstrecords* tabel :
         {&codes, &achternamen, &voornamen, &tussenvoegsels, &straten, &plaatsen, &landen, &beroepen, &religies,
          &bronnen, &redenenScheiding, &oorzakenOverlijden, &materiaalteksten, &uitzoeken, &functies, &heerlijkheden,
          &onderscheidingen, &opleidingen, &predikaten, &titels, &vermeldingen})
        tabel->zetAutomatischAanvullen(aan);
}
