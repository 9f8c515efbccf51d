// Labelled lines of a note: every form a tree holds read alike, written into a note with
// other lines, read back and taken out as they were given, also texts of several lines and
// lines of other events.

#include "util/NsNotitieregel.h"

#include "Notitieregelgevallen.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace N = NsNotitieregel;

TEST(NsNotitieregel, ALabelledLineComesBackAsItWasGivenAndLeavesTheRestOfTheNote)
{
    struct Geval {
        const char16_t* gebeurtenis;
        const char16_t* tekst;
        const char16_t* regel;   // as the note holds it
    };
    const Geval gevallen[] = {
        {u"", u"White", u"Waarde in GEDCOM: White"},
        {u"lijkbezorging", u"Ebenezer Methodist Cemetery", u"Waarde in GEDCOM (lijkbezorging): Ebenezer Methodist Cemetery"},
        {u"doop", u"Gedoopt door ds. Jansen\r\n\r\n  in de Grote Kerk", u"Waarde in GEDCOM (doop): Gedoopt door ds. Jansen\r\n\t\r\n\t  in de Grote Kerk"},
        {u"doop", u"\r\nna een lege regel", u"Waarde in GEDCOM (doop):\r\n\tna een lege regel"},
        {u"doop", u"\ttab vooraan", u"Waarde in GEDCOM (doop): \ttab vooraan"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(QString::fromUtf16(g.tekst).toStdString());
        const QString gebeurtenis = QString::fromUtf16(g.gebeurtenis);
        const QString tekst = QString::fromUtf16(g.tekst);
        EXPECT_EQ(N::Regel(N::Waarde, gebeurtenis, tekst), QString::fromUtf16(g.regel));
        // Between lines of the note's own, and beside a line of the same label for another event.
        QString notitie = N::VoegToe(u"Eigen tekst"_s, N::Waarde, u"overlijden"_s, u"Elders"_s);
        notitie = N::VoegToe(notitie, N::Waarde, gebeurtenis, tekst) + u"\r\nLaatste eigen regel"_s;
        EXPECT_EQ(notitie, u"Eigen tekst\r\nWaarde in GEDCOM (overlijden): Elders\r\n"_s + QString::fromUtf16(g.regel)
                               + u"\r\nLaatste eigen regel"_s);
        const std::vector<N::Gelabeld> gelezen = N::Lees(notitie, N::Waarde);
        ASSERT_EQ(gelezen.size(), 2u);
        EXPECT_EQ(gelezen[1].gebeurtenis, gebeurtenis);
        EXPECT_EQ(gelezen[1].tekst, tekst);
        QString rest = notitie;
        EXPECT_EQ(N::Neem(rest, N::Waarde, gebeurtenis), tekst);
        EXPECT_EQ(rest, u"Eigen tekst\r\nWaarde in GEDCOM (overlijden): Elders\r\nLaatste eigen regel"_s);
        EXPECT_EQ(N::Neem(rest, N::Waarde, gebeurtenis), std::nullopt);
        EXPECT_EQ(N::Neem(rest, N::Waarde, u"overlijden"), u"Elders"_s);
        EXPECT_EQ(rest, u"Eigen tekst\r\nLaatste eigen regel"_s);
    }
    // A line that only begins with the label's words is the note's own.
    for (const char16_t* eigen : {u"Waarde in GEDCOM is onbekend", u"Waarde in GEDCOM (doop) staat elders",
                                  u"Notities: geen"}) {
        SCOPED_TRACE(QString::fromUtf16(eigen).toStdString());
        EXPECT_TRUE(N::Lees(QString::fromUtf16(eigen), N::Waarde).empty());
        EXPECT_TRUE(N::Lees(QString::fromUtf16(eigen), N::Notitie).empty());
    }
    // The last line taken leaves no line break behind; an empty text adds nothing.
    QString notitie = N::VoegToe(u"Eigen"_s, N::Notitie, u"doop"_s, u"Gedoopt"_s);
    EXPECT_EQ(notitie, u"Eigen\r\nNotitie (doop): Gedoopt"_s);
    EXPECT_EQ(N::VoegToe(notitie, N::Notitie, u"doop"_s, QString()), notitie);
    EXPECT_EQ(N::Neem(notitie, N::Notitie, u"doop"), u"Gedoopt"_s);
    EXPECT_EQ(notitie, u"Eigen"_s);
}

TEST(NsNotitieregel, EveryFormOfALabelledLineATreeHoldsIsReadWithItsEventAndText)
{
    for (const notitieregelgevallen::Geval& g : notitieregelgevallen::Gevallen) {
        SCOPED_TRACE(QString::fromUtf16(g.regel).toStdString());
        const notitieregelgevallen::MetVertaling vertaling(g.vertaald);
        // As the only line, and between lines of the note's own.
        for (const QString& notitie : {QString::fromUtf16(g.regel), u"Eigen\r\n"_s + QString::fromUtf16(g.regel) + u"\r\nNog een"_s}) {
            const std::vector<N::Gelabeld> gelezen = N::Lees(notitie, N::Datum);
            if (!g.tekst) {
                EXPECT_TRUE(gelezen.empty());
                continue;
            }
            ASSERT_EQ(gelezen.size(), 1u);
            EXPECT_EQ(gelezen[0].gebeurtenis, QString::fromUtf16(g.gebeurtenis));
            EXPECT_EQ(gelezen[0].tekst, QString::fromUtf16(g.tekst));
            EXPECT_EQ(N::Vind(notitie, N::Datum, QString::fromUtf16(g.gebeurtenis)), QString::fromUtf16(g.tekst));
            QString rest = notitie;
            N::Neem(rest, N::Datum, QString::fromUtf16(g.gebeurtenis));
            EXPECT_EQ(rest, notitie.startsWith(u"Eigen") ? u"Eigen\r\nNog een"_s : QString());
        }
    }
}

TEST(NsNotitieregel, EachEventWordNamesTheNoteThatHoldsItsLines)
{
    using P = N::Notitieplek;
    const std::pair<const char16_t*, P> gevallen[] = {
        {N::Geboorte, P::Geboorte},     {N::Doop, P::Geboorte},         {N::Geboorteaangifte, P::Geboorte},
        {N::Overlijden, P::Overlijden}, {N::Lijkbezorging, P::Overlijden}, {N::Overlijdensaangifte, P::Overlijden},
        {N::Ondertrouw, P::Relatie},    {N::Huwelijk, P::Relatie},      {N::KerkelijkHuwelijk, P::Relatie},
        {N::Einde, P::Relatie},         {u"zekerheid 2", P::Geen},      {u"", P::Geen},
    };
    for (const auto& [woord, plek] : gevallen)
        EXPECT_EQ(N::NotitieVan(woord), plek) << QString::fromUtf16(woord).toStdString();
}

TEST(NsNotitieregel, AUsersLineThatBeginsLikeALabelledLineIsMarkedSoThatNoReaderTakesItAndComesBackUnmarked)
{
    struct Geval {
        const char16_t* tekst;
        const char16_t* gemarkeerd;   // as MarkeerEigen leaves it
    };
    const Geval gevallen[] = {
        {u"Zekerheid in GEDCOM (geboorte): 3", u"\u2060Zekerheid in GEDCOM (geboorte): 3"},
        {u"Eerst\r\nWaarde in GEDCOM: a\r\n\tverder\r\nType in GEDCOM: b",
         u"Eerst\r\n\u2060Waarde in GEDCOM: a\r\n\tverder\r\n\u2060Type in GEDCOM: b"},
        {u"Bron in GEDCOM: Register\nPlaats: Delft\nBrondatum in GEDCOM (doop): 1900",
         u"\u2060Bron in GEDCOM: Register\n\u2060Plaats: Delft\n\u2060Brondatum in GEDCOM (doop): 1900"},
        // Only the start of a line, and only a labelled line's start.
        {u"Zie Datum in GEDCOM: 1900\r\nDatum in GEDCOM is onbekend", u"Zie Datum in GEDCOM: 1900\r\nDatum in GEDCOM is onbekend"},
        {u"Notitie (overlijden): begraven\r\nNotitie (doop): thuis", u"Notitie (overlijden): begraven\r\n\u2060Notitie (doop): thuis"},
        // A line that begins with marks and then like a labelled line gets one more, the
        // line left as it is included; a mark before any other text is the text's own.
        {u"\u2060Notitie (overlijden): begraven\r\n\u2060\u2060Plaats: Delft",
         u"\u2060\u2060Notitie (overlijden): begraven\r\n\u2060\u2060\u2060Plaats: Delft"},
        {u"\u2060gewoon\r\n\u2060\u2060ook\r\nmidden\u2060Plaats: Delft\r\n\u2060",
         u"\u2060gewoon\r\n\u2060\u2060ook\r\nmidden\u2060Plaats: Delft\r\n\u2060"},
    };
    for (const Geval& g : gevallen) {
        const QString tekst = QString::fromUtf16(g.tekst);
        SCOPED_TRACE(tekst.toStdString());
        const QString gemarkeerd = N::MarkeerEigen(tekst, N::Notitie, N::Overlijden);
        EXPECT_EQ(gemarkeerd, QString::fromUtf16(g.gemarkeerd));
        // No reader of labelled lines passes a mark.
        for (const char16_t* label : {N::Zekerheid, N::Waarde, N::Type, N::Bron, N::Plaats, N::Brondatum, N::Datum, N::Naambron})
            EXPECT_TRUE(N::Lees(gemarkeerd, label).empty());
        EXPECT_EQ(N::Lees(gemarkeerd, N::Notitie).size(), tekst.startsWith(u"Notitie (overlijden)") ? 1u : 0u);
        EXPECT_EQ(N::ZonderMerk(gemarkeerd, false), tekst);
        EXPECT_EQ(N::ZonderMerk(gemarkeerd, true), tekst);
    }
    // A note that without its mark would be read as an event's value keeps it where asked.
    const QString waarde = N::MarkeerEigen(u"Waarde in GEDCOM: hoog"_s);
    EXPECT_EQ(N::Waardevorm(N::ZonderMerk(waarde, false)), N::Waarde);
    EXPECT_EQ(N::ZonderMerk(waarde, true), waarde);
    EXPECT_EQ(N::ZonderMerk(waarde, false), u"Waarde in GEDCOM: hoog"_s);
    const QString tweemaal = N::MarkeerEigen(u"\u2060Type in GEDCOM: Nobility"_s);
    EXPECT_TRUE(N::GemerkteWaardevorm(tweemaal));
    EXPECT_EQ(N::ZonderMerk(tweemaal, true), tweemaal);
    EXPECT_EQ(N::ZonderMerk(tweemaal, false), u"\u2060Type in GEDCOM: Nobility"_s);
    EXPECT_FALSE(N::GemerkteWaardevorm(u"Type in GEDCOM: Nobility"));
    EXPECT_EQ(N::Waardevorm(u"Waarde in GEDCOM (doop): hoog"), nullptr);
    EXPECT_EQ(N::Waardevorm(u"Type in GEDCOM: Nobility"), N::Type);
    EXPECT_EQ(N::Waardevorm(u"Waarde in GEDCOM: a\r\nmeer"), nullptr);
}

TEST(NsNotitieregel, AMediumLinesTextGivesBackItsFileTitleOrderAndPrivateFlagAndLeavesAFilesOwnBracketsAlone)
{
    namespace R = NsNotitieregel;
    struct Geval {
        const char16_t* tekst;
        const char16_t* bestand;
        const char16_t* titel;
        std::optional<int32_t> volgorde;
        bool prive;
    };
    const Geval gevallen[] = {
        // As last version wrote it: the file, then the title.
        {u"kaart.png\r\nAchterkant", u"kaart.png", u"Achterkant", std::nullopt, false},
        {u"a.jpg (volgorde 3, niet openbaar)\r\nZijkant\r\nmet rand", u"a.jpg", u"Zijkant\r\nmet rand", 3, true},
        {u"a.jpg (volgorde 0)", u"a.jpg", u"", 0, false},
        {u"a.jpg (niet openbaar)\r\nT", u"a.jpg", u"T", std::nullopt, true},
        // Brackets of the file name's own.
        {u"scan (2).jpg\r\nT", u"scan (2).jpg", u"T", std::nullopt, false},
        {u"map (volgorde)\r\nT", u"map (volgorde)", u"T", std::nullopt, false},
    };
    for (const Geval& g : gevallen) {
        const QString tekst = QString::fromUtf16(g.tekst);
        SCOPED_TRACE(tekst.toStdString());
        const R::Mediumkoppeling k = R::LeesMedium(tekst);
        EXPECT_EQ(k.bestand, QString::fromUtf16(g.bestand));
        EXPECT_EQ(k.titel, QString::fromUtf16(g.titel));
        EXPECT_EQ(k.volgorde, g.volgorde);
        EXPECT_EQ(k.prive, g.prive);
        // What is read is written as it was.
        EXPECT_EQ(R::MediumTekst(k), tekst);
    }
}
