// The record of what a template's runs published in a folder: a run made whole removes what
// an earlier run of the same template put there and it no longer publishes, and nothing
// else; a run not made whole removes nothing and forgets nothing.

#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsUitvoerregister.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Uitvoermap {
public:
    QString pad(const QString& naam) const { return QDir(m_map.path()).canonicalPath() + u'/' + naam; }
    void maak(const QString& naam, const QByteArray& inhoud = "x") const
    {
        QFile f(pad(naam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhoud);
    }
    bool bestaat(const QString& naam) const { return QFile::exists(pad(naam)); }
    // The folder itself, as a run names it.
    QString map() const { return QDir(m_map.path()).canonicalPath(); }
    QStringList inhoud() const
    {
        return QDir(map()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The program's folder of the records, apart from the published one.
    QString registers() const { return m_registers.path(); }

private:
    QTemporaryDir m_map;
    QTemporaryDir m_registers;
};

constexpr int32_t Nieuwer = ClsSjabloonBestand::AlsNieuwer;
constexpr int32_t NietBestaat = ClsSjabloonBestand::AlsNietBestaat;
constexpr int32_t Overschrijven = ClsSjabloonBestand::Overschrijven;

TEST(ClsUitvoerregister, ARunMadeWholeRemovesWhatAnEarlierRunOfItsTemplatePublishedAndNothingElse)
{
    const Uitvoermap map;
    const QByteArray index1 = ClsUitvoerregister::VingerafdrukVanTekst(u"index met Pieter");
    const QByteArray index2 = ClsUitvoerregister::VingerafdrukVanTekst(u"index zonder Pieter");
    // The first run: two pages, a copied photo and the index, which is not there yet.
    {
        ClsUitvoerregister run(u"/sjablonen/Site.ksj"_s, map.registers());
        EXPECT_EQ(run.Schrijfmodus(map.pad(u"Jan.html"_s), Nieuwer, "j"), Nieuwer);
        EXPECT_EQ(run.Schrijfmodus(map.pad(u"Pieter.html"_s), Nieuwer, "p"), Nieuwer);
        EXPECT_EQ(run.Schrijfmodus(map.pad(u"index.html"_s), NietBestaat, index1), NietBestaat);
        run.NoteerKopie(map.pad(u"pieter.jpg"_s));
        for (const QString& naam : {u"Jan.html"_s, u"Pieter.html"_s, u"pieter.jpg"_s})
            map.maak(naam);
        map.maak(u"index.html"_s, "index met Pieter");
        const ClsUitvoerregister::Afronding af = run.RondAf(true);
        EXPECT_TRUE(af.verwijderd.isEmpty());
        EXPECT_TRUE(af.registerfouten.isEmpty()) << af.registerfouten.join(u'|').toStdString();
        // The record is kept outside the folder, which is published as a whole.
        EXPECT_TRUE(QFile::exists(run.Registerpad(map.map())));
        EXPECT_TRUE(run.Registerpad(map.map()).startsWith(map.registers() + u'/'));
        EXPECT_EQ(map.inhoud(), (QStringList{u"Jan.html"_s, u"Pieter.html"_s, u"index.html"_s, u"pieter.jpg"_s}));
    }
    // Files no run of this template wrote: the user's own page, another template's page.
    map.maak(u"eigen.html"_s);
    {
        ClsUitvoerregister ander(u"/sjablonen/Ander.ksj"_s, map.registers());
        ander.Schrijfmodus(map.pad(u"ander.html"_s), Nieuwer, "a");
        map.maak(u"ander.html"_s);
        ander.RondAf(true);
    }
    // A run that is not made whole (cancelled, failed) removes nothing and keeps listing.
    {
        ClsUitvoerregister afgebroken(u"/sjablonen/Site.ksj"_s, map.registers());
        EXPECT_EQ(afgebroken.Schrijfmodus(map.pad(u"Jan.html"_s), Nieuwer, "j"), Nieuwer);
        EXPECT_TRUE(afgebroken.RondAf(false).verwijderd.isEmpty());
        EXPECT_TRUE(map.bestaat(u"Pieter.html"_s));
    }
    // The run that leaves Pieter out: his page and photo go, the index (which must stay when
    // it is there) is written anew since what the run makes for it changed.
    {
        ClsUitvoerregister run(u"/sjablonen/Site.ksj"_s, map.registers());
        EXPECT_EQ(run.Schrijfmodus(map.pad(u"Jan.html"_s), Nieuwer, "j"), Nieuwer);
        EXPECT_EQ(run.Schrijfmodus(map.pad(u"index.html"_s), NietBestaat, index2), Overschrijven);
        map.maak(u"index.html"_s, "index zonder Pieter");
        // A page of the user's own that the run would make only when it is not there stays.
        EXPECT_EQ(run.Schrijfmodus(map.pad(u"eigen.html"_s), NietBestaat, "e"), NietBestaat);
        const ClsUitvoerregister::Afronding af = run.RondAf(true);
        EXPECT_EQ(af.verwijderd, (QStringList{map.pad(u"Pieter.html"_s), map.pad(u"pieter.jpg"_s)}));
        EXPECT_TRUE(af.nietVerwijderd.isEmpty());
        EXPECT_TRUE(af.gewijzigdNietVerwijderd.isEmpty());
        EXPECT_TRUE(af.gewijzigdNietVernieuwd.isEmpty());
    }
    for (const QString& naam : {u"Jan.html"_s, u"index.html"_s, u"eigen.html"_s, u"ander.html"_s})
        EXPECT_TRUE(map.bestaat(naam)) << naam.toStdString();
    EXPECT_FALSE(map.bestaat(u"Pieter.html"_s));
    EXPECT_FALSE(map.bestaat(u"pieter.jpg"_s));
    // The same index again: the page there (perhaps the user's edit of it) stays.
    {
        ClsUitvoerregister run(u"/sjablonen/Site.ksj"_s, map.registers());
        EXPECT_EQ(run.Schrijfmodus(map.pad(u"index.html"_s), NietBestaat, index2), NietBestaat);
        run.Schrijfmodus(map.pad(u"Jan.html"_s), Nieuwer, "j");
        EXPECT_TRUE(run.RondAf(true).verwijderd.isEmpty());
    }
}

// A site made by an earlier version kept its record in the folder, where an upload of the
// folder took it along: it is taken up, its stale pages go, and it leaves the folder.
TEST(ClsUitvoerregister, AnEarlierVersionsRecordInTheFolderIsTakenUpAndLeavesTheFolder)
{
    const Uitvoermap map;
    const QByteArray pieter = QCryptographicHash::hash("Pieter", QCryptographicHash::Sha1).toHex();
    map.maak(u".Site.ksj.uitvoer"_s, "KESTRUM-UITVOER 1\nj\tJan.html\n" + pieter + "\tPieter.html\n");
    map.maak(u"Jan.html"_s);
    map.maak(u"Pieter.html"_s, "Pieter");
    ClsUitvoerregister run(u"/sjablonen/Site.ksj"_s, map.registers());
    run.Schrijfmodus(map.pad(u"Jan.html"_s), Nieuwer, "j");
    const ClsUitvoerregister::Afronding af = run.RondAf(true);
    EXPECT_EQ(af.verwijderd, QStringList{map.pad(u"Pieter.html"_s)});
    EXPECT_TRUE(af.registerfouten.isEmpty()) << af.registerfouten.join(u'|').toStdString();
    EXPECT_TRUE(af.nietGecontroleerd.isEmpty());
    EXPECT_EQ(map.inhoud(), QStringList{u"Jan.html"_s});
    QFile record(run.Registerpad(map.map()));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QByteArray inhoud = record.readAll();
    EXPECT_TRUE(inhoud.startsWith("KESTRUM-UITVOER 3\nMAP\t" + map.map().toUtf8() + "\nSJABLOON\t/sjablonen/Site.ksj\nS"))
        << inhoud.toStdString();
    EXPECT_TRUE(inhoud.endsWith("\tJan.html\n")) << inhoud.toStdString();
}

// A folder that holds files but no record of the template (a site made before records were
// kept): what the run did not write may be a left-out person's page or the user's own, so
// it stays and the run names it, once.
TEST(ClsUitvoerregister, AFolderWithoutARecordKeepsWhatTheRunDidNotWriteAndNamesItOnce)
{
    const Uitvoermap map;
    for (const QString& naam : {u"index.html"_s, u"Pieter.html"_s, u"eigen.html"_s})
        map.maak(naam);
    {
        ClsUitvoerregister afgebroken(u"/sjablonen/Site.ksj"_s, map.registers());
        afgebroken.Schrijfmodus(map.pad(u"index.html"_s), Nieuwer, "i");
        EXPECT_TRUE(afgebroken.RondAf(false).nietGecontroleerd.isEmpty());
    }
    QFile::remove(ClsUitvoerregister(u"/sjablonen/Site.ksj"_s, map.registers()).Registerpad(map.map()));
    {
        ClsUitvoerregister run(u"/sjablonen/Site.ksj"_s, map.registers());
        run.Schrijfmodus(map.pad(u"index.html"_s), Nieuwer, "i");
        run.Schrijfmodus(map.pad(u"Jan.html"_s), Nieuwer, "j");
        map.maak(u"Jan.html"_s);
        const ClsUitvoerregister::Afronding af = run.RondAf(true);
        EXPECT_EQ(af.nietGecontroleerd, (QStringList{map.pad(u"Pieter.html"_s), map.pad(u"eigen.html"_s)}));
        EXPECT_TRUE(af.verwijderd.isEmpty());
    }
    EXPECT_EQ(map.inhoud(), (QStringList{u"Jan.html"_s, u"Pieter.html"_s, u"eigen.html"_s, u"index.html"_s}));
    ClsUitvoerregister volgende(u"/sjablonen/Site.ksj"_s, map.registers());
    volgende.Schrijfmodus(map.pad(u"index.html"_s), Nieuwer, "i");
    EXPECT_TRUE(volgende.RondAf(true).nietGecontroleerd.isEmpty());
}

// A run writes a page whole, an index only when it is not there, and copies a photo; the
// next run leaves the person out and makes another index.
struct Eerstelijn {
    const Uitvoermap& map;
    QString sjabloon = u"/sjablonen/Site.ksj"_s;
    void eerste() const
    {
        ClsUitvoerregister run(sjabloon, map.registers());
        run.Schrijfmodus(map.pad(u"Pieter.html"_s), Nieuwer, QByteArray());
        run.Schrijfmodus(map.pad(u"index.html"_s), NietBestaat, ClsUitvoerregister::VingerafdrukVanTekst(u"met Pieter"));
        run.NoteerKopie(map.pad(u"pieter.jpg"_s));
        map.maak(u"Pieter.html"_s, "<p>Pieter</p>");
        map.maak(u"index.html"_s, "met Pieter");
        map.maak(u"pieter.jpg"_s, "foto");
        ASSERT_TRUE(run.RondAf(true).registerfouten.isEmpty());
    }
    ClsUitvoerregister::Afronding zonderPieter(int32_t verwachteIndexmodus) const
    {
        ClsUitvoerregister run(sjabloon, map.registers());
        EXPECT_EQ(run.Schrijfmodus(map.pad(u"index.html"_s), NietBestaat,
                                   ClsUitvoerregister::VingerafdrukVanTekst(u"zonder Pieter")),
                  verwachteIndexmodus);
        return run.RondAf(true);
    }
};

// What an earlier run wrote and the user changed since (a paragraph added, the page replaced
// by the user's own text) is neither removed nor written over: it stays, named, also by the
// next run, while an unchanged file of the same run goes as before.
TEST(ClsUitvoerregister, AFileAnEarlierRunWroteAndTheUserChangedSinceStaysAndIsNamedByEveryRun)
{
    struct Geval {
        const char* wat;
        QString naam;
        QByteArray inhoud;
    };
    const Geval gevallen[] = {
        {"a paragraph added to the page", u"Pieter.html"_s, "<p>Pieter</p><p>Mijn aanvulling</p>"},
        {"the page replaced by the user's own text", u"Pieter.html"_s, "eigen tekst"},
        {"the photo replaced", u"pieter.jpg"_s, "een andere foto"},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.wat);
        const Uitvoermap map;
        const Eerstelijn lijn{map};
        lijn.eerste();
        map.maak(geval.naam, geval.inhoud);
        map.maak(u"index.html"_s, "met Pieter, en mijn eigen regel");
        for (int run = 0; run < 2; ++run) {
            const ClsUitvoerregister::Afronding af = lijn.zonderPieter(NietBestaat);
            EXPECT_EQ(af.gewijzigdNietVerwijderd, QStringList{map.pad(geval.naam)});
            EXPECT_EQ(af.gewijzigdNietVernieuwd, QStringList{map.pad(u"index.html"_s)});
            const QString anderBestand = geval.naam == u"pieter.jpg"_s ? u"Pieter.html"_s : u"pieter.jpg"_s;
            EXPECT_EQ(af.verwijderd, run == 0 ? QStringList{map.pad(anderBestand)} : QStringList());
            EXPECT_FALSE(map.bestaat(anderBestand));
        }
        QFile bestand(map.pad(geval.naam));
        ASSERT_TRUE(bestand.open(QIODevice::ReadOnly));
        EXPECT_EQ(bestand.readAll(), geval.inhoud);
        QFile index(map.pad(u"index.html"_s));
        ASSERT_TRUE(index.open(QIODevice::ReadOnly));
        EXPECT_EQ(index.readAll(), "met Pieter, en mijn eigen regel");
    }
}

// The site folder renamed away and a new one made under its name, with the user's own index
// and a page under a left-out person's page name: the old record's names are not the new
// folder's files, and the run touches neither.
TEST(ClsUitvoerregister, ANewFolderUnderAnOldFoldersNameKeepsTheUsersFilesOfTheRecordsNames)
{
    const Uitvoermap map;
    const Eerstelijn lijn{map};
    lijn.eerste();
    const QString site = map.map();
    const QString weg = site + u"-oud"_s;
    ASSERT_TRUE(QDir().rename(site, weg));
    const auto terug = qScopeGuard([&] { QDir(weg).removeRecursively(); });
    ASSERT_TRUE(QDir().mkpath(site));
    map.maak(u"index.html"_s, "mijn eigen index");
    map.maak(u"Pieter.html"_s, "mijn eigen pagina over Pieter");
    const ClsUitvoerregister::Afronding af = lijn.zonderPieter(NietBestaat);
    EXPECT_TRUE(af.verwijderd.isEmpty()) << af.verwijderd.join(u'|').toStdString();
    EXPECT_EQ(af.gewijzigdNietVerwijderd, QStringList{map.pad(u"Pieter.html"_s)});
    EXPECT_EQ(af.gewijzigdNietVernieuwd, QStringList{map.pad(u"index.html"_s)});
    EXPECT_EQ(map.inhoud(), (QStringList{u"Pieter.html"_s, u"index.html"_s}));
}

// A user's edited copy of a shipped template, of the same file name, writes into the same
// folder: each keeps a record of its own, so neither removes the other's pages.
TEST(ClsUitvoerregister, TwoTemplatesOfOneFileNameKeepARecordEachAndLeaveTheOthersPages)
{
    const Uitvoermap map;
    const QString geleverd = u"/sjablonen/Website.ksj"_s;
    const QString eigen = u"/mijn sjablonen/Website.ksj"_s;
    EXPECT_NE(ClsUitvoerregister(geleverd, map.registers()).Registerpad(map.map()),
              ClsUitvoerregister(eigen, map.registers()).Registerpad(map.map()));
    const auto draai = [&](const QString& sjabloon, const QStringList& paginas) {
        ClsUitvoerregister run(sjabloon, map.registers());
        for (const QString& pagina : paginas) {
            run.Schrijfmodus(map.pad(pagina), Nieuwer, QByteArray());
            map.maak(pagina, pagina.toUtf8());
        }
        return run.RondAf(true);
    };
    draai(geleverd, {u"a.html"_s, u"b.html"_s});
    draai(eigen, {u"c.html"_s, u"d.html"_s});
    EXPECT_EQ(draai(eigen, {u"c.html"_s}).verwijderd, QStringList{map.pad(u"d.html"_s)});
    EXPECT_EQ(draai(geleverd, {u"a.html"_s}).verwijderd, QStringList{map.pad(u"b.html"_s)});
    EXPECT_EQ(map.inhoud(), (QStringList{u"a.html"_s, u"c.html"_s}));
}

// The record of the version before this one was named by the folder and the template's file
// name: it is taken up once, its pages checked by their SHA-1, and removed; an entry without
// a fingerprint cannot be checked, so its file stays and is named.
TEST(ClsUitvoerregister, ThePreviousVersionsRecordIsTakenUpWithItsFingerprintsAndRemoved)
{
    const Uitvoermap map;
    const QString sjabloon = u"/sjablonen/Site.ksj"_s;
    const QString vorige = map.registers() + u'/'
        + QString::fromLatin1(QCryptographicHash::hash(map.map().toUtf8(), QCryptographicHash::Sha1).toHex().left(20))
        + u"-Site.ksj.uitvoer"_s;
    const auto sha1 = [](const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex(); };
    map.maak(u"Jan.html"_s, "Jan");
    map.maak(u"Pieter.html"_s, "Pieter");
    map.maak(u"Kees.html"_s, "Kees, door mij herschreven");
    map.maak(u"kees.jpg"_s, "foto");
    {
        QFile f(vorige);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("KESTRUM-UITVOER 2\nMAP\t" + map.map().toUtf8() + "\n" + sha1("Jan") + "\tJan.html\n" + sha1("Pieter")
                + "\tPieter.html\n" + sha1("Kees") + "\tKees.html\n-\tkees.jpg\n");
    }
    ClsUitvoerregister run(sjabloon, map.registers());
    run.Schrijfmodus(map.pad(u"Jan.html"_s), Nieuwer, QByteArray());
    const ClsUitvoerregister::Afronding af = run.RondAf(true);
    EXPECT_EQ(af.verwijderd, QStringList{map.pad(u"Pieter.html"_s)});
    EXPECT_EQ(af.gewijzigdNietVerwijderd, QStringList{map.pad(u"Kees.html"_s)});
    EXPECT_EQ(af.nietGecontroleerd, QStringList{map.pad(u"kees.jpg"_s)});
    EXPECT_FALSE(QFile::exists(vorige));
    EXPECT_TRUE(QFile::exists(run.Registerpad(map.map())));
}

// The run's own numbered folder keeps no record: nothing of what is written there is
// fingerprinted, and no record is made for it.
TEST(ClsUitvoerregister, AFolderWithoutARecordCostsNoFingerprintAndGetsNoRecord)
{
    const Uitvoermap map;
    ClsUitvoerregister run(u"/sjablonen/Parenteel.ksj"_s, map.registers(), map.map());
    EXPECT_FALSE(run.HoudtBij(map.pad(u"Parenteel.html"_s)));
    int gevraagd = 0;
    const auto afdruk = [&] {
        ++gevraagd;
        return QByteArray();
    };
    for (const int32_t modus : {Overschrijven, Nieuwer, NietBestaat})
        EXPECT_EQ(run.Schrijfmodus(map.pad(u"Parenteel.html"_s), modus, afdruk), modus);
    map.maak(u"Parenteel.html"_s);
    EXPECT_EQ(gevraagd, 0);
    EXPECT_TRUE(run.RondAf(true).nietGecontroleerd.isEmpty());
    EXPECT_TRUE(QDir(map.registers()).isEmpty());
}

} // namespace
