/*
 * Checks which addresses the search and open functions pass on, and what RunProgram and
 * OpenIfShiftHeld return. The fixture replaces the opener and the source of the shift key with
 * lambdas that work on its own members, so a test steers the outcome through m_accepteert and
 * m_shift and reads the result from m_geopend. Recorded addresses pile up, so a test clears the
 * list before it checks a next single address.
 */
#include "util/BestandenOpenen.h"

#include "platform/Dienstvervanging.h"

#include "platform/NsShell.h"

#include <QDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Records what would be opened instead of opening it.
class BestandenOpenenTest : public ::testing::Test {
protected:
    // Gives the address in encoded form, so %20 stays visible. With any other count than one it
    // returns a text such as "<2 adressen>", which equals no expected address and shows in the
    // failure what happened.
    QString geopend() const
    {
        return m_geopend.size() == 1 ? m_geopend.first().toString(QUrl::FullyEncoded) : QString("<%1 adressen>").arg(m_geopend.size());
    }

    QList<QUrl> m_geopend;
    bool m_accepteert = true;
    bool m_shift = false;
    // Declared after the members its lambda uses: members are destroyed in reverse order, so the
    // replacement is gone before the list it writes to.
    const Dienstvervanging<NsShell::Opener> m_opener{&ClsDiensten::opener, [this](const QUrl& adres) {
                                                         m_geopend.append(adres);
                                                         return m_accepteert;
                                                     }};
    const Dienstvervanging<NsShell::Shiftbron> m_shiftbron{&ClsDiensten::shiftbron, [this] { return m_shift; }};
};

TEST_F(BestandenOpenenTest, FamilienaamMetVoorvoegsel)
{
    // The prefix is put in lower case in both values, while the surname keeps its capital in
    // gba_naam only.
    SearchFamilyName("Berg", "Van den");
    EXPECT_EQ(geopend(), QString::fromUtf16(FamilienamenbankAdres)
                             + "/nfb/detail_naam.php?gba_lcnaam=van%20den%20berg&gba_naam=van%20den%20Berg&operator=eq");
}

TEST_F(BestandenOpenenTest, ArchiefzoektochtZonderVoorvoegselBegintNietMetSpatie)
{
    // Joining an empty prefix with a space would give "%20Jansen".
    SearchNameOnArchiveSite("Jansen", "");
    EXPECT_EQ(geopend(), QString::fromUtf16(ArchiefsiteAdres) + "/#q=Jansen");
    m_geopend.clear();
    SearchNameOnArchiveSite("Vries", "de");
    EXPECT_EQ(geopend(), QString::fromUtf16(ArchiefsiteAdres) + "/#q=de%20Vries");
}

TEST_F(BestandenOpenenTest, NaamverspreidingVerbindtMetStreepjes)
{
    SearchNameDistribution("Anna Maria");
    EXPECT_EQ(geopend(), QString::fromUtf16(VoornamenbankAdres) + "/nvb/verspreiding/naam/Anna-Maria");
    m_geopend.clear();
    // The Text variants take UTF-16; ë is C3 AB in UTF-8 and so becomes %C3%AB.
    SearchNameDistributionText(u"Zoë");
    EXPECT_TRUE(geopend().endsWith("/naam/Zo%C3%AB"));
}

TEST_F(BestandenOpenenTest, Kaartzoektocht)
{
    SearchPlaceOnMap("Den Haag");
    EXPECT_EQ(geopend(), QString::fromUtf16(KaartdienstAdres) + "/maps/search/?api=1&query=Den%20Haag");
    m_geopend.clear();
    SearchPlaceOnMapText(u"Zürich");
    EXPECT_TRUE(geopend().endsWith("?api=1&query=Z%C3%BCrich"));
}

TEST_F(BestandenOpenenTest, LegeNaamOpentNiets)
{
    // The surname decides: a prefix alone opens nothing. For the Text variants a null pointer
    // counts as empty.
    SearchPlaceOnMap("");
    SearchNameOnArchiveSite("", "van");
    SearchFamilyName("", "van");
    SearchNameDistribution("");
    SearchPlaceOnMapText(nullptr);
    SearchFamilyNameText(nullptr, nullptr);
    SearchNameDistributionText(u"");
    EXPECT_TRUE(m_geopend.isEmpty());
}

// A name from the tree cannot add or cut off query parameters.
TEST_F(BestandenOpenenTest, TekensInEenNaamBlijvenBinnenHunWaarde)
{
    // Unencoded, & would start a new parameter, # would start the fragment and % would start an
    // escape.
    const QString naam = "Smit & Zn#1+2=3%?/";
    SearchFamilyName(naam, "");
    ASSERT_EQ(m_geopend.size(), 1);
    const QUrlQuery vraag(m_geopend.first());
    // Exactly gba_lcnaam, gba_naam and operator; a loose & in the name would change this number.
    EXPECT_EQ(vraag.queryItems().size(), 3);
    EXPECT_EQ(vraag.queryItemValue("gba_naam", QUrl::FullyDecoded), naam);
    EXPECT_EQ(vraag.queryItemValue("gba_lcnaam", QUrl::FullyDecoded), naam.toLower());
    EXPECT_EQ(vraag.queryItemValue("operator"), "eq");
    EXPECT_TRUE(m_geopend.first().fragment().isEmpty());

    m_geopend.clear();
    SearchPlaceOnMap("Haag & Rijswijk=1#2");
    ASSERT_EQ(m_geopend.size(), 1);
    const QUrlQuery kaart(m_geopend.first());
    EXPECT_EQ(kaart.queryItems().size(), 2);
    EXPECT_EQ(kaart.queryItemValue("query", QUrl::FullyDecoded), "Haag & Rijswijk=1#2");

    m_geopend.clear();
    SearchNameOnArchiveSite("A#B&C", "");
    // The name sits in the fragment here, where # and & must be encoded as well.
    EXPECT_EQ(geopend(), QString::fromUtf16(ArchiefsiteAdres) + "/#q=A%23B%26C");

    m_geopend.clear();
    // The slashes become %2F, so ".." stays part of the name and does not climb a level in the
    // path.
    SearchNameDistribution("a/../b?c");
    ASSERT_EQ(m_geopend.size(), 1);
    EXPECT_EQ(m_geopend.first().path(QUrl::FullyDecoded), "/nvb/verspreiding/naam/a/../b?c");
    EXPECT_TRUE(m_geopend.first().toString(QUrl::FullyEncoded).endsWith("/naam/a%2F..%2Fb%3Fc"));
}

TEST_F(BestandenOpenenTest, RunProgramMaaktVanEenPadEenBestandsadres)
{
    // Three forms: an absolute path with a space, an address that keeps its scheme, and a bare
    // name that is resolved against the current directory.
    EXPECT_TRUE(RunProgram("/home/jan/Rapport 1.html"));
    EXPECT_TRUE(RunProgram("https://example.org/a?b=c"));
    EXPECT_TRUE(RunProgram("rapport.html"));
    ASSERT_EQ(m_geopend.size(), 3);
    EXPECT_EQ(m_geopend[0], QUrl::fromLocalFile("/home/jan/Rapport 1.html"));
    EXPECT_EQ(m_geopend[1].toString(), "https://example.org/a?b=c");
    EXPECT_EQ(m_geopend[2], QUrl::fromLocalFile(QDir::current().filePath("rapport.html")));

    EXPECT_FALSE(RunProgram(""));
    EXPECT_EQ(m_geopend.size(), 3);
    // The answer of the opener is what RunProgram returns.
    m_accepteert = false;
    EXPECT_FALSE(RunProgram("/bestaat/niet"));
}

TEST_F(BestandenOpenenTest, OpenIfShiftHeld)
{
    // Shift and a path are both needed; each of these two calls lacks one of them.
    EXPECT_FALSE(OpenIfShiftHeld("/home/jan"));
    m_shift = true;
    EXPECT_FALSE(OpenIfShiftHeld(""));
    EXPECT_TRUE(m_geopend.isEmpty());
    EXPECT_TRUE(OpenIfShiftHeld("/home/jan"));
    EXPECT_EQ(m_geopend, QList<QUrl>({QUrl::fromLocalFile("/home/jan")}));
}

// Uses no fixture, so the real source of the shift key is asked. It must answer false when there
// is no GUI application.
TEST(BestandenOpenenZonderVenster, ShiftIsNietIngedruktZonderGuiToepassing)
{
    EXPECT_FALSE(NsShell::isShiftIngedrukt());
    EXPECT_FALSE(OpenIfShiftHeld("/home/jan"));
}

} // namespace
