/*
 * Runs the kinship search between two persons and turns its result into the texts of the window.
 * Bereken clears the old result, walks under a limit and, when the walk was completed, stores the
 * new one and has BouwKwartierlijsten derive the two lists of the selected line. The cell and
 * person methods only read these members; stapLinksDetail and stapRechts map a grid row to a step
 * of a list. After a change of GeselecteerdeLijn, BouwKwartierlijsten has to run again, since the
 * lists keep belonging to the line they were built for.
 */
#include "ui/kinship/ClsVerwantschapsstand.h"

#include "database/ClsDatabase.h"
#include "database/Nslijsthelper.h"
#include "platform/NsGrofKlok.h"
#include "ui/kinship/NsVerwantschapsoverzichten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QElapsedTimer>

using namespace Qt::StringLiterals;

bool ClsVerwantschapsstand::HeeftLijnen() const
{
    return Resultaat != nullptr && Resultaat->AantalCodes() != 0;
}

uint32_t ClsVerwantschapsstand::AantalLijnen() const
{
    return Resultaat ? Resultaat->AantalCodes() : 0;
}

uint32_t ClsVerwantschapsstand::nP() const
{
    return KwartierlijstProband ? KwartierlijstProband->Aantal() : 0;
}

uint32_t ClsVerwantschapsstand::nV() const
{
    return KwartierlijstVerwant ? KwartierlijstVerwant->Aantal() : 0;
}

void ClsVerwantschapsstand::Wis()
{
    Resultaat.reset();
    KwartierlijstProband.reset();
    KwartierlijstVerwant.reset();
}

ClsVerwantschapsstand::Uitkomst ClsVerwantschapsstand::Bereken(uint32_t generaties, int32_t tijdlimietMs,
                                                                uint64_t maximum)
{
    // Cleared before the walk, so that an aborted search does not leave the lines of an earlier
    // search on show.
    Wis();
    GeselecteerdeLijn = 0;
    QElapsedTimer klok;
    klok.start();
    ClsWandelgrens grens;
    grens.maximum = maximum;
    // The coarse clock every 16 asks: a walk step costs more than that, and a sort that asks
    // once per block still hears the limit within milliseconds.
    const int64_t einde = NsGrofKlok::ms() + tijdlimietMs;
    uint32_t tel = 0;
    bool verlopen = false;
    // Once the limit has passed the flag stays set, and later asks are answered without reading
    // the clock. With a limit of 0 ms the first 15 asks still go through and the 16th stops the
    // walk. The lambda refers to locals of this call, so it must not be called after Bereken
    // returns.
    grens.stopGevraagd = [&] {
        if (!verlopen && (++tel & 0xFu) == 0)
            verlopen = NsGrofKlok::ms() >= einde;
        return verlopen;
    };
    auto resultaat = std::make_unique<ClsVerwantschapslijn>(ProbandId, VerwantId, generaties, false, grens);
    // On this path Resultaat stays null and AantalLijnen gives 0, just as after a search that
    // found nothing; only the returned outcome tells the two apart. When both limits were hit, the
    // log names the time limit.
    if (verlopen || !resultaat->IsVolledig()) {
        ClsLog::Instantie().Waarschuwing(
            u"Verwantschap tussen %1 en %2 binnen %3 generaties afgebroken na %4 ms (%5)"_s.arg(ProbandId)
                .arg(VerwantId)
                .arg(generaties)
                .arg(klok.elapsed())
                .arg(verlopen ? u"tijdlimiet"_s : u"maximum aantal stappen"_s));
        return Uitkomst::Afgebroken;
    }
    Resultaat = std::move(resultaat);
    // A completed search can have no lines: the lists then stay null and the outcome is still
    // Berekend.
    BouwKwartierlijsten();
    return Uitkomst::Berekend;
}

QString ClsVerwantschapsstand::AfgebrokenMelding(uint32_t generaties)
{
    return Vertaal(u"De berekening is afgebroken: er zijn te veel lijnen binnen %1 generaties. Kies minder generaties."_s)
        .arg(generaties);
}

QString ClsVerwantschapsstand::GeenLijnMelding(uint32_t generaties)
{
    return Vertaal(u"Geen verwantschap gevonden binnen %1 generaties; kies meer generaties."_s)
        .arg(generaties);
}

void ClsVerwantschapsstand::BouwKwartierlijsten()
{
    KwartierlijstProband.reset();
    KwartierlijstVerwant.reset();
    if (!HeeftLijnen())
        return;
    // A selection outside the result falls back to the first line and is stored that way: 5 with 3
    // lines becomes 0.
    if (GeselecteerdeLijn < 0 || uint32_t(GeselecteerdeLijn) >= AantalLijnen())
        GeselecteerdeLijn = 0;
    const auto lijn = uint32_t(GeselecteerdeLijn);
    // In both lists step 0 is the person itself and the last step the common ancestor; the row
    // mappings below rest on that order.
    KwartierlijstProband = std::make_unique<ClsAfstammingslijst>(ProbandId, Resultaat->VoorouderNummer(lijn));
    KwartierlijstVerwant = std::make_unique<ClsAfstammingslijst>(VerwantId, Resultaat->AfstammelingNummer(lijn));
}

QString ClsVerwantschapsstand::Samenvatting(QChar decimaalteken) const
{
    if (!HeeftLijnen())
        return QString();
    QString tekst = Vertaal(u"Verwantschap"_s);
    // The count is shown from two lines on. The percentage after it is that of the whole result,
    // not of the selected line.
    if (AantalLijnen() > 1)
        tekst += u" ("_s + QString::number(AantalLijnen()) + u' ' + Vertaal(u"lijnen"_s) + u')';
    return tekst + u' ' + Vertaal(u"consanguïniteit"_s) + u": "_s
        + NsVerwantschapsoverzichten::Percentage(Resultaat->Consanguiniteit(), decimaalteken) + u'%';
}

QStringList ClsVerwantschapsstand::Keuzelijst() const
{
    QStringList items;
    for (uint32_t i = 0; i < AantalLijnen(); ++i) {
        QString item = Resultaat->LijnTekst(i, false);
        const QString naam = Weergavenaam(Resultaat->LijnVoorouder(i));
        if (!naam.isEmpty())
            item += u' ' + naam;
        items.append(item);
    }
    return items;
}

int ClsVerwantschapsstand::RijenLinks() const
{
    // Without data the grid still gets one row below the header, for which CelLinks returns empty
    // text.
    if (Totaalweergave)
        return HeeftLijnen() ? int(AantalLijnen()) + 1 : 2;
    return nP() != 0 ? int(nP()) + 1 : 2;
}

int ClsVerwantschapsstand::RijenRechts() const
{
    if (!HeeftLijnen())
        return 2;
    // The common ancestor is in both lists and takes a row in each half: nP 3 and nV 4 give 7 data
    // rows, 8 with the header.
    if (Totaalweergave)
        return int(nP() + nV()) + 1;
    return nV() != 0 ? int(nV()) + 1 : 2;
}

// The content goes in as markup and is not escaped here, so names must arrive escaped, as Naamcel
// delivers them.
QString ClsVerwantschapsstand::omlijst(const QString& inhoud, bool vet, bool schuin)
{
    QString tekst;
    if (vet)
        tekst += u"<b>"_s;
    if (schuin)
        tekst += u"<i>"_s;
    tekst += u"<FONT>"_s + inhoud + u"</FONT>"_s;
    if (vet)
        tekst += u"</b>"_s;
    if (schuin)
        tekst += u"</i>"_s;
    return tekst;
}

QString ClsVerwantschapsstand::kwartiercel(const ClsAfstammingslijst& lijst, uint32_t stap, bool schuin)
{
    // The row of the person itself, marked by schuin, has a fixed image; on the other rows the
    // certainty value is the image index.
    const QString beeld = schuin ? u"13"_s : QString::number(lijst.Zekerheid(stap));
    return u"<IMG src=\"idx:"_s + beeld + u"\">"_s + QString::number(lijst.Nummer(stap));
}

// Turns the list round, so that the ancestor is on top: with 3 steps row 1 is step 2 (bold) and
// row 3 is step 0 (italic). On nullptr the output arguments are left untouched, so callers
// initialise them. The view is not tested here; the callers do that.
const ClsAfstammingslijst* ClsVerwantschapsstand::stapLinksDetail(int rij, uint32_t& stap, bool& vet, bool& schuin) const
{
    const uint32_t n = nP();
    if (rij < 1 || uint32_t(rij) > n)
        return nullptr;
    stap = n - uint32_t(rij);
    vet = rij == 1;
    schuin = uint32_t(rij) == n;
    return KwartierlijstProband.get();
}

// In the total view the rows run through both lists. With nP 3 and nV 4, rows 1 to 3 are the
// proband's steps 0, 1, 2 and rows 4 to 7 the relative's steps 3, 2, 1, 0.
const ClsAfstammingslijst* ClsVerwantschapsstand::stapRechts(int rij, uint32_t& stap, bool& vet, bool& schuin) const
{
    if (rij < 1 || !KwartierlijstVerwant || !KwartierlijstProband)
        return nullptr;
    const uint32_t p = nP();
    const uint32_t v = nV();
    const auto r = uint32_t(rij);
    if (Totaalweergave) {
        if (r <= p) {
            stap = r - 1;
            // Bold marks the ancestor, here at the end of the upper half and again at the start of
            // the lower one; italic marks the two persons at the outer ends.
            vet = r == p;
            schuin = r == 1;
            return KwartierlijstProband.get();
        }
        if (r <= p + v) {
            stap = v + p - r;
            vet = r == p + 1;
            schuin = r == p + v;
            return KwartierlijstVerwant.get();
        }
        return nullptr;
    }
    if (r > v)
        return nullptr;
    stap = v - r;
    vet = r == 1;
    schuin = r == v;
    return KwartierlijstVerwant.get();
}

QString ClsVerwantschapsstand::CelLinks(int kolom, int rij, QChar decimaalteken) const
{
    if (rij == 0) {
        if (Totaalweergave) {
            switch (kolom) {
            case 0: return Vertaal(u"KinCode"_s);
            case 1: return Vertaal(u"Consanguïniteit %"_s);
            case 2: return Vertaal(u"Persoon"_s);
            default: return QString();
            }
        }
        return kolom == 0 ? Vertaal(u"Kwartier"_s) : kolom == 1 ? Vertaal(u"Persoon"_s) : QString();
    }
    if (Totaalweergave) {
        // Also catches the blank row that RijenLinks adds when there are no lines.
        if (!HeeftLijnen() || rij < 1 || uint32_t(rij) > AantalLijnen())
            return QString();
        const auto lijn = uint32_t(rij - 1);
        switch (kolom) {
        case 0: {
            QString inhoud = u"<IMG src=\"idx:"_s + QString::number(Resultaat->LijnZekerheid(lijn)) + u"\">"_s;
            if (Resultaat->LijnIsPartnerlijn(lijn))
                inhoud += u"     "_s;
            return omlijst(inhoud + Resultaat->LijnTekst(lijn, false), false, false);
        }
        // No percent sign in the cell, as the column header has it.
        case 1:
            return omlijst(NsVerwantschapsoverzichten::Percentage(Resultaat->LijnBijdrage(lijn), decimaalteken), false,
                           false);
        case 2: return omlijst(Naamcel(Resultaat->LijnVoorouder(lijn)), false, false);
        default: return QString();
        }
    }
    uint32_t stap = 0;
    bool vet = false;
    bool schuin = false;
    const ClsAfstammingslijst* lijst = stapLinksDetail(rij, stap, vet, schuin);
    if (lijst == nullptr || kolom > 1)
        return QString();
    return omlijst(kolom == 0 ? kwartiercel(*lijst, stap, schuin) : Naamcel(lijst->Persoon(stap)), vet, schuin);
}

QString ClsVerwantschapsstand::CelRechts(int kolom, int rij) const
{
    if (rij == 0)
        return kolom == 0 ? Vertaal(u"Kwartier"_s) : kolom == 1 ? Vertaal(u"Persoon"_s) : QString();
    uint32_t stap = 0;
    bool vet = false;
    bool schuin = false;
    // Without steps on the relative's side the whole grid stays blank, in the total view the
    // proband's half too.
    const ClsAfstammingslijst* lijst = nV() != 0 ? stapRechts(rij, stap, vet, schuin) : nullptr;
    if (lijst == nullptr || kolom > 1)
        return QString();
    return omlijst(kolom == 0 ? kwartiercel(*lijst, stap, schuin) : Naamcel(lijst->Persoon(stap)), vet, schuin);
}

uint32_t ClsVerwantschapsstand::PersoonLinks(int rij) const
{
    if (!HeeftLijnen() || rij < 1)
        return 0;
    if (Totaalweergave)
        return uint32_t(rij) <= AantalLijnen() ? Resultaat->LijnVoorouder(uint32_t(rij - 1)) : 0;
    return DubbelklikLinks(rij);
}

uint32_t ClsVerwantschapsstand::DubbelklikLinks(int rij) const
{
    // In the total view a row stands for a line, not for a step of the list.
    if (Totaalweergave)
        return 0;
    uint32_t stap = 0;
    bool vet = false;
    bool schuin = false;
    const ClsAfstammingslijst* lijst = stapLinksDetail(rij, stap, vet, schuin);
    return lijst ? lijst->Persoon(stap) : 0;
}

uint32_t ClsVerwantschapsstand::PersoonRechts(int rij) const
{
    uint32_t stap = 0;
    bool vet = false;
    bool schuin = false;
    // Needs no test of the view, since stapRechts picks the list that the row shows.
    const ClsAfstammingslijst* lijst = stapRechts(rij, stap, vet, schuin);
    return lijst ? lijst->Persoon(stap) : 0;
}

QString ClsVerwantschapsstand::Weergavenaam(uint32_t persoonId)
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr || persoonId == 0)
        return QString();
    const ClsPersoonRecord persoon = db->leesPersoon(persoonId);
    // A record with Id 0 counts as not read, which gives callers an empty name to test for.
    return persoon.Id == 0 ? QString() : db->persoonWeergavenaam(persoon, false, false);
}

QString ClsVerwantschapsstand::Naamcel(uint32_t persoonId)
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr)
        return QString();
    const ClsPersoonRecord persoon = db->leesPersoon(persoonId);
    // Only the name is escaped; what PersonLine returns is appended as markup.
    return Nsstringtool::TextToHtml(db->persoonWeergavenaam(persoon, false, false))
        + Nslijsthelper::PersonLine(persoon, false);
}
