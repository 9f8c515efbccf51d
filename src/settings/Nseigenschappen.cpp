/*
 * Moves the properties of a tree between ClsEigenschappen and its INI file. Write and Save share
 * one routine that puts all keys into the INI object, and one that stores that object on disk.
 * Save also clears the old bookmarks and handles the read-only attribute, while Write does
 * neither. Load is Read followed by a correction of the generation limits. The overloads with only
 * a path work on the shared Eigenschappen.
 */
#include "settings/Nseigenschappen.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsIniBestand.h"
#include "settings/ClsIniVelden.h"
#include "util/Bestandsbewerkingen.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Nseigenschappen {

// The references in the header are bound to the fields of this object, so give it new contents by
// assignment and they stay valid.
ClsEigenschappen Eigenschappen;

namespace {

constexpr char16_t Relations[] = u"Relations";
constexpr char16_t PathSectie[] = u"Path";
constexpr char16_t Alias[] = u"Alias";
constexpr char16_t Tree[] = u"Tree";
constexpr char16_t Bookmark[] = u"Bookmark";

// Index 0 to 3 becomes Kestrum1 to Kestrum4: the keys count from 1, the array from 0.
QString aliasSleutel(std::size_t i)
{
    return u"Kestrum"_s + QString::number(i + 1);
}

QString sleutel(const char16_t* naam, qsizetype n)
{
    return QString::fromUtf16(naam) + QString::number(n);
}

// Fills the INI object only; nothing reaches the disk before bewaar. It removes no keys either:
// after going from five bookmarks to three, the keys numbered 4 and 5 remain unless the section
// was cleared first, as Save does.
void schrijfSleutels(ClsIniBestand& ini, const ClsEigenschappen& e)
{
    ini.schrijfGetal(Relations, u"MaxMainScreen", e.MaxMainScreen);
    ini.schrijfGetal(Relations, u"MaxRelationScreen", e.MaxRelationScreen);
    ini.schrijfTekst(PathSectie, u"Files", e.MaterialFolder);
    ini.schrijfTekst(PathSectie, u"RecentMaterial", e.RecentMaterialFolder);
    for (std::size_t i = 0; i < e.AliasFolder.size(); ++i)
        ini.schrijfTekst(Alias, aliasSleutel(i), e.AliasFolder[i]);
    ini.schrijfGetal(Tree, u"Reference", e.ReferencePerson);
    ini.schrijfGetal(Bookmark, u"Count", int32_t(e.Bookmarks.size()));
    for (qsizetype i = 0; i < e.Bookmarks.size(); ++i) {
        const Bladwijzer& bladwijzer = e.Bookmarks[i];
        const qsizetype n = i + 1;
        ini.schrijfGetal(Bookmark, sleutel(u"Id", n), bladwijzer.persoonId);
        ini.schrijfTekst(Bookmark, sleutel(u"Caption", n), bladwijzer.beschrijving);
        ini.schrijfGetal(Bookmark, sleutel(u"Color", n), bladwijzer.kleur);
        ini.schrijfBool(Bookmark, sleutel(u"Lock", n), bladwijzer.nietVerwijderen);
        ini.schrijfBool(Bookmark, sleutel(u"IsNaamregel", n), bladwijzer.isNaamregel);
    }
}

// One of the five keys is enough to count bookmark n as stored, so a partly damaged entry is kept.
bool heeftSleutels(const ClsIniBestand& ini, qsizetype n)
{
    for (const char16_t* naam : {u"Id", u"Caption", u"Color", u"Lock", u"IsNaamregel"}) {
        if (ini.bestaatSleutel(Bookmark, sleutel(naam, n)))
            return true;
    }
    return false;
}

void bewaar(ClsIniBestand& ini)
{
    // Windows-1252, or UTF-16LE when a character does not fit: both readable everywhere.
    NsIniVelden::Bewaar(ini, IniCodering::Windows1252);
}

// Below 1 gives 3 and not 1, so 0 and -5 both become 3, while 100 becomes 62.
int32_t gecorrigeerd(int32_t generaties)
{
    if (generaties < 1)
        return 3;
    return std::min(generaties, 62);
}

} // namespace

// The values match the defaults that Read uses for missing keys, so change them in both places.
void SetDefaults(ClsEigenschappen& e)
{
    e.MaxMainScreen = 3;
    e.MaxRelationScreen = 3;
    e.MaterialFolder.clear();
    for (QString& map : e.AliasFolder)
        map.clear();
    e.ReferencePerson = 0;
    e.Bookmarks.clear();
}

void Write(const QString& pad, const ClsEigenschappen& e)
{
    ClsIniBestand ini(pad);
    schrijfSleutels(ini, e);
    bewaar(ini);
}

void Read(const QString& pad, ClsEigenschappen& e)
{
    using NsIniVelden::LeesGetal;
    using NsIniVelden::LeesVlag;
    const ClsIniBestand ini(pad);
    e.MaxMainScreen = LeesGetal(ini, Relations, u"MaxMainScreen", 3);
    e.MaxRelationScreen = LeesGetal(ini, Relations, u"MaxRelationScreen", 3);
    e.MaterialFolder = ini.leesTekst(PathSectie, u"Files");
    // Falls back on the material folder, which therefore has to be read in the line before.
    e.RecentMaterialFolder = ini.leesTekst(PathSectie, u"RecentMaterial", e.MaterialFolder);
    for (std::size_t i = 0; i < e.AliasFolder.size(); ++i)
        e.AliasFolder[i] = ini.leesTekst(Alias, aliasSleutel(i));
    e.ReferencePerson = LeesGetal(ini, Tree, u"Reference", 0);

    e.Bookmarks.clear();
    int32_t aantal = LeesGetal(ini, Bookmark, u"Count", 0);
    // Remembered before the count is capped, because only a capped count may lead to trimming
    // below. With a normal count of 5, a fifth bookmark without keys stays as an entry with
    // default values.
    const bool afgekapt = aantal > MaximumAantalBladwijzers;
    if (afgekapt) {
        NsIniVelden::MeldOngeldig(ini, Bookmark, u"Count",
                                  u"meer dan %1 bladwijzers, alleen de opgeslagen gelezen"_s.arg(MaximumAantalBladwijzers));
        aantal = MaximumAantalBladwijzers;
    }
    // A negative count reserves nothing, and the loop below then does not run.
    e.Bookmarks.reserve(std::max(aantal, 0));
    for (qsizetype n = 1; n <= aantal; ++n) {
        Bladwijzer bladwijzer;
        bladwijzer.persoonId = LeesGetal(ini, Bookmark, sleutel(u"Id", n), 0);
        bladwijzer.beschrijving = ini.leesTekst(Bookmark, sleutel(u"Caption", n));
        bladwijzer.kleur = LeesGetal(ini, Bookmark, sleutel(u"Color", n), Bladwijzer::StandaardKleur);
        bladwijzer.nietVerwijderen = LeesVlag(ini, Bookmark, sleutel(u"Lock", n), false);
        bladwijzer.isNaamregel = LeesVlag(ini, Bookmark, sleutel(u"IsNaamregel", n), true);
        e.Bookmarks.append(std::move(bladwijzer));
    }
    // A damaged count gives the bookmarks the file holds, not a thousand empty tabs.
    if (afgekapt) {
        // Bookmarks are numbered from 1, so the size of the list is also the number of its last
        // entry. With a count of 5000 and keys up to number 7, 1000 entries are made and 993
        // removed. Gaps before number 7 remain, as trimming stops at the first entry with keys.
        while (!e.Bookmarks.isEmpty() && !heeftSleutels(ini, e.Bookmarks.size()))
            e.Bookmarks.removeLast();
    }
}

void Save(const QString& pad, const ClsEigenschappen& e)
{
    // Read-only between saves, also when this save fails and the old file stays.
    struct AlleenLezen {
        const QString& pad;
        // Tests for existence, because a failed first save leaves no file to mark.
        ~AlleenLezen()
        {
            if (Bestandsdiensten().bestaat(pad))
                ZetBestandAttribuut(pad, Bestandsattribuut::AlleenLezen);
        }
    };
    if (Bestandsdiensten().bestaat(pad))
        ZetBestandAttribuut(pad, Bestandsattribuut::Normaal);
    // Made before the INI object, so that an exception in any later step still restores the
    // attribute. Locals are destroyed in reverse order, so the attribute is set after the INI
    // object is gone.
    const AlleenLezen alleenLezen{pad};

    // The bookmarks are renumbered from 1, so none of the old numbered keys may stay; the
    // other sections keep keys of other versions.
    ClsIniBestand ini(pad);
    ini.wisSectie(Bookmark);
    schrijfSleutels(ini, e);
    bewaar(ini);
}

// The correction is made in memory only. A stored limit of 0 gives 0 from Read and 3 from Load,
// and the file keeps its 0 until the next save.
void Load(const QString& pad, ClsEigenschappen& e)
{
    Read(pad, e);
    e.MaxMainScreen = gecorrigeerd(e.MaxMainScreen);
    e.MaxRelationScreen = gecorrigeerd(e.MaxRelationScreen);
}

void SetDefaults() { SetDefaults(Eigenschappen); }
void Write(const QString& pad) { Write(pad, Eigenschappen); }
void Read(const QString& pad) { Read(pad, Eigenschappen); }
void Save(const QString& pad) { Save(pad, Eigenschappen); }
void Load(const QString& pad) { Load(pad, Eigenschappen); }

} // namespace Nseigenschappen
