/*
 * Builds the HTML fragments for a person in a grid, from the records passed in, the process-wide
 * settings and the open tree. The cell of a linked person is the widest: it opens a colour tag or
 * takes the kinship words, adds the escaped name, closes the tag and ends with the state icons and
 * the online box. Without an open tree the parts that must be looked up there drop out, and the
 * rest is still well formed.
 */
#include "database/Nslijsthelper.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "settings/Nsinstellingen.h"
#include "store/NsStamboombestand.h"
#include "util/HtmlTekstconversies.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <array>

using namespace Qt::StringLiterals;

namespace Nslijsthelper {

namespace {

inline constexpr std::array<int, 8> RollenZonderGeslacht{13, 14, 44, 46, 48, 50, 52, 54};

QString afbeelding(int index)
{
    // The source is a picture number instead of a file name: 15 gives <IMG src="idx:15">.
    return u"<IMG src=\"idx:"_s + QString::number(index) + u"\">"_s;
}

bool heeftCheck(const ClsPersoonRecord& p)
{
    using V = ClsPersoonRecord::Vlag;
    // One set flag is enough, so several checks still give a single icon.
    for (const V v : {V::CheckGeboorte, V::CheckRelatie, V::CheckKinderen, V::CheckOverlijden, V::CheckAnders1,
                      V::CheckAnders2, V::CheckAnders3})
        if (p.vlag(v))
            return true;
    return false;
}

QString onlineBox(ClsDatabase* db, const ClsPersoonRecord& p)
{
    // Without a tree the count is 0, and the box then rests on the person's own match fields.
    const int32_t telling = db ? db->onlineMatchTelling(p.Id) : 0;
    const QString achtergrond = NsStamboombestand::onlineMatchKleur(p, telling);
    // Multiplying first matters, since 9 / 10 alone is 0 in whole numbers; a font size of 10 gives
    // 9.
    const QString grootte = QString::number(Nsinstellingen::PreferencesMain.FontSize * 9 / 10);
    // Leaves the FONT tag open; each branch that uses it writes the closing tag itself.
    const auto open = [&](const QString& kleur) {
        return u"&nbsp;<FONT size=\""_s + grootte + u"\" bgcolor=\""_s + achtergrond + u"\" color=\""_s + kleur
               + u"\">"_s;
    };
    // A count from the tree goes before the person's stored result, so the question mark also
    // replaces a known number of matches.
    if (telling != 0)
        return open(u"#000000"_s) + u"<BLINK>&nbsp;?&nbsp;</BLINK></FONT>"_s;
    if (!p.vlag(ClsPersoonRecord::MyHeritageMatchesGezocht))
        return {};
    // The link target is the bare person id, not an address.
    if (p.MyHeritageMatches != 0)
        return open(u"#000000"_s) + u"&nbsp;<a href=\""_s + QString::number(p.Id) + u"\">"_s
               + QString::number(p.MyHeritageMatches) + u"</a>&nbsp;</FONT>"_s;
    return open(u"#999999"_s) + u"&nbsp;0&nbsp;</FONT>"_s;
}

} // namespace

int32_t MarkColor(const ClsPersoonRecord& persoon)
{
    return persoon.verwantschapsklasse;
}

QString FontColor(const ClsPersoonRecord& persoon)
{
    const auto& scherm = Nsinstellingen::PreferencesScreen;
    int32_t kleur = scherm.ColorStandard;
    switch (MarkColor(persoon)) {
    case ClsPersoonRecord::KlasseReferentiepersoon:
        kleur = scherm.ColorTreeRoot;
        break;
    case ClsPersoonRecord::KlasseVoorouder:
        kleur = scherm.ColorAncestors;
        break;
    case ClsPersoonRecord::KlasseNakomeling:
        kleur = scherm.ColorDescendants;
        break;
    default:
        // A person's own colour counts only outside the three kinship classes: an ancestor with
        // GebruikKleur set still gets ColorAncestors.
        if (persoon.vlag(ClsPersoonRecord::GebruikKleur))
            kleur = persoon.Kleur;
        break;
    }
    return u"<FONT color=\""_s + HexColorText(uint32_t(kleur)) + u"\">"_s;
}

QString PersonLine(const ClsPersoonRecord& persoon, bool metOnlineBox)
{
    QString tekst;
    // An empty record has no icons and no online box.
    if (persoon.Id == 0)
        return tekst;
    const auto& scherm = Nsinstellingen::PreferencesScreen;
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (scherm.ShowPersonTodo) {
        if (persoon.vlag(ClsPersoonRecord::UitsluitenVanPublicatie))
            tekst += afbeelding(15);
        if (persoon.vlag(ClsPersoonRecord::ToestemmingVoorPublicatie))
            tekst += afbeelding(17);
        if (heeftCheck(persoon))
            tekst += afbeelding(10);
    }
    if (db) {
        // The setting is tested first, so an icon that is switched off costs no lookup in the
        // tree.
        if (scherm.ShowPersonNote && db->heeftNotities(persoon))
            tekst += afbeelding(7);
        if (scherm.ShowPersonFact && !db->feitenVanPersoon(persoon.Id).empty())
            tekst += afbeelding(9);
        if (scherm.ShowPersonFile && db->heeftMateriaal(persoon))
            tekst += afbeelding(8);
    }
    if (metOnlineBox && Nskestrum::OnlineMode != 3)
        tekst += onlineBox(db, persoon);
    return tekst;
}

QString RelationCell(const ClsPersoonRecord& persoon, const ClsPersoonKoppeling& koppeling)
{
    QString tekst;
    const auto& gebruiker = Nsinstellingen::PreferencesScreenMain;
    // The certainty value is itself the picture number.
    if (gebruiker.ShowReliability)
        tekst += afbeelding(koppeling.Koppeling.Zekerheid);
    if (gebruiker.ShowGender && !NsKoppelingrollen::bevat(RollenZonderGeslacht, koppeling.Koppeling.KoppelingRol)) {
        switch (persoon.Geslacht) {
        case ClsPersoonRecord::Vrouw:
            tekst += afbeelding(4) + u' ';
            break;
        case ClsPersoonRecord::Man:
            tekst += afbeelding(5) + u' ';
            break;
        case ClsPersoonRecord::GeslachtOnbekend:
            tekst += afbeelding(6) + u' ';
            break;
        default:
            break;
        }
    }
    return tekst;
}

QString PersonCell(const ClsPersoonRecord& getoond, const ClsPersoonRecord& gekoppeld,
                   const ClsPersoonKoppeling& koppeling, int soort, const QString& extra, int afbeeldingIndex)
{
    QString tekst;
    // Picture 0 is a real one; only a negative index means none.
    if (afbeeldingIndex >= 0)
        tekst += afbeelding(afbeeldingIndex);
    if (Nskestrum::DebugLogging && Nsinstellingen::PreferencesTest.ShowRelationId)
        tekst += u"<b>"_s + Nsstringtool::IntToString(int32_t(koppeling.Koppeling.RelatieId)) + u"</b> "_s;
    ClsDatabase* db = Nskestrum::OpenDatabase;
    const bool ouderOfKind = soort == NsKoppelingrollen::Ouder || soort == NsKoppelingrollen::Kind;
    if (ouderOfKind) {
        tekst += FontColor(gekoppeld);
        static constexpr const char* Markeringen[] = {"[adoptie]", "[pleeg]", "[stief]", "[wettig]"};
        // Link kinds 1 to 4 pick entries 0 to 3, so 3 gives "[stief]". The range test keeps other
        // values outside the array and without a marker.
        const int32_t k = koppeling.Koppeling.Koppelingsoort;
        if (k >= 1 && k <= 4)
            tekst += Vertaal(QString::fromLatin1(Markeringen[k - 1])) + u' ';
        tekst += extra;
    } else if (db) {
        const QString woorden = db->verwantschapsTekst(gekoppeld, getoond, soort, extra, true, false);
        tekst += woorden;
        if (woorden.contains(u'['))
            tekst += u' ';
    } else {
        // No tree to ask for kinship words: still open the tag that the end closes.
        tekst += FontColor(gekoppeld) + extra;
    }
    if (db)
        tekst += Nsstringtool::TextToHtml(db->persoonWeergavenaam(gekoppeld, false, false), 0, false, false);
    const bool zelfde = gekoppeld.Id == getoond.Id;
    // The italic tag is closed only where the kinship words were used and the linked person is the
    // shown one; the other branches open just a font tag. A change in what a branch opens must be
    // matched here.
    tekst += !ouderOfKind && db && zelfde ? u"</i></font>"_s : u"</font>"_s;
    tekst += PersonLine(gekoppeld, true);
    return tekst;
}

} // namespace Nslijsthelper
