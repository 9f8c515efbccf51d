// The routing of the token families of output files and copies, filters, dates, person
// and relation details, numbering and kinship, facts, privacy, progress and libraries.

#include "templates/ClsSjabloonParser.h"

bool ClsSjabloonParser::voerTokengroepUit(Aanroep& a, int32_t& resultaat)
{
    switch (a.id) {
    // Output files and file copies.
    case 379:   // _METALINK
    case 382:   // _FILEMODE
    case 383:   // _FILENAME
    case 384:   // _FILECOPY
    case 385:   // _FILECOPYBACK
    case 391:   // _WRITBEGI
        resultaat = voerUitvoerbestandUit(a);
        return true;
    // Date parts, ages and intervals.
    case 57:    // _AGE
    case 394:   // _D
    case 395:   // _WD
    case 396:   // _W
    case 397:   // _M
    case 398:   // _Y
    case 399:   // _E
    case 400:   // _S
    case 401:   // _DIFFDATE
        resultaat = voerDatumUit(a);
        return true;
    // Person and relation details.
    case 2: case 6: case 36: case 37: case 39: case 43: case 46: case 53: case 54: case 60: case 78: case 84:
    case 95: case 114: case 130: case 131: case 134: case 274: case 277: case 278: case 281: case 282: case 283:
    case 289: case 291: case 293: case 299: case 300: case 304: case 393: case 546: case 547: case 548: case 549:
    case 600: case 641: case 644:
        resultaat = voerDetailUit(a);
        return true;
    // Numbering and kinship.
    case 234: case 235: case 236: case 444: case 445: case 446:
        resultaat = voerNummeringUit(a);
        return true;
    // The fact loop and the fact details.
    case 139: case 141: case 142: case 146: case 149: case 164: case 166: case 550:
        resultaat = voerFeitUit(a);
        return true;
    // Privacy.
    case 129: case 251: case 263: case 370: case 389: case 551:
        resultaat = voerPrivacyUit(a);
        return true;
    // Progress and message switches.
    case 390: case 579: case 580: case 581: case 582:
        resultaat = voerVoortgangUit(a);
        return true;
    // Libraries, sorting, translation, characters.
    case 97: case 368: case 371: case 577:
        resultaat = voerBibliotheekUit(a);
        return true;
    default: return false;
    }
}
