/*
 * Builds the summary of a person as a flat list of styled rows and turns such a list into plain
 * text, HTML or a painting. Bouw reads the person and the links from the database and has a local
 * Bouwer append the rows in display order; the output functions take only the finished rows and go
 * by the style of each. Breedte and Teken share the font, the indentation and the text start, so a
 * width measured with the same line height and dpi fits what is drawn.
 */
#include "ui/person/NsSamenvatting.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/Nsinstellingen.h"
#include "util/Tekstbouwer.h"
#include "util/Vertaal.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QStringBuilder>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace NsSamenvatting {

namespace {

// Gathers the rows of one Bouw call. The ronde taken at construction goes along with the lookups
// of links and relatives, and opties is a reference, so the options must outlive the builder.
class Bouwer {
public:
    // Room for a usual summary at once (about twenty rows).
    Bouwer(ClsDatabase& database, const Opties& opties)
        : db(database), opties(opties), ronde(database.samenvattingsronde())
    {
        regels.reserve(32);
    }

    // A row that belongs to no person: id, reliability and colour are all 0.
    void tekst(int32_t stijl, QString t) { regels.push_back({0, 0, std::move(t), stijl, 0, 0}); }
    void regel(int32_t stijl, int32_t geslacht, QString t, const ClsPersoonRecord& persoon, int32_t zekerheid)
    {
        regels.push_back({geslacht, int32_t(persoon.Id), std::move(t), stijl, zekerheid, kleur(persoon)});
    }
    // metDubbelepunt is woord and ':' (or empty): an untranslated heading takes it, a
    // literal that costs no text of its own in every summary.
    void kop(const QString& woord, const QString& metDubbelepunt)
    {
        const QString vertaald = Vertaal(woord);
        // Left as it was, the translation is the same text (no letters to compare).
        const bool onvertaald =
            (vertaald.constData() == woord.constData() && vertaald.size() == woord.size()) || vertaald == woord;
        if (!metDubbelepunt.isEmpty() && onvertaald) {
            tekst(StyleHeading, metDubbelepunt);
            return;
        }
        QString t;
        t.reserve(vertaald.size() + 1);
        t += vertaald;
        t += u':';
        tekst(StyleHeading, std::move(t));
    }

    void gebeurtenis(const QString& label, const ClsDatum& datum, int32_t plaatsId, const ClsPersoonRecord& persoon)
    {
        // A date or a place alone is enough for a row; with neither there is none, not even the
        // label.
        if (datum.isLeeg() && plaatsId == 0)
            return;
        // The parts present, one blank between them, made into a text once.
        Tekstbouwer t;
        bool eerste = true;
        // Puts a blank before each part except the first. Label, date and place give "label: date
        // place"; without a label the text starts at the date, with no blank in front.
        const auto tussen = [&] {
            if (!eerste)
                t.voeg(u' ');
            eerste = false;
        };
        if (!label.isEmpty()) {
            t.voeg(Vertaal(label));
            t.voeg(u':');
            eerste = false;
        }
        if (!datum.isLeeg()) {
            tussen();
            datum.VoegTekstToe(t, Numeriek, false, true);
        }
        if (plaatsId != 0) {
            // The blank also before a place the table does not have.
            tussen();
            db.plaatsen.bezoekTekst(uint32_t(plaatsId), [&t](QStringView plaats) { t.voeg(plaats); });
        }
        // The place of the sex holds SexLifeEvent here, which marks the row as an event, while the
        // id is still the person's.
        regels.push_back({SummaryLine::SexLifeEvent, int32_t(persoon.Id), t.alsQString(), StylePerson, 0, 0});
    }

    // The rows of a list of relatives of that size (lijst holds its first rows); ouders
    // are the summarised person's.
    void verwanten(const ClsDatabase::Samenvattingsrijen& lijst, size_t aantal, const ClsPersoonRecord& persoon,
                   const std::vector<ClsDatabase::Ouderkoppeling>& ouders, int modus)
    {
        // aantal is the size of the whole list and can exceed the rows held in lijst, so both
        // limit the loop, as does GrootsteBlok.
        const size_t getoond = std::min({lijst.size(), aantal, GrootsteBlok});
        // Filled by position: entry i belongs to row i of lijst. Bouw has given lijstverwanten
        // room for the longest list before the first call.
        db.samenvattingsverwanten(std::span(lijst.data(), getoond), ronde, lijstverwanten);
        for (size_t i = 0; i < getoond; ++i) {
            const ClsDatabase::Samenvattingsrij& r = lijst[i];
            ClsDatabase::Samenvattingsverwant& v = lijstverwanten[i];
            const QString woorden = db.verwantschapskwalificatie(r.id(), r.geslacht, v.ouders(), persoon.Id, ouders, modus);
            // Most rows have no kinship words: they take the kept name (the next list
            // names its rows afresh).
            // Made at its length at once.
            QString t = woorden.isEmpty() ? std::move(v.weergavenaam) : QString(woorden % u' ' % v.weergavenaam);
            // The full record of a relative is read only when there is a colour function to give
            // it to.
            regels.push_back({r.geslacht, int32_t(r.id()), std::move(t), StyleRelative, r.koppeling.Zekerheid,
                              opties.persoonKleur ? kleur(db.leesPersoon(r.id())) : 0});
        }
        // Gets the full size, not getoond, or the number of rows left out would be lost.
        rest(aantal);
    }

    // The line in place of the rows beyond GrootsteBlok of a list of that size.
    void rest(size_t aantal)
    {
        // A list of exactly GrootsteBlok rows gets no extra line; one with three more ends in "...
        // en nog 3" when untranslated.
        if (aantal <= GrootsteBlok)
            return;
        const QString enNog = Vertaal(u"en nog"_s);
        QString t;
        // Room for "... " (4), the words, a blank (1) and the 20 digits of the largest 64-bit
        // number.
        t.reserve(4 + enNog.size() + 1 + 20);
        t += u"... "_s;
        t += enNog;
        t += u' ';
        t += QString::number(aantal - GrootsteBlok);
        tekst(StyleRelative, std::move(t));
    }

    int32_t kleur(const ClsPersoonRecord& persoon) const
    {
        return opties.persoonKleur ? opties.persoonKleur(persoon) : 0;
    }

    ClsDatabase& db;
    const Opties& opties;
    const ClsDatabase::Samenvattingsronde ronde;
    SummaryLines regels;
    ClsDatabase::Samenvattingsverwant verwant;                 // the partner of the row being made
    std::vector<ClsDatabase::Samenvattingsverwant> lijstverwanten;   // those of a list's rows
};

} // namespace

// A number outside 0 to 5 gives an empty label; gebeurtenis then writes the date and place without
// a label and colon.
QString LijkbezorgingLabel(int vorm)
{
    // Literals: asked for in every summary.
    switch (vorm) {
    case 0: return u"crematie"_s;
    case 1: return u"begrafenis"_s;
    case 2: return u"tbs"_s;
    case 3: return u"vermist"_s;
    case 4: return u"onbekend"_s;
    case 5: return u"resomatie"_s;
    default: return QString();
    }
}

SummaryLines Bouw(ClsDatabase& database, uint32_t persoonId, const Opties& opties)
{
    if (persoonId == 0)
        return {};
    // What does not need the person is done while its entries come in.
    database.vraagSamenvattingVooruit(persoonId);
    Bouwer b(database, opties);
    // Only "Persoon" has a ready text with its colon; for another heading the empty second
    // argument makes kop append the colon itself.
    b.kop(opties.kop, opties.kop == u"Persoon"_s ? u"Persoon:"_s : QString());
    database.vraagSamenvattingVerderVooruit(persoonId);
    const ClsPersoonRecord persoon = database.leesPersoon(persoonId);
    // No such person: the heading already made is dropped with the builder and the caller gets an
    // empty list.
    if (persoon.Id == 0)
        return {};

    // With a code and metId the row reads "name [code] (Id 12)"; each addition is left out on its
    // own.
    QString naam = database.naamTekst(persoon, 3, false);
    if (persoon.CodeId != 0)
        naam += u" ["_s + database.codes.geefTekst(uint32_t(persoon.CodeId)) + u']';
    if (opties.metId)
        naam += u" (Id "_s + QString::number(persoon.Id) + u')';
    b.regel(StylePerson, persoon.Geslacht, std::move(naam), persoon, 0);

    b.gebeurtenis(u"geboorte"_s, persoon.DatumGeboorte, persoon.PlaatsIdGeboorte, persoon);
    b.gebeurtenis(u"doop"_s, persoon.DatumDoop, persoon.PlaatsIdDoop, persoon);
    b.gebeurtenis(u"overlijden"_s, persoon.d_datumOverlijden, persoon.PlaatsIdOverlijden, persoon);
    b.gebeurtenis(LijkbezorgingLabel(persoon.Lijkbezorgingvorm), persoon.DatumLijkbezorging,
                  persoon.PlaatsIdLijkbezorging, persoon);

    // The partners, children, parents and family from one read of the person's links.
    const ClsDatabase::Samenvattingskoppelingen koppelingen = database.samenvattingskoppelingen(persoon, b.ronde, GrootsteBlok);
    // This and the lists below are references into koppelingen, which must therefore stay alive
    // until the last block is built.
    const PersoonKoppelingVector& partners = koppelingen.partners;
    if (!partners.empty()) {
        b.tekst(StyleRule, QString());
        if (partners.size() == 1)
            b.kop(u"Relatie"_s, u"Relatie:"_s);
        else
            b.kop(u"Relaties"_s, u"Relaties:"_s);
        for (size_t i = 0; i < std::min(partners.size(), GrootsteBlok); ++i) {
            const ClsPersoonKoppeling& p = partners[i];
            // The same b.verwant is filled again for each partner, so its name has to be in t
            // before the next turn.
            database.samenvattingsverwant(p.Persoon, b.ronde, b.verwant);
            Tekstbouwer t;
            t.voeg(p.HuwelijksTekst(false, false));
            t.voeg(u' ');
            // Each part brings its own trailing blank, so an absent date leaves no double one:
            // with both dates the row reads "text date tot date met name", with neither "text met
            // name".
            if (!p.DatumRelatie.isLeeg()) {
                p.DatumRelatie.VoegTekstToe(t, Numeriek, false, true);
                t.voeg(u' ');
            }
            if (!p.DatumOntbintenis.isLeeg()) {
                t.voeg(Vertaal(u"tot"_s));
                t.voeg(u' ');
                p.DatumOntbintenis.VoegTekstToe(t, Numeriek, false, true);
                t.voeg(u' ');
            }
            t.voeg(Vertaal(u"met"_s));
            t.voeg(u' ');
            t.voeg(b.verwant.weergavenaam);
            // Sex, id and colour are the partner's, not those of the summarised person.
            b.regel(StyleRelative, p.Persoon.Geslacht, t.alsQString(), p.Persoon, p.Koppeling.Zekerheid);
        }
        b.rest(partners.size());
    }

    // Room for the names of the longest list at once.
    b.lijstverwanten.resize(std::min(
        std::max({koppelingen.kinderen.size(), koppelingen.ouders.size(), koppelingen.gezin.size()}), GrootsteBlok));

    const ClsDatabase::Samenvattingsrijen& kinderen = koppelingen.kinderen;
    if (!kinderen.empty()) {
        b.tekst(StyleRule, QString());
        if (kinderen.size() == 1)
            b.kop(u"Kind"_s, u"Kind:"_s);
        else
            b.kop(u"Kinderen"_s, u"Kinderen:"_s);
        b.verwanten(kinderen, kinderen.size(), persoon, koppelingen.oudersVanPersoon, 3);
    }

    const ClsDatabase::Samenvattingsrijen& ouders = koppelingen.ouders;
    const ClsDatabase::Samenvattingsrijen& gezin = koppelingen.gezin;
    // One double rule sets the parents and the family apart from what is above, whichever of the
    // two is present; the single rule further down comes only between them when both are.
    if (!ouders.empty() || !gezin.empty())
        b.tekst(StyleDoubleRule, QString());
    if (!ouders.empty()) {
        b.kop(u"Ouders"_s, u"Ouders:"_s);
        b.verwanten(ouders, ouders.size(), persoon, koppelingen.oudersVanPersoon, 2);
    }
    if (!gezin.empty()) {
        if (!ouders.empty())
            b.tekst(StyleRule, QString());
        b.kop(u"Gezin"_s, u"Gezin:"_s);
        // gezin may hold just the first rows, so the full count comes separately from gezinAantal;
        // for the other lists the size itself is passed.
        b.verwanten(gezin, koppelingen.gezinAantal, persoon, koppelingen.oudersVanPersoon, 6);
    }
    // A member is not moved by a plain return; without std::move all rows would be copied.
    return std::move(b.regels);
}

// Rules and empty rows become blank lines, and there is no line end after the last row. A style
// not named here adds no line.
QString AlsPlatteTekst(const SummaryLines& regels)
{
    QStringList uit;
    for (const SummaryLine& r : regels) {
        switch (r.style) {
        case StylePerson:
        case StyleRelative:
        case StyleHeading:
        case StylePlain: uit << r.text; break;
        case StyleEmpty:
        case StyleRule:
        case StyleDoubleRule: uit << QString(); break;
        default: break;
        }
    }
    return uit.join(u'\n');
}

// Texts are escaped, so that an ampersand or less-than sign in a name appears as typed and is not
// read as markup.
QString AlsHtml(const SummaryLines& regels)
{
    QString html = u"<p><b>"_s + Vertaal(u"Samenvatting"_s).toHtmlEscaped() + u" </b></p>"_s;
    for (const SummaryLine& r : regels) {
        switch (r.style) {
        case StylePerson:
        case StyleRelative:
        case StylePlain: html += r.text.toHtmlEscaped() + u"<br />"_s; break;
        case StyleHeading: html += u"<b>"_s + r.text.toHtmlEscaped() + u"</b><br />"_s; break;
        case StyleEmpty:
        case StyleRule:
        case StyleDoubleRule: html += u"<br />"_s; break;
        default: break;
        }
    }
    return html;
}

// A font size of 12 gives rows of 16.
int RegelHoogte()
{
    return Nsinstellingen::PreferencesMain.FontSize + 4;
}

// Each of the two settings that is on shifts the text of person and relative rows by one line
// height: at 16, both give 32 and neither gives 0.
int Inspringing(int regelHoogte)
{
    int x = 0;
    if (Nsinstellingen::PreferencesScreenMain.ShowReliability)
        x += regelHoogte;
    if (Nsinstellingen::PreferencesScreenMain.ShowGender)
        x += regelHoogte;
    return x;
}

namespace {

QFont lettertype(int dpi)
{
    QFont letter(u"Tahoma"_s);
    // From points, 72 to the inch, to whole pixels: 12 at 96 dpi gives 16, and 10 gives 13 after
    // rounding down. At least 1, since Qt takes no pixel size of 0.
    letter.setPixelSize(std::max(1, Nsinstellingen::PreferencesMain.FontSize * dpi / 72));
    return letter;
}

// Where a row's text starts, and whether it is bold; a rule has no text (-1).
std::pair<int, bool> tekstbegin(int stijl, int inspringing)
{
    switch (stijl) {
    case StylePerson:
    case StyleRelative: return {4 + inspringing, false};
    case StyleHeading: return {4, true};
    case StylePlain: return {4, false};
    // Also the answer for an empty row; callers test for a negative x before using the start.
    default: return {-1, false};
    }
}

} // namespace

// The widest row, with 4 pixels kept free at the right: a relative's text of 100 pixels at an
// indentation of 32 needs 4 + 32 + 100 + 4 = 140. Rules do not count, so a list without texts
// gives 0.
int Breedte(const SummaryLines& regels, int regelHoogte, int dpi)
{
    QFont letter = lettertype(dpi);
    const int inspringing = Inspringing(regelHoogte);
    int breedste = 0;
    for (const SummaryLine& r : regels) {
        const auto [x, vet] = tekstbegin(r.style, inspringing);
        if (x < 0)
            continue;
        // Set for each row, because bold headings run wider than the same text in the normal
        // weight.
        letter.setBold(vet);
        breedste = std::max(breedste, x + QFontMetrics(letter).horizontalAdvance(r.text) + 4);
    }
    return breedste;
}

void Teken(QPainter& painter, const SummaryLines& regels, int regelHoogte, int breedte, bool metKleur)
{
    QFont letter = lettertype(painter.device() ? painter.device()->logicalDpiY() : 96);
    // Kept to be put back after each text, so that the rules are drawn in the caller's pen and not
    // in the colour of the row before.
    const QPen pen = painter.pen();
    const int inspringing = Inspringing(regelHoogte);
    for (size_t i = 0; i < regels.size(); ++i) {
        const SummaryLine& r = regels[i];
        const int y = int(i) * regelHoogte;
        QPen tekstpen = pen;
        tekstpen.setColor(metKleur ? NsKleuren::NaarQColor(r.colour) : QColor(Qt::black));
        const auto schrijf = [&](int x, bool vet) {
            letter.setBold(vet);
            painter.setFont(letter);
            painter.setPen(tekstpen);
            // The width is held at 0 when the area is narrower than the indentation; TextDontClip
            // lets a text run past its rectangle instead of being cut off.
            painter.drawText(QRect(x, y + 2, std::max(0, breedte - x), regelHoogte), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                             r.text);
            painter.setPen(pen);
        };
        if (const auto [x, vet] = tekstbegin(r.style, inspringing); x >= 0) {
            schrijf(x, vet);
            continue;
        }
        switch (r.style) {
        // Fixed offsets from the top of the row: 8 is the middle of a row of 16, and the double
        // rule lies one pixel to either side of it.
        case StyleRule: painter.drawLine(4, y + 8, breedte - 4, y + 8); break;
        case StyleDoubleRule:
            painter.drawLine(4, y + 7, breedte - 4, y + 7);
            painter.drawLine(4, y + 9, breedte - 4, y + 9);
            break;
        default: break;
        }
    }
}

} // namespace NsSamenvatting
