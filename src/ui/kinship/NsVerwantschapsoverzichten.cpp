#include "ui/kinship/NsVerwantschapsoverzichten.h"

#include "database/ClsDatabase.h"
#include "kinship/ClsAfstammingslijst.h"
#include "kinship/ClsVerwantschapsbeschrijvingslijst.h"
#include "kinship/NsKwartier.h"
#include "ui/kinship/ClsVerwantschapsstand.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QDate>

#include <cmath>

using namespace Qt::StringLiterals;

namespace NsVerwantschapsoverzichten {

namespace {

// The number of cells follows the table the spacer goes into: two for code and person, four for
// the kwartier tables with two persons side by side.
constexpr char16_t Tussenrij[] = u"<tr><td>&nbsp;</td><td>&nbsp;</td></tr>";
constexpr char16_t Tussenrij4[] = u"<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>";

// The escaped display name, or nothing for a person that does not read.
QString naam(uint32_t persoonId)
{
    return Nsstringtool::TextToHtml(ClsVerwantschapsstand::Weergavenaam(persoonId));
}

QString kop(const QString& tekst)
{
    return u"<td bgcolor=\"#F0F0F0\">"_s + tekst + u"</td>"_s;
}

// The first pair of columns is for the proband's list and the second for the relative's, the order
// in which SchrijfKwartierRegels gets them.
void kwartierkop(QString& uit)
{
    uit += QStringView(Tussenrij4);
    uit += u"<tr>"_s + kop(Vertaal(u"Kwartier"_s)) + kop(Vertaal(u"Persoon"_s)) + kop(Vertaal(u"Kwartier"_s))
        + kop(Vertaal(u"Persoon"_s)) + u"</tr>"_s;
}

// One side of a kwartier row, the row counted from the top of the column; nothing for a
// person that does not read.
void kwartierzijde(QString& uit, const ClsAfstammingslijst& lijst, uint32_t rij, const QString& opening)
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    // Row 0 is the last step, the common ancestor: with 4 steps, rows 0 to 3 read steps 3 to 0.
    // The row must be below Aantal, or the unsigned subtraction wraps round; SchrijfKwartierRegels
    // tests that before each call.
    const uint32_t positie = lijst.Aantal() - 1 - rij;
    if (db == nullptr || lijst.Persoon(positie) == 0)
        return;
    const ClsPersoonRecord persoon = db->leesPersoon(lijst.Persoon(positie));
    if (persoon.Id == 0)
        return;
    uit += opening;
    if (lijst.Zekerheid(positie) != 0)
        uit += u"?&nbsp;"_s;
    // Closes the bold that opening leaves open, so an opening passed in has to end with that tag.
    uit += QString::number(lijst.Nummer(positie)) + u"</b>&nbsp;</td><td valign=\"top\">"_s;
    // Only the ancestor's name, in the top row, is bold; the numbers are bold in each row.
    if (rij == 0)
        uit += u"<b>"_s;
    uit += Nsstringtool::TextToHtml(db->persoonWeergavenaam(persoon, false, false));
    if (rij == 0)
        uit += u"</b>"_s;
    uit += u"</td>"_s;
}

// The lines of the result under "Primair" and "Secundair"; metDetail: the total-and-detail
// form, with a kwartier table for each line that is not a partner line.
void lijnenlijst(QString& uit, const ClsVerwantschapsstand& stand, bool metDetail)
{
    const ClsVerwantschapslijn& r = *stand.Resultaat;
    uit += QStringView(Tussenrij);
    uit += u"<tr>"_s + kop(Vertaal(u"KinCode"_s)) + kop(Vertaal(u"Persoon"_s)) + u"</tr>"_s;
    uit += u"<tr><td valign=\"top\"><i>"_s + Vertaal(u"Primair"_s) + u":</i></td><td></td></tr>"_s;
    const uint32_t n = r.AantalCodes();
    uint32_t secundair = 1;
    if (n > 1 && r.VoorouderNummer(1) == r.VoorouderNummer(0) + 1 && r.AfstammelingNummer(1) == r.AfstammelingNummer(0) + 1)
        secundair = 2;
    for (uint32_t i = 0; i < n; ++i) {
        if (i == secundair) {
            uit += QStringView(Tussenrij);
            uit += u"<tr><td valign=\"top\"><i>"_s + Vertaal(u"Secundair"_s) + u":</i></td><td></td></tr>"_s;
        }
        uit += u"<tr><td valign=\"top\">"_s;
        if (r.LijnIsPartnerlijn(i))
            uit += u"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"_s;
        if (r.LijnZekerheid(i) != 0)
            uit += u"?&nbsp;"_s;
        const QString code = r.LijnTekst(i, false);
        uit += metDetail ? u"<b>"_s + code + u"</b>"_s : code;
        uit += u"</td><td valign=\"top\">"_s;
        const QString voorouder = naam(r.LijnVoorouder(i));
        // The short form ends the row here; the rest of the loop is for the detailed form.
        if (!metDetail) {
            uit += voorouder + u"</td></tr>"_s;
            continue;
        }
        if (!voorouder.isEmpty())
            uit += u"<b>"_s + voorouder + u"</b>"_s;
        if (!r.LijnIsPartnerlijn(i)) {
            // Built anew for each line, because the lists in the stand belong to the selected line
            // alone.
            const ClsAfstammingslijst a(stand.ProbandId, r.VoorouderNummer(i));
            const ClsAfstammingslijst d(stand.VerwantId, r.AfstammelingNummer(i));
            uit += u"<table cellspacing=\"1\">"_s;
            kwartierkop(uit);
            SchrijfKwartierRegels(uit, a, d);
            uit += u"</table>"_s;
        }
        uit += u"</td></tr>"_s;
        uit += QStringView(Tussenrij);
    }
}

} // namespace

QString Percentage(double fractie, QChar decimaalteken)
{
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double waarde = std::nearbyint(fractie * 100.0 * 10000.0) / 10000.0;
    // The comparison also holds for negative zero, which would otherwise be printed as "-0".
    QString tekst = QString::number(waarde == 0.0 ? 0.0 : waarde, 'g', 15);
    if (decimaalteken != u'.')
        tekst.replace(u'.', decimaalteken);
    return tekst;
}

// Adds the generations on both sides: 2 and 3 give "5 (2 + 3)". When one side is 0 the split would
// tell nothing more, so 0 and 2 give just "2". A number 0 on either side gives empty text.
QString Graad(uint64_t a, uint64_t d)
{
    if (a == 0 || d == 0)
        return QString();
    const int g1 = NsKwartier::Generatie(a);
    const int g2 = NsKwartier::Generatie(d);
    QString tekst = QString::number(g1 + g2);
    if (g1 != 0 && g2 != 0)
        tekst += u" ("_s + QString::number(g1) + u" + "_s + QString::number(g2) + u')';
    return tekst;
}

// Leaves one inner table open in both forms, which is what the foot expects. The line sets the
// description and the degree in both forms, but the code and its own share of the consanguinity
// only in the detail form.
void SchrijfOverzichtKop(QString& uit, const ClsVerwantschapsstand& stand, bool alleenTotaal, uint32_t lijn,
                         QChar decimaalteken)
{
    const ClsVerwantschapslijn& r = *stand.Resultaat;
    ClsDatabase* db = Nskestrum::OpenDatabase;
    const ClsPersoonRecord verwant = db ? db->leesPersoon(stand.VerwantId) : ClsPersoonRecord();
    uit += u"<style type=text/css>"_s;
    uit += u".rand { border: 1px; border-style: solid; border-color: #000000;}"_s;
    uit += u"</style>"_s;
    uit += u"<table class=\"rand\" cellpadding =\"10\"><tr><td>"_s;
    uit += u"<table cellspacing=\"3\">"_s;
    QString soort;
    switch (stand.OverzichtSoort) {
    case 0: soort = Vertaal(u"detailoverzicht"_s); break;
    case 1: soort = Vertaal(u"totaaloverzicht"_s); break;
    case 2: soort = Vertaal(u"totaal- en detailoverzicht"_s); break;
    default: break;
    }
    uit += u"<tr><th colspan=\"2\" valign=\"top\" align=\"left\"><b><h2>"_s + Vertaal(u"Verwantschap"_s) + u" ("_s + soort
        + u")"_s + u"</h2></b>"_s + u"</th></tr>"_s;
    // The detail form fills its rows up to four cells, the width of the kwartier rows that follow.
    const QString rijeinde = alleenTotaal ? u"</td></tr>"_s : u"</td><td></td><td></td></tr>"_s;
    // The value goes in as markup, so names and descriptions are escaped before they are passed.
    const auto rij = [&](const QString& label, const QString& waarde) {
        uit += u"<tr><td valign=\"top\">"_s + label + u"</td><td valign=\"top\">"_s + waarde + rijeinde;
    };
    rij(Vertaal(u"Proband"_s) + Vertaal(u":"_s), naam(stand.ProbandId));
    // Only Man gives the first label; other values, GeslachtOnbekend among them, give the second.
    rij((verwant.Geslacht == ClsPersoonRecord::Man ? Vertaal(u"Verwant"_s) : Vertaal(u"Verwante"_s)) + u':',
        naam(stand.VerwantId));
    const QString omschrijving = r.Omschrijving2(lijn);
    if (!omschrijving.isEmpty())
        rij(Vertaal(u"Omschrijving"_s) + u':', Nsstringtool::TextToHtml(omschrijving));
    if (!alleenTotaal)
        rij(Vertaal(u"KinCode"_s) + u':', r.LijnTekst(lijn, false));
    rij(Vertaal(u"Graad"_s) + Vertaal(u":"_s), Graad(r.VoorouderNummer(lijn), r.AfstammelingNummer(lijn)));
    QString waarde;
    // With one line its share and the total would be the same statement, so the total stands
    // alone. With more lines both are given, as in "12,5% (totaal 25%)".
    if (alleenTotaal || r.AantalCodes() == 1)
        waarde = Percentage(r.Consanguiniteit(), decimaalteken) + u'%';
    else
        waarde = Percentage(r.LijnBijdrage(lijn), decimaalteken) + u"% ("_s + Vertaal(u"totaal"_s) + u' '
            + Percentage(r.Consanguiniteit(), decimaalteken) + u"%)"_s;
    rij(Vertaal(u"Consanguïniteit"_s) + Vertaal(u":"_s), waarde);
    if (!alleenTotaal) {
        // Ends the table of labels and starts the one for the kwartier rows, so the number of open
        // tables does not change.
        uit += u"</table><table cellspacing=\"1\">"_s;
        kwartierkop(uit);
    }
}

void SchrijfKwartierRegels(QString& uit, const ClsAfstammingslijst& a, const ClsAfstammingslijst& b)
{
    const uint32_t na = a.Aantal();
    const uint32_t nb = b.Aantal();
    // Runs to the end of the longer list. Both start at the common ancestor, so the shorter side
    // is filled with two empty cells at the bottom: with 3 and 5 steps that is in rows 3 and 4.
    for (uint32_t r = 0; r < na || r < nb; ++r) {
        uit += u"<tr>"_s;
        if (r < na)
            kwartierzijde(uit, a, r, u"<td align=\"right\" valign=\"top\">&nbsp;<b>"_s);
        else
            uit += u"<td></td><td></td>"_s;
        if (r < nb)
            kwartierzijde(uit, b, r, u"<td align=\"right\" valign=\"top\">&nbsp;&nbsp;<b>"_s);
        else
            uit += u"<td></td><td></td>"_s;
        // The row is closed also when the relative's person does not read.
        uit += u"</tr>"_s;
    }
}

// Closes the inner table and then the frame. The year comes from today's date, so the same result
// gives another text in another year.
void SchrijfOverzichtVoet(QString& uit)
{
    uit += u"</table><tr colspan=\"2\"><td><small><br /><br />"_s;
    uit += Vertaal(u"De KinCodes volgen de notatie van het"_s)
        + u" <a href=\"https://www.kestrum.nl/knot\">Knot-systeem</a>.<br />"_s;
    uit += u"Knot-systeem &copy; 1990-"_s + QDate::currentDate().toString(u"yyyy"_s) + u", "_s + Vertaal(u"Nederland"_s);
    uit += u"</small></td></tr></table>"_s;
}

void MaakTotaaloverzicht(QString& uit, const ClsVerwantschapsstand& stand, QChar decimaalteken)
{
    SchrijfOverzichtKop(uit, stand, true, 0, decimaalteken);
    lijnenlijst(uit, stand, false);
    SchrijfOverzichtVoet(uit);
}

void MaakTotaalEnDetailoverzicht(QString& uit, const ClsVerwantschapsstand& stand, QChar decimaalteken)
{
    SchrijfOverzichtKop(uit, stand, true, 0, decimaalteken);
    lijnenlijst(uit, stand, true);
    SchrijfOverzichtVoet(uit);
}

// The line is used for the head only. The rows come from the lists in the stand, so lijn has to be
// the line for which those were built.
void MaakDetailoverzicht(QString& uit, const ClsVerwantschapsstand& stand, uint32_t lijn, QChar decimaalteken)
{
    SchrijfOverzichtKop(uit, stand, false, lijn, decimaalteken);
    if (stand.KwartierlijstProband && stand.KwartierlijstVerwant)
        SchrijfKwartierRegels(uit, *stand.KwartierlijstProband, *stand.KwartierlijstVerwant);
    SchrijfOverzichtVoet(uit);
}

void MaakBenamingenoverzicht(QString& uit)
{
    const ClsVerwantschapsbeschrijvingslijst& lijst = ClsVerwantschapsbeschrijvingslijst::Instantie();
    const auto desc = [&](uint64_t a, uint64_t d, int32_t geslacht, bool volledig) {
        return Nsstringtool::TextToHtml(lijst.Omschrijving2(a, d, geslacht, volledig, true));
    };
    const auto codetekst = [](uint64_t a, uint64_t d) {
        // Pads the second number to two digits: 4 and 6 give "4.06", 4 and 12 give "4.12".
        return QString::number(a) + (d > 9 ? u"."_s : u".0"_s) + QString::number(d);
    };
    const std::pair<int32_t, const char16_t*> geslachten[] = {
        {ClsPersoonRecord::GeslachtOnbekend, u"M/V"}, {ClsPersoonRecord::Man, u"M"}, {ClsPersoonRecord::Vrouw, u"V"}};
    uit += u"<table><tr>"_s + kop(Vertaal(u"KinCode"_s)) + kop(Vertaal(u"Beschrijving"_s)) + u"</tr>"_s;
    uit += QStringView(Tussenrij);
    for (uint64_t n = 1; n <= 31; ++n) {
        // The parity of the number fixes the sex, even for a man and odd for a woman, so one row
        // per number is enough here.
        const int32_t geslacht = n % 2 == 0 ? ClsPersoonRecord::Man : ClsPersoonRecord::Vrouw;
        uit += u"<tr><td align=\"left\">"_s + QString::number(n) + u"&nbsp;&nbsp;&nbsp;"_s + u"</td><td>"_s
            + desc(n, 1, geslacht, true) + u"</td></tr>"_s;
    }
    uit += QStringView(Tussenrij);
    for (uint64_t a = 1; a <= 31; ++a) {
        for (uint64_t d = 2; d <= 31; ++d) {
            // Keeps the table within bounds: a = 1 takes d up to 31, a from 2 to 15 takes d up to
            // 15, and a from 16 on takes d up to 7.
            if ((a >= 2 && d >= 16) || (a >= 16 && d >= 8))
                continue;
            // The female description decides for the pair: when it is empty, the rows for all
            // three sexes are left out.
            if (lijst.Omschrijving2(a, d, ClsPersoonRecord::Vrouw, false, true).isEmpty())
                continue;
            const QString code = codetekst(a, d);
            for (const auto& [geslacht, label] : geslachten)
                uit += u"<tr><td align=\"left\">"_s + code + u" ("_s + Vertaal(QString::fromUtf16(label))
                    + u")&nbsp;</td><td>"_s + desc(a, d, geslacht, false) + u"</td></tr>"_s;
            // An even number and the next one form a couple, so the pair is listed again with its
            // partner code, 4.06 beside 5.07. These rows ask for the description with volledig on,
            // the rows above with it off.
            if (a % 2 == 0) {
                const QString partner = codetekst(a + 1, d + 1);
                for (const auto& [geslacht, label] : geslachten)
                    uit += u"<tr><td align=\"left\">"_s + code + u"&nbsp;&nbsp;"_s + partner + u" ("_s
                        + Vertaal(QString::fromUtf16(label)) + u")&nbsp;</td><td>"_s + desc(a, d, geslacht, true)
                        + u"</td></tr>"_s;
            }
            uit += QStringView(Tussenrij);
        }
    }
    uit += u"</table>"_s;
}

} // namespace NsVerwantschapsoverzichten
