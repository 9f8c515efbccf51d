#include "database/ClsDatabase.h"

#include "database/ClsBewerkingsblok.h"
#include "database/DatabaseTesthulp.h"
#include "database/ClsStamboomslot.h"
#include "database/Stamboombestanden.h"
#include "database/Werkmapslot.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/EenmaligeStatfout.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/TussenkomstBestandsdiensten.h"
#include "platform/NsReeksvastlegging.h"
#include "util/Nskestrum.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

const QString Slotmelding = u"Het bestand kan niet exclusief geopend worden. Start daarom geen tweede Kestrum-sessie"_s;

void schrijfBestand(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

QByteArray kop(uint32_t stempel, uint32_t vlaggen, int lengte)
{
    QByteArray bytes(lengte, '\0');
    qToLittleEndian<uint32_t>(stempel, bytes.data());
    const int vlagpositie = stempel < Versiestempel ? 908 : 24;
    if (lengte >= vlagpositie + 4)
        qToLittleEndian<uint32_t>(vlaggen, bytes.data() + vlagpositie);
    return bytes;
}

struct Bouwsoort {
    bool beta, rc;
    Bouwsoort(bool b, bool r) : beta(Nskestrum::BetaBuild), rc(Nskestrum::RcBuild)
    {
        Nskestrum::BetaBuild = b;
        Nskestrum::RcBuild = r;
    }
    ~Bouwsoort()
    {
        Nskestrum::BetaBuild = beta;
        Nskestrum::RcBuild = rc;
    }
};

class OpenenTest : public ::testing::Test {
protected:
    Testboom boom;

    QStringList meldingteksten() const
    {
        QStringList teksten;
        for (const auto& m : const_cast<Testboom&>(boom).diensten().meldingen())
            teksten << m.tekst;
        return teksten;
    }
};

TEST_F(OpenenTest, VersiecontroleVanDeKop)
{
    struct Geval {
        uint32_t stempel;
        uint32_t vlaggen;
        int lengte;
        bool beta, rc;
        uint32_t verwacht;
    };
    const Geval gevallen[] = {
        {0, 0, 36, false, false, VersieControleVlag::NietHerkend},
        {Versiestempel, 0, 3, false, false, VersieControleVlag::NietHerkend},
        {Versiestempel, 0, 20, false, false, VersieControleVlag::NietHerkend},   // record cut short
        {0xB7E4u, 0, 1956, false, false, VersieControleVlag::NietConverteerbaar},
        {0xB7E4C7FFu, 0, 1956, false, false, VersieControleVlag::NietConverteerbaar},
        {0xB7E4C7FFu, 0, 1000, false, false, VersieControleVlag::NietHerkend},   // old header cut short
        {0xB7E4C800u, 0, 1956, false, false, VersieControleVlag::TeConverteren},
        {0xB7E4F0FFu, 0, 1956, false, false, VersieControleVlag::TeConverteren},
        {Versiestempel, 0, 36, false, false, 0},
        {Versiestempel + 1, 0, 36, false, false, VersieControleVlag::NieuwereVersie},
        {Versiestempel, 0, 36, true, false, VersieControleVlag::GeenTestbestand},
        {Versiestempel, 1, 36, true, false, 0},
        {Versiestempel, 0, 36, false, true, VersieControleVlag::GeenRCBestand},
        {Versiestempel, 2, 36, false, false, VersieControleVlag::GemarkeerdBestand},
        {Versiestempel, 1, 36, false, false, VersieControleVlag::GemarkeerdBestand},
        {0xB7E4C800u, 1, 1956, false, false, VersieControleVlag::TeConverteren | VersieControleVlag::GemarkeerdBestand},
    };
    ClsDatabase db(boom.pad(), Directmodus);
    for (const Geval& g : gevallen) {
        const Bouwsoort bouw(g.beta, g.rc);
        schrijfBestand(boom.pad(), kop(g.stempel, g.vlaggen, g.lengte));
        EXPECT_EQ(db.controleerVersie(boom.pad()), g.verwacht) << std::hex << g.stempel << " " << std::dec << g.lengte;
    }
}

TEST_F(OpenenTest, GeweigerdeBestandenLatenDeWerkmapStaan)
{
    ClsDatabase db(boom.pad(), Directmodus);
    ASSERT_TRUE(QDir().mkpath(db.werkMap));
    schrijfBestand(db.basisPad + u".ini"_s, "x");

    schrijfBestand(boom.pad(), kop(Versiestempel + 1, 0, 36));
    EXPECT_FALSE(db.openStamboom(true));
    schrijfBestand(boom.pad(), kop(0, 0, 36));
    EXPECT_FALSE(db.openStamboom(true));
    schrijfBestand(boom.pad(), kop(0xB7E4C000u, 0, 1956));
    EXPECT_FALSE(db.openStamboom(true));
    // Without an installed conversion a tree of the previous format is refused too.
    schrijfBestand(boom.pad(), kop(0xB7E4C800u, 0, 1956));
    EXPECT_FALSE(db.openStamboom(true));

    const QStringList teksten = meldingteksten();
    ASSERT_EQ(teksten.size(), 4);
    EXPECT_TRUE(teksten[0].startsWith(u"Dit bestand is gemaakt door een nieuwere versie van Kestrum."_s));
    EXPECT_EQ(teksten[1], u"Dit bestand wordt niet herkend als een Kestrum-bestand. Zet een recente veiligheidskopie terug."_s);
    EXPECT_TRUE(teksten[2].startsWith(u"Dit bestand is gemaakt in een eerdere versie"_s));
    EXPECT_TRUE(teksten[3].startsWith(u"Kan het bestand "_s));
    EXPECT_TRUE(QFileInfo::exists(db.basisPad + u".ini"_s));
}

TEST_F(OpenenTest, BouwvraagBijEenTestbouw)
{
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    db.reset();
    const Bouwsoort bouw(true, false);
    // The file carries no test mark: a test build asks; No refuses.
    boom.diensten().antwoord(Antwoord::Nee);
    ClsDatabase nee(boom.pad(), Directmodus);
    EXPECT_FALSE(nee.openStamboom(true));
    ASSERT_EQ(boom.diensten().vragen().size(), 1);
    EXPECT_TRUE(boom.diensten().vragen()[0].tekst.contains(u"is niet gemarkeerd als testbestand."_s));
    // Without questions the same file opens.
    ClsDatabase zonder(boom.pad(), Directmodus);
    EXPECT_TRUE(zonder.openStamboom(false));
    EXPECT_EQ(boom.diensten().vragen().size(), 1);
}

TEST_F(OpenenTest, EenTweedeProcesKrijgtDeStamboomNiet)
{
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false), 1u);
    const QString pad = boom.pad();
    ScriptGebruikersdiensten* diensten = &boom.diensten();
    const int uitkomst = inKindproces([pad, diensten] {
        ClsDatabase tweede(pad, Directmodus);
        if (tweede.openStamboom(true))
            return 1;
        const auto meldingen = diensten->meldingen();
        if (meldingen.isEmpty() || meldingen.back().tekst != Slotmelding)
            return 2;
        return 0;
    });
    EXPECT_EQ(uitkomst, 0);
    // The first session's folder and data are untouched.
    EXPECT_TRUE(db->slotHandle.isGenomen());
    EXPECT_TRUE(QFileInfo::exists(db->basisPad + u"_sp.ksf"_s));
    EXPECT_EQ(db->kopieerPersoon(1).Id, 1u);
    ASSERT_TRUE(db->bewaarStamboom());
}

TEST_F(OpenenTest, NaEenCrashWordtDeWerkmapMetDeWijzigingenHergebruikt)
{
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false), 1u);
    ASSERT_TRUE(db->bewaarStamboom());
    db.reset();

    // A session that edits only persons and ends without saving or closing.
    const QString pad = boom.pad();
    const int uitkomst = inKindproces([pad] {
        ClsDatabase sessie(pad, Directmodus);
        if (!sessie.openStamboom(false))
            return 1;
        const ClsPersoonRecord jan = sessie.kopieerPersoon(1);
        ClsPersoonRecord gewijzigd = jan;
        gewijzigd.AchternaamId = int32_t(sessie.achternamen.tekstId(u"de Vries"_s, true));
        if (!sessie.schrijfPersoon(jan, gewijzigd, true))
            return 2;
        if (sessie.voegPersoonToe(maakPersoon(sessie, 0, u"Bakker"_s, u"Marie"_s), false) != 2)
            return 3;
        ::_exit(0);
    });
    ASSERT_EQ(uitkomst, 0);
    ASSERT_TRUE(QFileInfo::exists(WerkmapVanStamboom(pad)));

    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->personen.aantal(), 2u);
    EXPECT_EQ(heropend->naamTekst(heropend->kopieerPersoon(1), 4, false), u"Jan de Vries"_s);
    EXPECT_EQ(heropend->naamTekst(heropend->kopieerPersoon(2), 4, false), u"Marie Bakker"_s);
    EXPECT_TRUE(heropend->isGewijzigd());   // what the folder holds is not in the tree file yet
    ASSERT_TRUE(heropend->bewaarStamboom());
    heropend.reset();
    auto bewaard = boom.open();
    ASSERT_TRUE(bewaard);
    EXPECT_EQ(bewaard->personen.aantal(), 2u);
}

// An import fills a new tree with its working files unflushed and saves it once at its end;
// the session then goes on editing and the process dies. Before that save the folder is
// never taken up (the empty tree opens); after it, the edits since are.
TEST_F(OpenenTest, NaDeBewaringVanEenImportWordenLatereWijzigingenNaEenCrashHergebruikt)
{
    struct Geval {
        bool bewaren;
        QStringList namen;
    };
    for (const Geval& geval : {Geval{false, {}}, Geval{true, {u"Jan Vries"_s, u"Marie Bakker"_s}}}) {
        SCOPED_TRACE(geval.bewaren ? "bewaard" : "niet bewaard");
        Testboom import;
        ASSERT_TRUE(import.maakEnOpen());
        const QString pad = import.pad();
        const bool bewaren = geval.bewaren;
        ASSERT_EQ(inKindproces([pad, bewaren] {
                      ClsDatabase sessie(pad, Directmodus);
                      if (!sessie.openStamboom(false) || !sessie.stelVastleggenUit())
                          return 1;
                      if (sessie.voegPersoonToe(maakPersoon(sessie, 0, u"Vries"_s, u"Jan"_s), false) != 1)
                          return 2;
                      const QString marker = sessie.werkMap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam);
                      if (bewaren && (!sessie.bewaarStamboom() || QFileInfo::exists(marker)))
                          return 3;
                      if (sessie.voegPersoonToe(maakPersoon(sessie, 0, u"Bakker"_s, u"Marie"_s), false) != 2)
                          return 4;
                      ::_exit(0);
                  }),
                  0);
        auto heropend = import.open();
        ASSERT_TRUE(heropend);
        QStringList namen;
        for (const ClsPersoonRecord& p : heropend->personen.records())
            namen << heropend->naamTekst(p, 4, false);
        namen.sort();
        EXPECT_EQ(namen, geval.namen);
    }
}

TEST_F(OpenenTest, EenOngewijzigdeAchtergeblevenWerkmapWordtStilVervangen)
{
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false), 1u);
    ASSERT_TRUE(db->bewaarStamboom());
    const QString werkmap = db->werkMap;
    // A session that opened the tree and ended without a change.
    const QString pad = boom.pad();
    db.reset();
    ASSERT_EQ(inKindproces([pad] {
                  ClsDatabase sessie(pad, Directmodus);
                  ::_exit(sessie.openStamboom(false) ? 0 : 1);
                  return 1;
              }),
              0);
    ASSERT_TRUE(QFileInfo::exists(werkmap));
    const int meldingen = boom.diensten().meldingen().size();
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->personen.aantal(), 1u);
    EXPECT_FALSE(heropend->isGewijzigd());
    EXPECT_EQ(boom.diensten().meldingen().size(), meldingen);
}

TEST_F(OpenenTest, EenOnvolledigeWerkmapMetWijzigingenWordtBewaard)
{
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    const QString pad = boom.pad();
    const QString werkmap = db->werkMap;
    const QString ini = db->basisPad + u".ini"_s;
    db.reset();
    ASSERT_EQ(inKindproces([pad] {
                  ClsDatabase sessie(pad, Directmodus);
                  if (!sessie.openStamboom(false))
                      return 1;
                  sessie.voegPersoonToe(maakPersoon(sessie, 0, u"Vries"_s, u"Jan"_s), false);
                  ::_exit(0);
              }),
              0);
    ASSERT_TRUE(QFile::remove(ini));

    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->personen.aantal(), 0u);   // the last saved tree
    const auto meldingen = boom.diensten().meldingen();
    ASSERT_FALSE(meldingen.isEmpty());
    EXPECT_TRUE(meldingen[0].tekst.startsWith(u"Kestrum is de vorige keer niet goed afgesloten."_s));
    // The person the crashed session added is still on disk, beside the tree.
    QStringList opzij = QDir(boom.map()).entryList({u"_0xB7E4C350_Familie Jansen_bewaard_*"_s}, QDir::Dirs);
    ASSERT_EQ(opzij.size(), 1);
    EXPECT_EQ(QFileInfo(boom.map() + u'/' + opzij[0] + u"/Familie Jansen_sp.ksf"_s).size(), 272);
    EXPECT_TRUE(meldingen[0].tekst.contains(opzij[0]));
}

TEST_F(OpenenTest, EenOnleesbareIndexOpentDeStamboomNiet)
{
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false), 1u);
    ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s), false), 2u);
    trouw(*db, 1, 2);
    ASSERT_TRUE(db->bewaarStamboom());
    db.reset();
    {
        const OnopenbaarBestand onleesbaar(u"_kp.ksf"_s);
        ClsDatabase weg(boom.pad(), Directmodus);
        EXPECT_FALSE(weg.openStamboom(false));
        EXPECT_FALSE(weg.isGeopend);
        EXPECT_FALSE(weg.slotHandle.isGenomen());
        ASSERT_FALSE(boom.diensten().meldingen().isEmpty());
        EXPECT_TRUE(boom.diensten().meldingen().back().tekst.startsWith(
            u"Bij het openen van de stamboom is de volgende fout opgetreden:"_s));
    }
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->personen.aantal(), 2u);
    EXPECT_EQ(heropend->koppelingenVanPersoon(1, 1, false).size(), 1u);
}

TEST_F(OpenenTest, EenTabelDieNietTeOpenenIsKrijgtEenHerstelpoging)
{
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
    }
    const OnopenbaarBestand onleesbaar(u"_nt.ksf"_s);
    ClsDatabase tweede(boom.pad(), Directmodus);
    EXPECT_FALSE(tweede.openStamboom(false));
    const auto meldingen = boom.diensten().meldingen();
    ASSERT_GE(meldingen.size(), 2);
    EXPECT_TRUE(meldingen[meldingen.size() - 2].tekst.contains(u"Kestrum probeert deze fout te herstellen."_s));
    EXPECT_TRUE(meldingen.back().tekst.startsWith(u"Kestrum heeft de fout helaas niet kunnen herstellen."_s));
    EXPECT_TRUE(meldingen.back().tekst.contains(tweede.werkMap));
    EXPECT_TRUE(tweede.herstelpogingToegestaan);
    EXPECT_FALSE(tweede.slotHandle.isGenomen());
    EXPECT_FALSE(tweede.isGeopend);
}

TEST_F(OpenenTest, VrijeRuimteVoorHetUitpakken)
{
    struct Geval {
        qsizetype grootte;
        uint64_t vrij;
        QString verwacht;   // the end of message E, or empty when the test passes
    };
    const Geval gevallen[] = {
        {3 * 1048576, 6291455, u" 6 Mb beschikbare ruimte."_s},
        {1048576, 5242879, u" 5 Mb beschikbare ruimte."_s},
        {1048576, 5242880, QString()},
    };
    for (const Geval& g : gevallen) {
        schrijfBestand(boom.pad(), kop(Versiestempel, 0, 36) + QByteArray(g.grootte - 36, '\0'));
        const OnopenbaarBestand ruimte(QString(), g.vrij);
        ClsDatabase db(boom.pad(), Directmodus);
        EXPECT_FALSE(db.openStamboom(false));   // the padded file is no container either
        const QString melding = boom.diensten().meldingen().back().tekst;
        if (g.verwacht.isEmpty())
            EXPECT_TRUE(melding.startsWith(u"De stamboom kan niet worden geopend. Dit kan"_s)) << melding.toStdString();
        else
            EXPECT_TRUE(melding.endsWith(g.verwacht)) << melding.toStdString();
        EXPECT_FALSE(QFileInfo::exists(db.werkMap));
    }
}

TEST_F(OpenenTest, LogVanEenOpenEnSluiten)
{
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    db.reset();
    QFile log(boom.map() + u"/Familie Jansen.log"_s);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    const QString tekst = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    const QStringList volgorde{u"OS:"_s, u"Open Familie Jansen"_s, u"Lock"_s, u"Familie Jansen geopend."_s,
                               u"Bestanden in "_s, u"Sluit stamboom Familie Jansen"_s, u"Sluit bestanden"_s,
                               u"Verwijder indexen uit geheugen"_s, u"Verwijder tijdelijke datamap"_s, u"Unlock"_s,
                               u"Familie Jansen gesloten."_s};
    qsizetype vanaf = 0;
    for (const QString& regel : volgorde) {
        const qsizetype gevonden = tekst.indexOf(regel, vanaf);
        ASSERT_GE(gevonden, 0) << regel.toStdString();
        vanaf = gevonden + regel.size();
    }
}

} // namespace

namespace {

// File services that note every call changing something inside a working folder (the
// lock file itself and the making of the folder aside) made while no lock is held there.
class Slotwachter final : public ClsDoorgeefbestandsdiensten {
public:
    explicit Slotwachter(QString werkmap)
        : ClsDoorgeefbestandsdiensten(Bestandsdiensten()), m_werkmap(std::move(werkmap))
    {
        m_vorige = vervangDienst(&ClsDiensten::bestandsdiensten, static_cast<ClsBestandsdiensten*>(this));
    }
    ~Slotwachter() override { vervangDienst(&ClsDiensten::bestandsdiensten, m_vorige); }
    Slotwachter(const Slotwachter&) = delete;
    Slotwachter& operator=(const Slotwachter&) = delete;

    QStringList zonderSlot;

    bool zetAttributen(const QString& p, uint32_t a) override { return toets(p) && echt().zetAttributen(p, a); }
    bool verwijderBestand(const QString& p) override { return toets(p) && echt().verwijderBestand(p); }
    bool kopieerBestand(const QString& v, const QString& n, bool f) override { return toets(n) && echt().kopieerBestand(v, n, f); }
    bool hernoem(const QString& v, const QString& n) override { return toets(v) && toets(n) && echt().hernoem(v, n); }
    bool hernoemOver(const QString& v, const QString& n) override { return toets(v) && toets(n) && echt().hernoemOver(v, n); }
    bool maakLeegBestand(const QString& p) override { return toets(p) && echt().maakLeegBestand(p); }
    bool maakMap(const QString& p) override { return toets(p) && echt().maakMap(p); }
    bool verwijderLegeMap(const QString& p) override { return toets(p) && echt().verwijderLegeMap(p); }
    int open(const QString& p, Openmodus m, Linkregel l = Linkregel::Volgen) override
    {
        if (m != Openmodus::LezenDeelLezen && m != Openmodus::LezenNietDelen)
            toets(p);
        return echt().open(p, m, l);
    }
    // Every open comes by name.
    int openMap(const QString& p) override { return ClsBestandsdiensten::openMap(p); }
    int openOnder(int map, const QString& naam, Openmodus m) override { return ClsBestandsdiensten::openOnder(map, naam, m); }

private:
    bool toets(const QString& pad)
    {
        const QString p = QDir::cleanPath(pad);
        if (m_bezig || p == m_werkmap || !p.startsWith(m_werkmap + u'/')
            || p == m_werkmap + u'/' + QString::fromUtf16(Slotbestandsnaam))
            return true;
        m_bezig = true;
        // Held by this process through another open of the file, which the test here is not.
        if (!IsBestandInGebruik(m_werkmap + u'/' + QString::fromUtf16(Slotbestandsnaam)))
            zonderSlot << p;
        m_bezig = false;
        return true;
    }

    QString m_werkmap;
    bool m_bezig = false;
    ClsBestandsdiensten* m_vorige = nullptr;
};

} // namespace

namespace {

// File services that note each removal or rename in a working folder, of one of its files or
// of the folder itself, made while no session holds the folder's lock. The lock's own file
// is left out: it goes last, while its lock still holds, when the folder holds nothing else.
class Sluitwachter final : public ClsDoorgeefbestandsdiensten {
public:
    explicit Sluitwachter(QString werkmap)
        : ClsDoorgeefbestandsdiensten(Bestandsdiensten()), m_werkmap(std::move(werkmap))
    {
        m_vorige = vervangDienst(&ClsDiensten::bestandsdiensten, static_cast<ClsBestandsdiensten*>(this));
    }
    ~Sluitwachter() override { vervangDienst(&ClsDiensten::bestandsdiensten, m_vorige); }
    Sluitwachter(const Sluitwachter&) = delete;
    Sluitwachter& operator=(const Sluitwachter&) = delete;

    QStringList zonderSlot;
    int gezien = 0;

    bool verwijderBestand(const QString& p) override { return kijk(p), echt().verwijderBestand(p); }
    bool hernoem(const QString& v, const QString& n) override { return kijk(v), echt().hernoem(v, n); }
    bool hernoemOver(const QString& v, const QString& n) override { return kijk(v), echt().hernoemOver(v, n); }

private:
    void kijk(const QString& pad)
    {
        const QString p = QDir::cleanPath(pad);
        if (m_bezig || p == m_werkmap + u'/' + QString::fromUtf16(Slotbestandsnaam)
            || (p != m_werkmap && !p.startsWith(m_werkmap + u'/')))
            return;
        m_bezig = true;
        ++gezien;
        if (!ClsStamboomslot::IsGenomen(m_werkmap))
            zonderSlot << p;
        m_bezig = false;
    }

    QString m_werkmap;
    bool m_bezig = false;
    ClsBestandsdiensten* m_vorige = nullptr;
};

} // namespace

// The close lets go of the tree's lock only once its working folder is removed or set aside:
// a session that starts meanwhile is refused, and never takes the folder for one a crash
// left nor loses its own files to the removal.
TEST_F(OpenenTest, TheCloseHoldsTheLockUntilItsWorkingFolderIsRemovedOrSetAside)
{
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false), 1u);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    const QString werkmap = WerkmapVanStamboom(boom.pad());
    for (const bool opzij : {false, true}) {
        SCOPED_TRACE(opzij ? "an unsaved edit at the program's end, set aside" : "saved, the folder removed");
        auto db = boom.open();
        ASSERT_TRUE(db);
        if (opzij) {
            ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s), false), 2u);
        }
        const bool sluiten = std::exchange(Nskestrum::Closing, opzij);
        {
            Sluitwachter wachter(werkmap);
            db->sluitStamboom();
            EXPECT_GT(wachter.gezien, 0);
            EXPECT_EQ(wachter.zonderSlot, QStringList{});
        }
        Nskestrum::Closing = sluiten;
        db.reset();
        EXPECT_FALSE(QFileInfo::exists(werkmap));
        const QStringList opzijGezet = QDir(boom.map()).entryList({u"*_bewaard_*"_s}, QDir::Dirs);
        EXPECT_EQ(opzijGezet.size(), opzij ? 1 : 0);
        for (const QString& map : opzijGezet)
            QDir(boom.map() + u'/' + map).removeRecursively();
    }
}

// Edits set aside belong to the tree whose id their folder keeps: where that id cannot be
// read, the folder is neither offered nor taken up, it stays as it is, and the open says why
// with the failing call's cause; the last saved tree opens.
TEST_F(OpenenTest, SetAsideEditsWhoseTreeIdCannotBeReadAreNotOfferedAndTheOpenSaysTheCause)
{
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false), 1u);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    struct Geval {
        const char* wat;
        bool kijkFaalt;   // else the id file is a folder, which no read gets bytes from
        const char* oorzaak;
    };
    const Geval gevallen[] = {
        {"the look at its id file fails", true, "invoer-/uitvoerfout"},
        {"its id file cannot be read", false, "foutnummer 21"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        {
            auto db = boom.open();
            ASSERT_TRUE(db);
            db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s), false);
            const bool sluiten = std::exchange(Nskestrum::Closing, true);
            db->sluitStamboom();
            Nskestrum::Closing = sluiten;
        }
        const QStringList opzij = QDir(boom.map()).entryList({u"*_bewaard_*"_s}, QDir::Dirs);
        ASSERT_EQ(opzij.size(), 1);
        const QString map = boom.map() + u'/' + opzij[0];
        const QString idpad = map + u"/ZI"_s;
        ASSERT_TRUE(QFileInfo(idpad).isFile());
        EenmaligeStatfout fouten;
        if (g.kijkFaalt) {
            fouten.faalBij(idpad);
        } else {
            ASSERT_TRUE(QFile::remove(idpad));
            ASSERT_TRUE(QDir().mkdir(idpad));
        }
        const qsizetype meldingenVoor = boom.diensten().meldingen().size();
        const qsizetype vragenVoor = boom.diensten().vragen().size();
        std::unique_ptr<ClsDatabase> db;
        {
            TijdelijkeBestandsdiensten actief(fouten);
            db = std::make_unique<ClsDatabase>(boom.pad(), Directmodus);
            ASSERT_TRUE(db->openStamboom(true));
        }
        if (g.kijkFaalt) {
            EXPECT_TRUE(fouten.gefaald());
        }
        EXPECT_EQ(db->aantalPersonen(), 1u);
        EXPECT_TRUE(boom.diensten().vragen().mid(vragenVoor).isEmpty());
        QStringList gezegd;
        for (const auto& m : boom.diensten().meldingen().mid(meldingenVoor))
            gezegd << m.tekst;
        ASSERT_EQ(gezegd.size(), 1) << gezegd.join(u'\n').toStdString();
        EXPECT_TRUE(gezegd[0].contains(map + u" worden niet aangeboden"_s)) << gezegd[0].toStdString();
        EXPECT_TRUE(gezegd[0].contains(idpad + u" kan niet worden gelezen: "_s)) << gezegd[0].toStdString();
        EXPECT_TRUE(gezegd[0].contains(QString::fromLatin1(g.oorzaak))) << gezegd[0].toStdString();
        db.reset();
        EXPECT_TRUE(QFileInfo(map).isDir());
        ASSERT_TRUE(QDir(map).removeRecursively());
    }
}

// A folder a killed session left is reused only where its mark of unflushed writes is
// certainly absent: a look at the mark that fails neither reuses nor removes it, it is set
// aside whole with the cause, and the saved tree opens.
TEST_F(OpenenTest, ALeftFolderWhoseUnflushedMarkCannotBeLookedAtIsSetAsideWithTheCauseNotReused)
{
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false), 1u);
        ASSERT_TRUE(db->bewaarStamboom());
        db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s), false);
        db->isGeopend = false;   // as a kill leaves it
    }
    const QString werkmap = WerkmapVanStamboom(boom.pad());
    ASSERT_TRUE(QFileInfo(werkmap).isDir());
    EenmaligeStatfout fouten;
    fouten.faalBij(werkmap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam));
    const qsizetype meldingenVoor = boom.diensten().meldingen().size();
    std::unique_ptr<ClsDatabase> db;
    {
        TijdelijkeBestandsdiensten actief(fouten);
        db = std::make_unique<ClsDatabase>(boom.pad(), Directmodus);
        ASSERT_TRUE(db->openStamboom(false));
    }
    EXPECT_TRUE(fouten.gefaald());
    EXPECT_EQ(db->aantalPersonen(), 1u);
    QString gezegd;
    for (const auto& m : boom.diensten().meldingen().mid(meldingenVoor))
        gezegd += m.tekst + u'\n';
    EXPECT_TRUE(gezegd.contains(u"niet na te gaan of het bestand er is: de schijf gaf een fout (invoer-/uitvoerfout)"_s))
        << gezegd.toStdString();
    db.reset();
    const QStringList opzij = QDir(boom.map()).entryList({u"*"_s + QString::fromUtf16(BeschadigdeWerkmap) + u"*"_s}, QDir::Dirs);
    ASSERT_EQ(opzij.size(), 1) << "set aside whole, never removed";
    EXPECT_TRUE(QDir(boom.map() + u'/' + opzij[0]).removeRecursively());
}

// Whatever the working folder holds when the open begins, nothing is written into it before
// the session lock is held: two sessions that open the tree at the same instant never both
// unpack, remove or take up the folder.
TEST_F(OpenenTest, NothingIsWrittenIntoTheWorkingFolderBeforeTheLockIsHeld)
{
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false), 1u);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    const QString pad = boom.pad();
    const QString werkmap = WerkmapVanStamboom(pad);
    const QString ini = werkmap + u'/' + QFileInfo(pad).completeBaseName() + u".ini"_s;
    // A session that ends without closing, with or without an edit.
    const auto gedood = [pad](bool bewerken) {
        return inKindproces([pad, bewerken] {
            ClsDatabase sessie(pad, Directmodus);
            if (!sessie.openStamboom(false))
                return 1;
            if (bewerken && sessie.voegPersoonToe(maakPersoon(sessie, 0, u"Bakker"_s, u"Marie"_s), false) == 0)
                return 2;
            ::_exit(0);
        });
    };
    const struct {
        const char* naam;
        std::function<void()> voorbereiding;
        uint32_t personen;
    } gevallen[] = {
        {"no working folder", [] {}, 1},
        {"a folder with nothing but the lock", [&] { ASSERT_TRUE(QDir().mkpath(werkmap)); ASSERT_TRUE(QFile(werkmap + u"/ZL"_s).open(QIODevice::WriteOnly)); }, 1},
        {"a folder left unchanged", [&] { ASSERT_EQ(gedood(false), 0); }, 1},
        {"a folder left with an edit", [&] { ASSERT_EQ(gedood(true), 0); }, 2},
        // The last saved tree opens, with the edit of the case before.
        {"a folder left whole but for its properties", [&] { ASSERT_EQ(gedood(true), 0); ASSERT_TRUE(QFile::remove(ini)); }, 2},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        g.voorbereiding();
        // Installed for as long as the tree is open: its lock is freed through the services
        // it was taken with.
        Slotwachter wachter(werkmap);
        auto db = boom.open();
        const QStringList zonderSlot = wachter.zonderSlot;
        ASSERT_TRUE(db);
        EXPECT_EQ(db->personen.aantal(), g.personen);
        EXPECT_TRUE(db->slotHandle.isGenomen());
        EXPECT_EQ(zonderSlot, QStringList{});
        if (db->isGewijzigd()) {
            ASSERT_TRUE(db->bewaarStamboom());
        }
        db->sluitStamboom();
        db.reset();
        // What a case set aside is not offered to the next.
        for (const QString& opzij : QDir(boom.map()).entryList({u"*_bewaard_*"_s}, QDir::Dirs))
            QDir(boom.map() + u'/' + opzij).removeRecursively();
        ASSERT_FALSE(QFileInfo::exists(werkmap));
    }
}

// Two sessions that open one saved tree at the same instant: the second comes in at every
// folder, lock and marker call of the first. One always opens it, with its person; the
// other is refused with the message a second session gets.
TEST_F(OpenenTest, OfTwoSessionsOpeningOneTreeAtTheSameInstantOneAlwaysOpensIt)
{
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false), 1u);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    int aanroepen = 0;
    {
        TussenkomstBestandsdiensten teller(Bestandsdiensten(), ontmoetingspunten(boom.pad()));
        const TijdelijkeBestandsdiensten actief(teller);
        auto db = boom.open();
        ASSERT_TRUE(db);
        aanroepen = teller.aantal();
    }
    ASSERT_GT(aanroepen, 3);
    for (int n = 1; n <= aanroepen; ++n) {
        SCOPED_TRACE(n);
        const qsizetype eerder = boom.diensten().meldingen().size();
        TussenkomstBestandsdiensten diensten(Bestandsdiensten(), ontmoetingspunten(boom.pad()));
        const TijdelijkeBestandsdiensten actief(diensten);
        std::unique_ptr<ClsDatabase> tweede;
        diensten.komTussenBij(n, [&] { tweede = boom.open(); });
        std::unique_ptr<ClsDatabase> eerste = boom.open();
        ASSERT_NE(eerste != nullptr, tweede != nullptr);
        ClsDatabase& open = eerste ? *eerste : *tweede;
        EXPECT_EQ(open.personen.aantal(), 1u);
        EXPECT_EQ(meldingteksten().mid(eerder), QStringList{Slotmelding});
        open.sluitStamboom();
        eerste.reset();
        tweede.reset();
        ASSERT_FALSE(QFileInfo::exists(WerkmapVanStamboom(boom.pad())));
    }
}

// A new tree made and an open of its name at the same instant: the second comes in at every
// folder, lock and mark call of the first, in both orders. The one that comes in while the
// other holds the working folder is refused with why and writes nothing there, also while a
// new tree's folder is being removed after its tree file was written; an open gets in only
// once that folder holds nothing more. The tree that results opens whole, and no folder is
// left.
TEST_F(OpenenTest, ANewTreeAndAnOpenOfItsNameAtTheSameInstantAreNeverBothInItsWorkingFolder)
{
    const QString pad = boom.pad();
    const QString werkmap = WerkmapVanStamboom(pad);
    const QString inGebruik = u"in een andere Kestrum-sessie gemaakt of gebruikt"_s;
    const auto nieuw = [pad] { return ClsDatabase(pad, Directmodus).nieuweStamboom(QString()); };
    // The calls of eerste alone; na (a close) still runs through the counting services, with
    // which a lock taken in eerste is freed.
    const auto aanroepenVan = [&](const std::function<void()>& eerste, const std::function<void()>& na = {}) {
        TussenkomstBestandsdiensten teller(Bestandsdiensten(), ontmoetingspunten(pad));
        const TijdelijkeBestandsdiensten actief(teller);
        eerste();
        const int aantal = teller.aantal();
        if (na)
            na();
        return aantal;
    };

    // The new tree first, the open coming in.
    const int nieuwAanroepen = aanroepenVan([&] { ASSERT_TRUE(nieuw()); });
    ASSERT_GT(nieuwAanroepen, 3);
    for (int n = 1; n <= nieuwAanroepen; ++n) {
        SCOPED_TRACE(testing::Message() << "the open at call " << n << " of the new tree's");
        QFile::remove(pad);
        ASSERT_FALSE(QFileInfo::exists(werkmap));
        TussenkomstBestandsdiensten diensten(Bestandsdiensten(), ontmoetingspunten(pad));
        std::unique_ptr<ClsDatabase> tweede;
        bool boombestandDaar = false;
        bool mapLeeg = false;
        qsizetype eerder = 0;
        bool gemaakt = false;
        {
            const TijdelijkeBestandsdiensten actief(diensten);
            diensten.komTussenBij(n, [&] {
                boombestandDaar = QFileInfo::exists(pad);
                mapLeeg = QDir(werkmap).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
                eerder = boom.diensten().meldingen().size();
                tweede = boom.open();
            });
            gemaakt = nieuw();
        }
        EXPECT_TRUE(gemaakt);
        if (tweede) {
            EXPECT_TRUE(boombestandDaar && mapLeeg);
            EXPECT_EQ(tweede->personen.aantal(), 0u);
            EXPECT_TRUE(AlleBestandenAanwezig(werkmap, QFileInfo(pad).completeBaseName()));
            tweede->sluitStamboom();
            tweede.reset();
        } else if (boombestandDaar) {
            EXPECT_EQ(meldingteksten().mid(eerder), QStringList{Slotmelding});
        }
        EXPECT_FALSE(QFileInfo::exists(werkmap));
        auto open = boom.open();
        ASSERT_TRUE(open);
        EXPECT_EQ(open->personen.aantal(), 0u);
        open->sluitStamboom();
    }

    // The open of a tree with a person first, a new tree of its name coming in: made whole
    // before the open takes the folder, the open has the new empty tree; else refused.
    {
        auto db = boom.open();
        ASSERT_TRUE(db);
        ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false), 1u);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    ASSERT_TRUE(QFile::copy(pad, pad + u".bewaard"_s));
    std::unique_ptr<ClsDatabase> geteld;
    const int openAanroepen = aanroepenVan([&] { geteld = boom.open(); }, [&] { geteld.reset(); });
    ASSERT_GT(openAanroepen, 3);
    for (int n = 1; n <= openAanroepen; ++n) {
        SCOPED_TRACE(testing::Message() << "the new tree at call " << n << " of the open's");
        QFile::remove(pad);
        ASSERT_TRUE(QFile::copy(pad + u".bewaard"_s, pad));
        TussenkomstBestandsdiensten diensten(Bestandsdiensten(), ontmoetingspunten(pad));
        const TijdelijkeBestandsdiensten actief(diensten);
        std::optional<bool> gemaakt;
        QStringList gezegd;
        diensten.komTussenBij(n, [&] {
            const qsizetype eerder = boom.diensten().meldingen().size();
            gemaakt = nieuw();
            gezegd = meldingteksten().mid(eerder);
        });
        std::unique_ptr<ClsDatabase> eerste = boom.open();
        ASSERT_TRUE(gemaakt.has_value());
        ASSERT_TRUE(eerste);
        EXPECT_EQ(eerste->personen.aantal(), *gemaakt ? 0u : 1u);
        if (!*gemaakt) {
            ASSERT_EQ(gezegd.size(), 1);
            EXPECT_TRUE(gezegd.front().contains(inGebruik) || gezegd.front().contains(u" bestaat al."_s))
                << gezegd.front().toStdString();
        }
        eerste->sluitStamboom();
        eerste.reset();
        EXPECT_FALSE(QFileInfo::exists(werkmap));
    }
}

// A working folder left behind (by a killed session) that a command removes, an open of the
// tree coming in at every folder and lock call of the removal: the removal goes under the
// folder's lock, so the open is refused, or has the folder after it, whole, with its person,
// and the removal then leaves it alone.
TEST_F(OpenenTest, AFolderLeftBehindGoesUnderItsLockAndAnOpenMeanwhileKeepsItsOwnWhole)
{
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false), 1u);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    const QString pad = boom.pad();
    const QString werkmap = WerkmapVanStamboom(pad);
    const auto achterlaten = [pad] {
        return inKindproces([pad] {
            ClsDatabase sessie(pad, Directmodus);
            if (!sessie.openStamboom(false))
                return 1;
            ::_exit(0);
        });
    };
    ASSERT_EQ(achterlaten(), 0);
    int aanroepen = 0;
    {
        TussenkomstBestandsdiensten teller(Bestandsdiensten(), ontmoetingspunten(pad));
        const TijdelijkeBestandsdiensten actief(teller);
        ASSERT_TRUE(VerwijderWerkmapOnderSlot(werkmap));
        aanroepen = teller.aantal();
    }
    ASSERT_FALSE(QFileInfo::exists(werkmap));
    ASSERT_GT(aanroepen, 2);
    for (int n = 1; n <= aanroepen; ++n) {
        SCOPED_TRACE(testing::Message() << "the open at call " << n << " of the removal's");
        ASSERT_EQ(achterlaten(), 0);
        TussenkomstBestandsdiensten diensten(Bestandsdiensten(), ontmoetingspunten(pad));
        const TijdelijkeBestandsdiensten actief(diensten);
        std::unique_ptr<ClsDatabase> tweede;
        qsizetype eerder = 0;
        diensten.komTussenBij(n, [&] {
            eerder = boom.diensten().meldingen().size();
            tweede = boom.open();
        });
        const bool verwijderd = VerwijderWerkmapOnderSlot(werkmap);
        if (tweede) {
            EXPECT_FALSE(verwijderd);
            EXPECT_EQ(tweede->personen.aantal(), 1u);
            EXPECT_TRUE(AlleBestandenAanwezig(werkmap, QFileInfo(pad).completeBaseName()));
            tweede->sluitStamboom();
            tweede.reset();
        } else {
            EXPECT_TRUE(verwijderd);
            EXPECT_EQ(meldingteksten().mid(eerder), QStringList{Slotmelding});
        }
        EXPECT_FALSE(QFileInfo::exists(werkmap));
    }
}

// A session killed inside a command: before its commit record the working folder holds the
// command's new files beside the old ones, none in place, and the tree opens as it was; after
// the command it holds the change. The start says it took up changes in the second case only.
TEST_F(OpenenTest, TheStartAfterAKillSaysItTookUpChangesOnlyWhenTheFolderHeldSome)
{
    const QString overgenomen = u"De laatste wijzigingen van die sessie zijn overgenomen"_s;
    for (const bool voorVastlegging : {true, false}) {
        SCOPED_TRACE(voorVastlegging ? "killed before the commit record" : "killed after the command");
        Testboom stamboom;
        {
            auto db = stamboom.maakEnOpen();
            ASSERT_TRUE(db);
            db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
            db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s, ClsPersoonRecord::Vrouw), false);
            ASSERT_TRUE(db->bewaarStamboom());
        }
        const QString pad = stamboom.pad();
        ASSERT_EQ(inKindproces([pad, voorVastlegging] {
                      ClsDatabase sessie(pad, Directmodus);
                      if (!sessie.openStamboom(false))
                          return 1;
                      FoutBestandsdiensten diensten;
                      diensten.zetNaOpenen([voorVastlegging](const QString& geopend, int) {
                          if (voorVastlegging && geopend.contains(QString::fromUtf16(NsReeksvastlegging::Bestandsnaam)))
                              ::_exit(0);
                      });
                      TijdelijkeBestandsdiensten actief(diensten);
                      {
                          ClsBewerkingsblok blok(sessie);
                          trouw(sessie, 1, 2);
                          blok.voltooi();
                      }
                      ::_exit(voorVastlegging ? 2 : 0);
                  }),
                  0);
        const qsizetype eerder = stamboom.diensten().meldingen().size();
        ClsDatabase heropend(pad, Directmodus);
        ASSERT_TRUE(heropend.openStamboom(true));
        EXPECT_EQ(heropend.relatieIndex.aantal(), voorVastlegging ? 0u : 1u);
        bool gezegd = false;
        for (const auto& m : stamboom.diensten().meldingen().mid(eerder))
            gezegd = gezegd || m.tekst.contains(overgenomen);
        EXPECT_EQ(gezegd, !voorVastlegging);
    }
}

namespace {

// File services that note the files handed to the disk on a thread of their own, and pass
// them on.
class Wegschrijfnoteerder final : public ClsDoorgeefbestandsdiensten {
public:
    Wegschrijfnoteerder() : ClsDoorgeefbestandsdiensten(Bestandsdiensten()), m_actief(*this) {}

    QList<QStringList> gevraagd;

    ClsAchtergrondwegschrijving startWegschrijvenOpAchtergrond(QStringList paden) override
    {
        gevraagd << paden;
        return echt().startWegschrijvenOpAchtergrond(std::move(paden));
    }

private:
    TijdelijkeBestandsdiensten m_actief;
};

} // namespace

// The unpack leaves its files in the system's memory, where they stay for minutes: the first
// command that flushes a table would write its whole file back and wait for it. So the open
// hands every file it unpacked to the disk, once, and a later command on the tree works as
// before.
TEST_F(OpenenTest, TheOpenHandsEveryTableFileItUnpackedToTheDisk)
{
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false), 1u);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    Wegschrijfnoteerder noteerder;
    auto db = boom.open();
    ASSERT_TRUE(db);
    ASSERT_EQ(noteerder.gevraagd.size(), 1);
    const QStringList& gegeven = noteerder.gevraagd.front();
    const QString werkmap = QDir::cleanPath(WerkmapVanStamboom(boom.pad()));
    for (const QString& pad : gegeven) {
        EXPECT_EQ(QFileInfo(pad).absolutePath(), werkmap) << qPrintable(pad);
        EXPECT_TRUE(QFileInfo(pad).isFile()) << qPrintable(pad);
    }
    ASSERT_GE(db->tabellen.size(), 20u);
    for (const auto& [sleutel, tabel] : db->tabellen) {
        (void)sleutel;
        const QString bestand = QFileInfo(tabel->bestandsnaam()).fileName();
        EXPECT_TRUE(std::any_of(gegeven.begin(), gegeven.end(),
                                [&](const QString& pad) { return QFileInfo(pad).fileName() == bestand; }))
            << qPrintable(bestand);
    }
    ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s), false), 2u);
    ASSERT_TRUE(db->bewaarStamboom());
    db.reset();
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->personen.aantal(), 2u);
}
