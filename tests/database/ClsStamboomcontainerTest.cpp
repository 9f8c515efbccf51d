/*
 * Packs a working folder of component files into one container file and unpacks it again, checking
 * the bytes, the messages, the log lines and the progress steps. The base fixture owns a temporary
 * folder with the working folder, the tree file and its "_tmp" neighbour, and sets the global
 * program version for the length of a test. The derived fixture feeds hand-built containers to the
 * unpacking and looks at what lands inside and outside the target folder. Packing reports failure
 * as false, while unpacking can say false or raise ClsContainerFout, so the tests handle both
 * outcomes.
 */
#include "database/ClsStamboomcontainer.h"

#include "platform/Dienstvervanging.h"
#include "database/ClsContainerFout.h"
#include "database/ContainerTesthulp.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "util/BestandstestHulp.h"
#include "util/Nskestrum.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using namespace Containertest;

namespace {

const QString Naam = u"Jansen"_s;

// Gives the same contents under other file names, as expected after a container is renamed:
// "Jansen_aa.ksf" becomes "Pietersen_aa.ksf" with its bytes unchanged. Every occurrence of van in
// a key is replaced, and two keys that became equal would leave one entry.
QMap<QString, QByteArray> hernoemd(const QMap<QString, QByteArray>& inhoud, const QString& van, const QString& naar)
{
    QMap<QString, QByteArray> uit;
    for (auto i = inhoud.begin(); i != inhoud.end(); ++i)
        uit.insert(QString(i.key()).replace(van, naar), i.value());
    return uit;
}

// Reads four bytes, lowest first, so 01 02 00 00 gives 513. There is no bounds check: the caller
// must know that i + 4 lies within the array.
uint32_t woordOp(const QByteArray& bytes, qsizetype i)
{
    return qFromLittleEndian<uint32_t>(bytes.constData() + i);
}

class StamboomcontainerTest : public ::testing::Test {
protected:
    // The version number is global to the program and ends up in the packed record, so it is fixed
    // here for a predictable word in the container and put back in TearDown for the tests that
    // follow.
    void SetUp() override
    {
        m_vorigeVersie = Nskestrum::VersionNumber;
        Nskestrum::VersionNumber = 11000000;
    }
    void TearDown() override { Nskestrum::VersionNumber = m_vorigeVersie; }

    // Uses a new container object for each save. With true the third argument is the source folder
    // and the last the file to write; with false they turn round, the container file coming first
    // and the target folder, with its closing slash, last.
    bool pak() { return ClsStamboomcontainer(&db, true, werk, Naam, boom).Pack(); }

    // Unpacks with the real file services into a folder of its own; nullopt when the
    // unpacking fails or raises.
    std::optional<QMap<QString, QByteArray>> uitgepakt(const QString& container, const QString& naam = Naam)
    {
        // The folder disappears when this function returns, so leesMap has to bring the contents
        // into memory before that.
        QTemporaryDir map;
        NepStamboomgegevens doel(map.path(), naam);
        try {
            if (!ClsStamboomcontainer(&doel, false, container, naam, map.path() + u'/').Unpack())
                return std::nullopt;
        } catch (const ClsContainerFout&) {
            return std::nullopt;
        }
        return leesMap(map.path());
    }

    // The order of these members matters: they are initialised from top to bottom, and the paths
    // are built from tmp, the temporary name from boom, and db from the paths. Moving tmp down
    // would have the others use it before it exists.
    QTemporaryDir tmp;
    const QString werk = tmp.filePath(u"_0xB7E4C350_Jansen"_s);
    const QString boom = tmp.filePath(u"Jansen.kstf"_s);
    const QString tijdelijk = boom + u"_tmp"_s;
    NepStamboomgegevens db{werk, Naam, boom};
    ScriptGebruikersdiensten gebruiker;

private:
    int32_t m_vorigeVersie = 0;
};

TEST_F(StamboomcontainerTest, PakkenEnUitpakkenGevenDezelfdeBytesInDeVastgelegdeIndeling)
{
    TijdelijkLog log;
    const QMap<QString, QByteArray> inhoud = vulWerkmap(werk, Naam, 0, true);
    // This stamp differs from the 0xB7E4F100 expected in the container, so a pack that merely
    // copied the record would be noticed. The other three values have to come through unchanged.
    db.record.versiestempel = 0xB7E4C900u;
    db.record.gereserveerd = 0x12345678u;
    db.record.stamboomId = NieuweStamboomId();
    db.record.vlaggen = 0x80000002u;
    db.personen = 1234;
    ASSERT_TRUE(pak());

    // The leading record: the stamp, person count and version set, the rest carried.
    const QByteArray bytes = leesBestand(boom);
    // An assertion that stops the test, because the reads below go up to byte 35 and woordOp does
    // not check its range.
    ASSERT_GE(bytes.size(), 36);
    EXPECT_EQ(woordOp(bytes, 0), 0xB7E4F100u);
    EXPECT_EQ(woordOp(bytes, 4), 0x12345678u);
    EXPECT_EQ(bytes.mid(8, 16), QByteArray(reinterpret_cast<const char*>(db.record.stamboomId.data()), 16));
    EXPECT_EQ(woordOp(bytes, 24), 0x80000002u);
    EXPECT_EQ(woordOp(bytes, 28), 11000000u);
    EXPECT_EQ(woordOp(bytes, 32), 1234u);

    // Then exactly the 45 entries in their fixed order, and nothing after the last.
    qsizetype p = 36;
    // An entry is a name length in UTF-16 units, the name, a content length in bytes and the
    // content. p moves over each part in turn, so one wrong length makes all later entries fail
    // too.
    for (const QString& bestand : componentnamen(Naam)) {
        SCOPED_TRACE(bestand.toStdString());
        // The container stores "file" where the tree's name stands, so "Jansen_aa.ksf" is kept as
        // "file_aa.ksf". That is what lets a renamed container unpack under its new name further
        // down.
        const QString opgeslagen = QString(bestand).replace(Naam, u"file"_s);
        ASSERT_LE(p + 4, bytes.size());
        const uint32_t n = woordOp(bytes, p);
        // Stopping here on a difference also protects the loop below, which trusts n for its
        // number of reads.
        ASSERT_EQ(n, uint32_t(opgeslagen.size()));
        p += 4;
        QString gelezen;
        for (uint32_t i = 0; i < n; ++i, p += 2)
            gelezen += QChar(qFromLittleEndian<char16_t>(bytes.constData() + p));
        EXPECT_EQ(gelezen, opgeslagen);
        const uint32_t lengte = woordOp(bytes, p);
        p += 4;
        ASSERT_EQ(lengte, uint32_t(inhoud[bestand].size()));
        EXPECT_EQ(bytes.mid(p, lengte), inhoud[bestand]);
        p += lengte;
    }
    EXPECT_EQ(p, bytes.size());

    // Packing leaves the working folder read-only and without archive marks.
    for (const QString& bestand : componentnamen(Naam)) {
        const std::optional<uint32_t> a = Bestandsdiensten().attributen(werk + u'/' + bestand);
        ASSERT_TRUE(a);
        // One comparison tests two bits: after masking, the read-only bit must be set and the
        // archive bit clear. Other attributes are ignored.
        EXPECT_EQ(*a & (Bestandsattribuut::AlleenLezen | Bestandsattribuut::Archief), Bestandsattribuut::AlleenLezen);
    }
    EXPECT_FALSE(QFileInfo::exists(tijdelijk));
    EXPECT_TRUE(log.regels().contains(u"|Stamboombestand bewaard."_s));
    // One step after the record and one per file; the bar stays full from the 41st.
    const QStringList stappen = gebruiker.voortgang().filter(QRegularExpression(u"^stap "_s));
    ASSERT_EQ(stappen.size(), 46);
    EXPECT_EQ(stappen.first(), u"stap 1 "_s);
    // Of the 46 steps the first 40 are skipped, which leaves numbers 41 to 46. All six must report
    // 41, the maximum with which the progress is started.
    EXPECT_EQ(stappen.mid(40), QStringList(6, u"stap 41 "_s));

    // A container renamed by the user unpacks under its new name, byte for byte, read-only.
    const QString hernoemdeBoom = tmp.filePath(u"Pietersen.kstf"_s);
    ASSERT_TRUE(QFile::copy(boom, hernoemdeBoom));
    QTemporaryDir uit;
    NepStamboomgegevens doel(uit.path(), u"Pietersen"_s);
    ASSERT_TRUE(ClsStamboomcontainer(&doel, false, hernoemdeBoom, u"Pietersen"_s, uit.path() + u'/').Unpack());
    EXPECT_EQ(leesMap(uit.path()), hernoemd(inhoud, Naam, u"Pietersen"_s));
    EXPECT_EQ(doel.record.naarBytes(), db.record.naarBytes());
    EXPECT_EQ(doel.gewist, 1);
    for (const QString& bestand : componentnamen(u"Pietersen"_s)) {
        const std::optional<uint32_t> a = Bestandsdiensten().attributen(uit.filePath(bestand));
        ASSERT_TRUE(a);
        EXPECT_EQ(*a & (Bestandsattribuut::AlleenLezen | Bestandsattribuut::Archief), Bestandsattribuut::AlleenLezen);
    }
}

// Every call of these operations during a pack is made to fail in turn. Afterwards the
// tree file on disk is the complete old container when the pack says false and the
// complete new one when it says true; only a failed rename leaves the temporary file,
// which then holds the whole new container.
TEST_F(StamboomcontainerTest, EenFoutBijElkeStapLaatDeOudeOfDeNieuweStamboomHeel)
{
    using Stap = FoutBestandsdiensten::Stap;
    const QMap<QString, QByteArray> oud = vulWerkmap(werk, Naam, 0);
    ASSERT_TRUE(pak());
    const QByteArray oudeContainer = leesBestand(boom);
    ASSERT_EQ(uitgepakt(boom), oud);
    // The same pack gives the same bytes, so the outcome of each run is told by them.
    const QMap<QString, QByteArray> nieuw = vulWerkmap(werk, Naam, 1);
    const QString proef = tmp.filePath(u"proef.kstf"_s);
    ASSERT_TRUE(ClsStamboomcontainer(&db, true, werk, Naam, proef).Pack());
    const QByteArray nieuweContainer = leesBestand(proef);
    ASSERT_EQ(uitgepakt(proef), nieuw);

    const std::pair<Stap, const char*> stappen[] = {
        {Stap::Open, "open"}, {Stap::Schrijf, "schrijf"}, {Stap::Lees, "lees"}, {Stap::Grootte, "grootte"},
        {Stap::Flush, "flush"}, {Stap::Sluit, "sluit"}, {Stap::HernoemOver, "hernoemOver"},
        {Stap::Hernoem, "hernoem"}, {Stap::KopieerBestand, "kopieerBestand"}, {Stap::FlushMap, "flushMap"},
        {Stap::VerwijderBestand, "verwijderBestand"},
    };
    for (const auto& [stap, stapnaam] : stappen) {
        // The loop has no upper limit because the number of calls is not known beforehand. If a
        // pack makes three calls of an operation, runs 1 to 3 each fail one and run 4 fails none;
        // that last run is still checked as an ordinary save and then ends the loop.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(stapnaam) + " " + std::to_string(n));
            // The run before may have replaced the tree file or left a temporary file, so both are
            // put back to the starting position. Without this a later run could pass on the result
            // of an earlier one.
            schrijfBytes(boom, oudeContainer);
            QFile::remove(tijdelijk);
            const qsizetype meldingenVoor = gebruiker.meldingen().size();
            bool resultaat = false;
            bool getroffen = false;
            {
                // The failing services apply only within this block, so the checks after it run
                // without them. The call count is read inside, since fouten ends with the block.
                // The order of declaration matters too: actief refers to fouten and must be
                // destroyed first.
                FoutBestandsdiensten fouten;
                TijdelijkeBestandsdiensten actief(fouten);
                fouten.faalBij(stap, n);
                resultaat = pak();
                // The n-th call took place, and so failed, when at least n calls were counted. A
                // hit need not make the save fail; if pak still says true, the complete new
                // container is required.
                getroffen = fouten.aantalAanroepen(stap) >= n;
            }
            // A failed folder flush after the rename is a failed save whose new tree file
            // is in place, and whose message says so.
            const bool opPlaats = !resultaat && gebruiker.meldingen().size() > meldingenVoor
                && gebruiker.meldingen().back().tekst.contains(u"staat al op zijn plaats"_s);
            EXPECT_EQ(opPlaats, stap == Stap::FlushMap && getroffen);
            EXPECT_TRUE(leesBestand(boom) == (resultaat || opPlaats ? nieuweContainer : oudeContainer));
            if (resultaat || opPlaats) {
                EXPECT_FALSE(QFileInfo::exists(tijdelijk));
            } else {
                // A failed save shows exactly one message: none would hide the failure from the
                // user, and two would report it twice.
                EXPECT_EQ(gebruiker.meldingen().size(), meldingenVoor + 1);
                if (stap == Stap::HernoemOver)
                    EXPECT_TRUE(leesBestand(tijdelijk) == nieuweContainer);
                else
                    EXPECT_FALSE(QFileInfo::exists(tijdelijk));
            }
            if (!getroffen)
                break;
        }
    }
}

TEST_F(StamboomcontainerTest, EenMislukteSaveToontZijnMeldingEnLaatDeStamboomOngemoeid)
{
    // A way to make a save fail together with the exact texts expected. The function bereid runs
    // after the working folder is refilled and just before the pack, so it can spoil either the
    // files or the data object.
    struct Geval {
        const char* naam;
        std::function<void(NepStamboomgegevens&, const QString& werk)> bereid;
        QString melding;
        QString logregel;   // empty: none expected
    };
    const QString kop = u"Stamboombestand bewaren: [FOUT] "_s;
    const Geval gevallen[] = {
        {"eigenschappen ontbreken", [](NepStamboomgegevens&, const QString& w) { QFile::remove(w + u"/Jansen.ini"_s); },
         kop + u"Kan bestand niet openen "_s + werk + u"/Jansen.ini"_s, {}},
        {"tabel meldt een andere grootte",
         [](NepStamboomgegevens& d, const QString&) { d.grootteAfwijking[u"_sp"_s] = d.tabelgrootte(u"_sp"_s) + 1; },
         kop + u"Kan inhoud bestand niet naar tijdelijk bestand schrijven file_sp.ksf"_s,
         u"FOUT|Jansen_sp.ksf: schrijffout 4"_s},
        {"totale grootte klopt niet", [](NepStamboomgegevens& d, const QString&) { d.totaalExtra = 1; },
         kop + u"Niet alle data is weggeschreven."_s, {}},
    };
    vulWerkmap(werk, Naam, 0);
    ASSERT_TRUE(pak());
    const QByteArray oudeContainer = leesBestand(boom);
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Each case starts from a full folder and a new data object, because the first case
        // deletes Jansen.ini and the others change the sizes reported by d. Nothing carries over
        // to the next case or to db.
        vulWerkmap(werk, Naam, 1);
        NepStamboomgegevens d(werk, Naam, boom);
        g.bereid(d, werk);
        TijdelijkLog log;
        const qsizetype voor = gebruiker.meldingen().size();
        EXPECT_FALSE(ClsStamboomcontainer(&d, true, werk, Naam, boom).Pack());
        ASSERT_EQ(gebruiker.meldingen().size(), voor + 1);
        EXPECT_EQ(gebruiker.meldingen().last().soort, Meldingsoort::Fout);
        EXPECT_EQ(gebruiker.meldingen().last().tekst, g.melding);
        EXPECT_TRUE(log.regels().contains(u"FOUT|"_s + g.melding));
        if (!g.logregel.isEmpty()) {
            EXPECT_TRUE(log.regels().contains(g.logregel));
        }
        EXPECT_EQ(leesBestand(boom), oudeContainer);
        EXPECT_FALSE(QFileInfo::exists(tijdelijk));
    }

    // The rename's message names the temporary file, which is kept.
    FoutBestandsdiensten fouten;
    // From here to the end of the test the rename fails. The cases above changed only their own d,
    // so pak, which uses db, gets as far as the rename.
    TijdelijkeBestandsdiensten actief(fouten);
    fouten.faalBij(FoutBestandsdiensten::Stap::HernoemOver, 1);
    EXPECT_FALSE(pak());
    EXPECT_EQ(gebruiker.meldingen().last().tekst, kop + u"Kan tijdelijk bestand niet hernoemen "_s + tijdelijk);
    EXPECT_TRUE(QFileInfo::exists(tijdelijk));
    EXPECT_EQ(leesBestand(boom), oudeContainer);
}

TEST_F(StamboomcontainerTest, EenEersteSaveEnEenAchtergeblevenTijdelijkBestand)
{
    const QMap<QString, QByteArray> inhoud = vulWerkmap(werk, Naam, 0);

    // No tree file yet, and a read-only leftover of an earlier run in the way.
    schrijfBytes(tijdelijk, "oud");
    ASSERT_TRUE(ZetBestandAttribuut(tijdelijk, Bestandsattribuut::AlleenLezen));
    ASSERT_TRUE(pak());
    EXPECT_EQ(uitgepakt(boom), inhoud);
    EXPECT_FALSE(QFileInfo::exists(tijdelijk));

    // A link in the temporary file's place is removed, not written through.
    const QString doelwit = tmp.filePath(u"doelwit"_s);
    schrijfBytes(doelwit, "geheim");
    ASSERT_TRUE(QFile::link(doelwit, tijdelijk));
    ASSERT_TRUE(pak());
    EXPECT_EQ(leesBestand(doelwit), QByteArray("geheim"));
    EXPECT_EQ(uitgepakt(boom), inhoud);
    // Checks the link itself rather than its target. QFileInfo::exists follows a link, so it would
    // say nothing about a link whose target is gone.
    EXPECT_FALSE(QFileInfo(tijdelijk).isSymLink());
}

class StamboomcontainerUitpakTest : public StamboomcontainerTest {
protected:
    // Unpacks bytes written as tmp/boom.kstf into tmp/uit/werk.
    bool pakUit(const QByteArray& bytes)
    {
        schrijfBytes(container, bytes);
        QDir().mkpath(doelmap);
        return ClsStamboomcontainer(&doel, false, container, Naam, doelmap + u'/').Unpack();
    }
    // Everything outside the working folder, to show that nothing was written there.
    QMap<QString, QByteArray> buiten()
    {
        QMap<QString, QByteArray> alles = leesMap(tmp.path());
        alles.remove(u"boom.kstf"_s);
        for (const QString& sleutel : alles.keys())
            if (sleutel.startsWith(u"uit/werk/"_s))
                alles.remove(sleutel);
        return alles;
    }
    void leegDoelmap() { QDir(doelmap).removeRecursively(); }

    const QString container = tmp.filePath(u"boom.kstf"_s);
    const QString doelmap = tmp.filePath(u"uit/werk"_s);
    NepStamboomgegevens doel{doelmap, Naam};
};

TEST_F(StamboomcontainerUitpakTest, DeVersiestempelKiestDeKop)
{
    // Exactly a current record: complete, no files, one progress step.
    Containerbouwer leeg;
    qToLittleEndian<uint32_t>(7u, leeg.bytes().data() + 4);
    // Every flag bit except the lowest two, which shows that a current record carries the whole
    // word. The older header below hands over just those two.
    qToLittleEndian<uint32_t>(0xFFFFFFFCu, leeg.bytes().data() + 24);
    EXPECT_TRUE(pakUit(leeg.bytes()));
    EXPECT_TRUE(leesMap(doelmap).isEmpty());
    EXPECT_EQ(doel.record.gereserveerd, 7u);
    EXPECT_EQ(doel.record.vlaggen, 0xFFFFFFFCu);
    EXPECT_EQ(doel.gewist, 1);
    EXPECT_EQ(gebruiker.voortgang(), QStringList{u"stap 1 "_s});

    // The previous format: 1956 bytes, of which six fields are taken; only bits 0 and 1 of
    // its flag word, the record's other bits staying. Its birth table is a component too.
    Containerbouwer vorig(0xB7E4F0FFu, 1956);
    QByteArray& kop = vorig.bytes();
    qToLittleEndian<uint32_t>(0x01020304u, kop.data() + 4);
    for (int i = 0; i < 16; ++i)
        kop[24 + i] = char(0xA0 + i);
    qToLittleEndian<uint32_t>(0xFFFFFFFFu, kop.data() + 908);
    qToLittleEndian<uint32_t>(3020105u, kop.data() + 916);
    qToLittleEndian<uint32_t>(77u, kop.data() + 1180);
    vorig.entry(u"file_sr.ksf"_s, "geboorte");
    doel.record = Stamboomrecord();
    doel.record.vlaggen = 0x100u;
    EXPECT_TRUE(pakUit(vorig.bytes()));
    EXPECT_EQ(doel.record.versiestempel, 0xB7E4F0FFu);
    EXPECT_EQ(doel.record.gereserveerd, 0x01020304u);
    EXPECT_EQ(doel.record.stamboomId[0], 0xA0);
    EXPECT_EQ(doel.record.stamboomId[15], 0xAF);
    // The old header offers 0xFFFFFFFF, of which bits 0 and 1 count for 3; the record already held
    // 0x100, and together they make 0x103.
    EXPECT_EQ(doel.record.vlaggen, 0x103u);
    EXPECT_EQ(doel.record.programmaversie, 3020105u);
    EXPECT_EQ(doel.record.aantalPersonen, 77u);
    EXPECT_EQ(leesBestand(doelmap + u"/Jansen_sr.ksf"_s), QByteArray("geboorte"));

    // Unsigned: stamp 1 has the long header, 0xFFFFFFFF the short one.
    leegDoelmap();
    Containerbouwer klein(1u, 1956);
    klein.entry(u"file.ini"_s, "a");
    EXPECT_TRUE(pakUit(klein.bytes()));
    Containerbouwer groot(0xFFFFFFFFu);
    groot.entry(u"file.ini"_s, "b");
    // The folder is not emptied after the previous call, so Jansen.ini with "a" is still there. An
    // ordinary file from an earlier unpacking is replaced, unlike a name that comes twice in one
    // container.
    EXPECT_TRUE(pakUit(groot.bytes()));
    EXPECT_EQ(leesBestand(doelmap + u"/Jansen.ini"_s), QByteArray("b"));

    // A header cut short raises and leaves the record and the changed flag alone.
    doel.record = Stamboomrecord();
    doel.gewist = 0;
    // The three lengths stop at different points: 20 of 36 bytes in a short header, 1000 of 1956
    // in a long one, and 2 bytes, too few even for the stamp that chooses between them.
    for (const QByteArray& kort : {Containerbouwer().bytes().left(20), Containerbouwer(1u, 1956).bytes().left(1000),
                                   QByteArray("\x01\x02", 2)}) {
        try {
            pakUit(kort);
            ADD_FAILURE() << "no error for " << kort.size() << " bytes";
        } catch (const ClsContainerFout& fout) {
            EXPECT_EQ(fout.melding(), u"Leesfout"_s);
        }
    }
    EXPECT_EQ(doel.record.naarBytes(), Stamboomrecord().naarBytes());
    EXPECT_EQ(doel.gewist, 0);
    EXPECT_THROW(ClsStamboomcontainer(&doel, false, tmp.filePath(u"ontbreekt.kstf"_s), Naam, doelmap).Unpack(),
                 ClsContainerFout);
}

// The container cut after every one of its bytes: complete only at the end of an entry;
// otherwise an error or false, and never a file with only part of its contents.
TEST_F(StamboomcontainerUitpakTest, EenAfgebrokenContainerGeeftNooitEenHalfBestand)
{
    Containerbouwer bouwer;
    bouwer.entry(u"file.ini"_s, "abc").entry(u"file_aa.ksf"_s, "").entry(u"file_an.ksf"_s, "xyz12");
    const QByteArray heel = bouwer.bytes();
    const QMap<QString, QByteArray> verwacht{
        {u"Jansen.ini"_s, "abc"}, {u"Jansen_aa.ksf"_s, ""}, {u"Jansen_an.ksf"_s, "xyz12"}};
    // The ends of the header and of each entry. The name "file.ini" takes 4 + 16 + 4 + 3 = 27
    // bytes, from 36 to 63; "file_aa.ksf" with no content takes 4 + 22 + 4 = 30, to 93;
    // "file_an.ksf" takes 4 + 22 + 4 + 5 = 35, to 128.
    const QList<qsizetype> grenzen{36, 63, 93, 128};
    ASSERT_EQ(heel.size(), grenzen.last());

    for (qsizetype k = 0; k <= heel.size(); ++k) {
        SCOPED_TRACE(k);
        leegDoelmap();
        TijdelijkLog log;
        std::optional<QString> fout;
        bool resultaat = false;
        try {
            resultaat = pakUit(heel.left(k));
        } catch (const ClsContainerFout& f) {
            fout = f.melding();
        }
        // A cut at 63 bytes therefore gives true with just Jansen.ini written, and a cut at 64
        // does not.
        EXPECT_EQ(resultaat, grenzen.contains(k));
        const QMap<QString, QByteArray> geschreven = leesMap(doelmap);
        // The default "-" is the content of none of the expected files, so a file with an
        // unexpected name fails here, even an empty one.
        for (auto [naam, bytes] : geschreven.asKeyValueRange())
            EXPECT_EQ(bytes, verwacht.value(naam, "-")) << naam.toStdString();

        // The texts of the errors name the field and the entry read last.
        const QStringList regels = log.regels();
        // The limits follow the parts of the first entry: name length in bytes 36 to 39, name in
        // 40 to 55, content length in 56 to 59. From 64 to 66 the second name length is cut, and
        // the message still carries the name of the first entry. A cut name gives empty brackets,
        // as no name was obtained.
        if (k < 36) {
            EXPECT_EQ(fout, u"Leesfout"_s);
        } else if (k > 36 && k < 40) {
            EXPECT_EQ(fout, u"Leesfout 1"_s);
        } else if (k > 63 && k < 67) {
            EXPECT_EQ(fout, u"Jansen.ini: Leesfout 1"_s);
        } else if (k >= 40 && k < 56) {
            EXPECT_TRUE(regels.contains(u"FOUT|Leesfout 2"_s));
            EXPECT_TRUE(regels.contains(u"FOUT|Stamboombestand openen: Kan bestand [] niet aanmaken"_s));
        } else if (k >= 56 && k < 60) {
            EXPECT_TRUE(regels.contains(u"FOUT|Jansen.ini: Leesfout 3"_s));
        }
        if (!resultaat && !fout) {
            EXPECT_TRUE(regels.contains(u"DEBUG|Stamboom niet correct uitgepakt"_s));
        }
    }
}

TEST_F(StamboomcontainerUitpakTest, NamenEnLengtesUitDeContainerKiezenGeenPadBuitenDeWerkmap)
{
    struct Geval {
        const char* omschrijving;
        QByteArray staart;      // what follows a first, good entry
        QString gemeldeNaam;    // in "Kan bestand [..] niet aanmaken"
    };
    // A builder with a header length of 0 gives the bare bytes of an entry, ready to be put behind
    // another one.
    auto entry = [](const QString& naam, const QByteArray& inhoud) {
        Containerbouwer b(0, 0);
        return b.entry(naam, inhoud).bytes();
    };
    // Writes a name length that need not fit what follows. A name of 260 units needs 520 bytes and
    // 600 are present, so it is refused for its length and not for missing data. No new name is
    // read then, which is why the expected message names the previous entry.
    auto ruw = [](uint32_t naamlengte, const QByteArray& rest) {
        Containerbouwer b(0, 0);
        return b.woord(naamlengte).ruw(rest).bytes();
    };
    // The names are judged after "file" has become "Jansen", so the messages show the replaced
    // form. "ZL" is the lock file of a working folder and not a component. In the case with
    // content length 1000 just three bytes follow, and the entry must be refused before Jansen.ini
    // is created.
    const Geval gevallen[] = {
        {"..", entry(u"../file.ini"_s, "x"), u"../Jansen.ini"_s},
        {"terug", entry(u"..\\file.ini"_s, "x"), u"..\\Jansen.ini"_s},
        {"scheiding", entry(u"sub/file.ini"_s, "x"), u"sub/Jansen.ini"_s},
        {"absoluut", entry(u"/tmp/file.ini"_s, "x"), u"/tmp/Jansen.ini"_s},
        {"station", entry(u"c:file.ini"_s, "x"), u"c:Jansen.ini"_s},
        {"punt", entry(u"."_s, "x"), u"."_s},
        {"puntpunt", entry(u".."_s, "x"), u".."_s},
        {"leeg", entry(QString(), "x"), QString()},
        {"onbekend", entry(u"notes.txt"_s, "x"), u"notes.txt"_s},
        {"onbekende tabel", entry(u"file_zz.ksf"_s, "x"), u"Jansen_zz.ksf"_s},
        {"slotbestand", entry(u"ZL"_s, "x"), u"ZL"_s},
        {"hoofdletters", entry(u"FILE_AA.KSF"_s, "x"), u"Jansen_AA.KSF"_s},
        {"dubbel", entry(u"file_aa.ksf"_s, "tweede"), u"Jansen_aa.ksf"_s},
        {"te lang", Containerbouwer(0, 0).woord(8).naam(u"file.ini"_s).woord(1000).ruw("abc").bytes(),
         u"Jansen.ini"_s},
        {"naam van 260", ruw(260, QByteArray(600, 'a')), u"Jansen_aa.ksf"_s},
        {"naam van 4 GiB", ruw(0xFFFFFFFFu, QByteArray(64, 'a')), u"Jansen_aa.ksf"_s},
    };
    schrijfBytes(tmp.filePath(u"uit/buren.txt"_s), "blijft");
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        leegDoelmap();
        // Taken before the unpacking, so that a file added, changed or removed outside the working
        // folder shows up as a difference.
        const QMap<QString, QByteArray> ervoor = buiten();
        Containerbouwer bouwer;
        bouwer.entry(u"file_aa.ksf"_s, "eerste").ruw(g.staart);
        TijdelijkLog log;
        EXPECT_FALSE(pakUit(bouwer.bytes()));
        EXPECT_TRUE(log.regels().contains(u"FOUT|Stamboombestand openen: Kan bestand ["_s + g.gemeldeNaam
                                          + u"] niet aanmaken"_s));
        EXPECT_EQ(buiten(), ervoor);
        // The entry before the refused one stays on disk, with nothing beside it. In the case of
        // the repeated name this also proves that "tweede" did not replace "eerste".
        const QMap<QString, QByteArray> binnen{{u"Jansen_aa.ksf"_s, "eerste"}};
        EXPECT_EQ(leesMap(doelmap), binnen);
    }

    // A link left in the working folder is not written through.
    leegDoelmap();
    // leegDoelmap removed the folder itself, and it must exist again before a link can be placed
    // in it.
    QDir().mkpath(doelmap);
    const QString doelwit = tmp.filePath(u"doelwit"_s);
    schrijfBytes(doelwit, "geheim");
    ASSERT_TRUE(QFile::link(doelwit, doelmap + u"/Jansen.ini"_s));
    Containerbouwer link;
    link.entry(u"file.ini"_s, "overschreven");
    EXPECT_FALSE(pakUit(link.bytes()));
    EXPECT_EQ(leesBestand(doelwit), QByteArray("geheim"));
}

TEST_F(StamboomcontainerUitpakTest, EenNulTekenBeeindigtDeNaam)
{
    Containerbouwer bouwer;
    // The length 11 counts 8 characters, the null and 2 more. The name ends at the null, but all
    // 11 units must be consumed, or the content length 2 would be read from the wrong place.
    bouwer.woord(11).naam(u"file.ini"_s).naam(QString(QChar(0))).naam(u"zz"_s).woord(2).ruw("ok");
    // The capital in "File" does not prevent the replacement by the tree's name, and an entry
    // without content still creates an empty file.
    bouwer.entry(u"File_aa.ksf"_s, "");
    EXPECT_TRUE(pakUit(bouwer.bytes()));
    const QMap<QString, QByteArray> verwacht{{u"Jansen.ini"_s, "ok"}, {u"Jansen_aa.ksf"_s, ""}};
    EXPECT_EQ(leesMap(doelmap), verwacht);
}

TEST_F(StamboomcontainerTest, DeIngangenVanDeBestandsbewerkingenLopenViaDeVoortgang)
{
    const QMap<QString, QByteArray> inhoud = vulWerkmap(werk, Naam, 0);
    std::optional<Dienstvervanging<Stamboompakker>> pakker;
    // The function ignores the database it is given and returns db, which is why the calls below
    // can pass nullptr.
    pakker.emplace(&ClsDiensten::stamboompakker, Containerpakker([this](ClsDatabase*) { return &db; }));
    EXPECT_TRUE(PakStamboomIn(nullptr, werk, Naam, boom));
    EXPECT_EQ(gebruiker.voortgang().first(), u"start 41 Jansen.kstf inpakken"_s);
    EXPECT_EQ(gebruiker.voortgang().last(), u"einde"_s);

    QTemporaryDir uit;
    EXPECT_TRUE(PakStamboomUit(nullptr, boom, Naam, uit.path() + u'/'));
    EXPECT_EQ(leesMap(uit.path()), inhoud);
    EXPECT_TRUE(gebruiker.voortgang().contains(u"start 41 Jansen.kstf uitpakken"_s));

    // An error of the unpacking passes to the caller, with the progress ended.
    EXPECT_THROW(PakStamboomUit(nullptr, tmp.filePath(u"weg.kstf"_s), Naam, uit.path()), ClsContainerFout);
    EXPECT_EQ(gebruiker.voortgang().last(), u"einde"_s);

    // Ends the first replacement before the second is set up. The new one finds no tree data for
    // the database, and packing must then answer false.
    pakker.reset();
    pakker.emplace(&ClsDiensten::stamboompakker,
                   Containerpakker([](ClsDatabase*) -> ClsStamboomgegevens* { return nullptr; }));
    EXPECT_FALSE(PakStamboomIn(nullptr, werk, Naam, boom));
}

} // namespace
