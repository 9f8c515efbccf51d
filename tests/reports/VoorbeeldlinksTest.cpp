/*
 * Checks how a link in the preview is judged: followed, opened in the browser, turned into an
 * action of the program or refused. Beoordeel gets the resolved address, the page it came from,
 * the folder of the first page and the report output folder, and answers with an action plus a
 * person number, two paths or a reason. Links that carry two paths are made by VoorbeeldPadlink
 * and pass through link(), so the table also covers the way from encoding to reading back. The
 * smaller tests feed the readers of paths and person numbers and the save filter directly.
 */
#include "reports/Voorbeeldlinks.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Voorbeeldlinks::Actie;

namespace {

const QString Uitvoer = u"/home/u/Rapportuitvoer/"_s;
// Lies below Uitvoer, which is what lets this page ask for a compare or an overwrite; the local
// page outside that folder and the remote page are refused the same links.
const QUrl Rapportpagina = QUrl::fromLocalFile(u"/home/u/Rapportuitvoer/17/tmpkestrum.html"_s);
const QUrl Eigenpagina = QUrl::fromLocalFile(u"/home/u/Documenten/boom.html"_s);
const QUrl Externepagina(u"https://voorbeeld.nl/pagina.html"_s);

// A link as the browser hands it over: an href resolved against the page.
QUrl link(const QUrl& pagina, const QString& href)
{
    // An href such as [JUMP]42 has no scheme, so it is resolved to an address inside the page's
    // own folder, local or remote. The marker therefore has to be recognised within a longer
    // address. Tolerant mode accepts characters that strict parsing would reject.
    return pagina.resolved(QUrl(href, QUrl::TolerantMode));
}

TEST(Voorbeeldlinks, BeoordeelDecidesEveryLinkByItsKindAndThePageItComesFrom)
{
    // The blank and the bare percent sign put the encoding to the test: a percent sign left as it
    // is could be read as the start of an escape.
    const QString binnen1 = Uitvoer + u"17/a b%.txt"_s;
    const QString binnen2 = Uitvoer + u"17/goedgekeurd/a.txt"_s;
    const QString vergelijk = Voorbeeldlinks::VoorbeeldPadlink(u"[BCompare]"_s, binnen1, binnen2);
    const QString overschrijf = Voorbeeldlinks::VoorbeeldPadlink(u"[Overwrite]"_s, binnen1, binnen2);
    const QString buiten = Voorbeeldlinks::VoorbeeldPadlink(u"[Overwrite]"_s, binnen1, u"/home/u/.bashrc"_s);
    // Starts with the output folder as text, but 17/../.. climbs to /home/u, so the path really
    // means /home/u/.bashrc. A mere comparison of the beginning would let it through.
    const QString omhoog =
        Voorbeeldlinks::VoorbeeldPadlink(u"[BCompare]"_s, binnen1, Uitvoer + u"17/../../.bashrc"_s);

    // A row without a number expects person 0. The marker is case-sensitive, so [jump]42 is just a
    // relative link within the report's folder. For the online service the host counts: its name
    // in a query, or in front of another domain, sends the link to the browser instead. QUrl
    // lowercases the scheme, so HTTP in capitals is judged as http.
    const struct {
        const char* naam;
        QUrl pagina;
        QString href;
        Actie actie;
        int32_t persoon = 0;
    } gevallen[] = {
        {"jump", Rapportpagina, u"[JUMP]42"_s, Actie::NaarPersoon, 42},
        {"jump from a remote page", Externepagina, u"[JUMP]42"_s, Actie::NaarPersoon, 42},
        {"jump without a number", Rapportpagina, u"[JUMP]x"_s, Actie::NaarPersoon, 0},
        {"jump wins over overwrite", Rapportpagina, u"[JUMP]7"_s + overschrijf, Actie::NaarPersoon, 7},
        {"lower-case jump is a plain link", Rapportpagina, u"[jump]42"_s, Actie::Volgen},
        {"compare inside", Rapportpagina, vergelijk, Actie::Vergelijken},
        {"overwrite inside", Rapportpagina, overschrijf, Actie::Overschrijven},
        {"overwrite outside", Rapportpagina, buiten, Actie::Weigeren},
        {"compare with ..", Rapportpagina, omhoog, Actie::Weigeren},
        {"compare from a user's page", Eigenpagina, vergelijk, Actie::Weigeren},
        {"overwrite from a remote page", Externepagina, overschrijf, Actie::Weigeren},
        {"online service", Rapportpagina, u"https://www.myheritage.com/match?id=1"_s, Actie::Volgen},
        {"service word in another host's query", Rapportpagina, u"http://kwaad.nl/?myheritage"_s,
         Actie::OpenInBrowser},
        {"service word in a host's name", Rapportpagina, u"https://myheritage.com.kwaad.nl/"_s,
         Actie::OpenInBrowser},
        {"http", Rapportpagina, u"HTTP://www.kestrum.nl/"_s, Actie::OpenInBrowser},
        {"https from a user's page", Eigenpagina, u"https://www.kestrum.nl/"_s, Actie::OpenInBrowser},
        {"javascript", Rapportpagina, u"javascript:alert(1)"_s, Actie::Weigeren},
        {"mailto", Rapportpagina, u"mailto:a@b.nl"_s, Actie::Weigeren},
        {"sub-page of the report", Rapportpagina, u"deel2.html"_s, Actie::Volgen},
        {"page in the first page's folder", Eigenpagina, u"sub/andere.html"_s, Actie::Volgen},
        {"file outside", Rapportpagina, u"file:///etc/passwd"_s, Actie::Weigeren},
        {"file outside by ..", Eigenpagina, u"../../../etc/passwd"_s, Actie::Weigeren},
    };
    for (const auto& geval : gevallen) {
        const QUrl url = link(geval.pagina, geval.href);
        const auto besluit =
            Voorbeeldlinks::Beoordeel(url, geval.pagina, u"/home/u/Documenten"_s, Uitvoer);
        EXPECT_EQ(besluit.actie, geval.actie) << geval.naam << ": " << url.toString().toStdString();
        EXPECT_EQ(besluit.persoon, geval.persoon) << geval.naam;
        // The paths carry meaning for these two actions only. They must come back character for
        // character as they went into VoorbeeldPadlink.
        if (besluit.actie == Actie::Vergelijken || besluit.actie == Actie::Overschrijven) {
            EXPECT_EQ(besluit.pad1, binnen1) << geval.naam;
            EXPECT_EQ(besluit.pad2, binnen2) << geval.naam;
        }
        // A refusal must say why; the wording is left open.
        if (besluit.actie == Actie::Weigeren) {
            EXPECT_FALSE(besluit.reden.isEmpty()) << geval.naam;
        }
    }
}

TEST(Voorbeeldlinks, ARemotePageNeverLoadsIntoAFrame)
{
    // The last argument, false, makes this a load into a frame. The same host is followed in the
    // table above, where the argument is left at its default.
    const auto besluit = Voorbeeldlinks::Beoordeel(QUrl(u"https://www.myheritage.com/x"_s), Rapportpagina,
                                                   QString(), Uitvoer, false);
    EXPECT_EQ(besluit.actie, Actie::Weigeren);
}

TEST(Voorbeeldlinks, LeesTweePadenStillReadsTheDriveLetterForm)
{
    const struct {
        const char16_t* argument;
        const char16_t* pad1;
        const char16_t* pad2;
    } gevallen[] = {
        {u"C:\\a.txt C:\\b.txt", u"C:\\a.txt", u"C:\\b.txt"},
        {u"C:/a b.txt%20D:/c.txt  ", u"C:/a b.txt", u"D:/c.txt  "},   // the last path keeps its blanks
    };
    // The cut falls before the second drive letter. In the second row the blank between a and
    // b.txt has no drive letter after it, so it stays part of the first path, while the %20 before
    // D: separates the two.
    for (const auto& geval : gevallen) {
        QString pad1;
        QString pad2;
        EXPECT_TRUE(Voorbeeldlinks::LeesTweePaden(QString::fromUtf16(geval.argument), pad1, pad2));
        EXPECT_EQ(pad1, QString::fromUtf16(geval.pad1));
        EXPECT_EQ(pad2, QString::fromUtf16(geval.pad2));
    }
    QString pad1;
    QString pad2;
    // There is no second path to split off, so the reader reports failure.
    EXPECT_FALSE(Voorbeeldlinks::LeesTweePaden(u"%252Falleen"_s, pad1, pad2));
}

TEST(Voorbeeldlinks, LeesPersoonnummerReadsASignedDecimalAfterBlanks)
{
    // Reading stops at the first character that is no digit, so blanks, a plus sign and 7x give 7.
    // Without a digit the answer is 0, and 99999999999, which does not fit in int32_t, also gives
    // 0 rather than a truncated number.
    const struct {
        const char16_t* tekst;
        int32_t nummer;
    } gevallen[] = {{u"42", 42}, {u" \t\n+7x", 7}, {u"-3", -3}, {u"x1", 0}, {u"", 0}, {u"99999999999", 0}};
    for (const auto& geval : gevallen)
        EXPECT_EQ(Voorbeeldlinks::LeesPersoonnummer(QString::fromUtf16(geval.tekst)), geval.nummer);
}

TEST(Voorbeeldlinks, BewaarfilterDescribesTheShownFilesExtension)
{
    // The filter is a row of description and pattern pairs divided by bars. The pattern is in
    // lower case whatever the extension was. Without an extension only the pair for all files
    // remains, and SHTM gets the shared HTML entry with no such pair.
    EXPECT_EQ(Voorbeeldlinks::Bewaarfilter(u"PDF"_s), u"PDF (*.pdf )|*.pdf|Alle bestanden (*.*)|*.*"_s);
    EXPECT_EQ(Voorbeeldlinks::Bewaarfilter(QString()), u"Alle bestanden (*.*)|*.*"_s);
    EXPECT_EQ(Voorbeeldlinks::Bewaarfilter(u"SHTM"_s), u"HTML (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml"_s);
}

} // namespace
