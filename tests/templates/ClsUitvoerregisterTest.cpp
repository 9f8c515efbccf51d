// The record of what a template's runs published in a folder: a run made whole removes what
// an earlier run of the same template put there and it no longer publishes, and nothing
// else; a run not made whole removes nothing and forgets nothing.

#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsUitvoerregister.h"

#include <QDir>
#include <QFile>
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
    const QByteArray index1 = ClsUitvoerregister::Vingerafdruk("index met Pieter");
    const QByteArray index2 = ClsUitvoerregister::Vingerafdruk("index zonder Pieter");
    // The first run: two pages, a copied photo and the index, which is not there yet.
    {
        ClsUitvoerregister run(u"/sjablonen/Site.ksj"_s, map.registers());
        EXPECT_EQ(run.Schrijfmodus(map.pad(u"Jan.html"_s), Nieuwer, "j"), Nieuwer);
        EXPECT_EQ(run.Schrijfmodus(map.pad(u"Pieter.html"_s), Nieuwer, "p"), Nieuwer);
        EXPECT_EQ(run.Schrijfmodus(map.pad(u"index.html"_s), NietBestaat, index1), NietBestaat);
        run.NoteerKopie(map.pad(u"pieter.jpg"_s));
        for (const QString& naam : {u"Jan.html"_s, u"Pieter.html"_s, u"index.html"_s, u"pieter.jpg"_s})
            map.maak(naam);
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
        // A page of the user's own that the run would make only when it is not there stays.
        EXPECT_EQ(run.Schrijfmodus(map.pad(u"eigen.html"_s), NietBestaat, "e"), NietBestaat);
        const ClsUitvoerregister::Afronding af = run.RondAf(true);
        EXPECT_EQ(af.verwijderd, (QStringList{map.pad(u"Pieter.html"_s), map.pad(u"pieter.jpg"_s)}));
        EXPECT_TRUE(af.nietVerwijderd.isEmpty());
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
    map.maak(u".Site.ksj.uitvoer"_s, "KESTRUM-UITVOER 1\nj\tJan.html\np\tPieter.html\n");
    map.maak(u"Jan.html"_s);
    map.maak(u"Pieter.html"_s);
    ClsUitvoerregister run(u"/sjablonen/Site.ksj"_s, map.registers());
    run.Schrijfmodus(map.pad(u"Jan.html"_s), Nieuwer, "j");
    const ClsUitvoerregister::Afronding af = run.RondAf(true);
    EXPECT_EQ(af.verwijderd, QStringList{map.pad(u"Pieter.html"_s)});
    EXPECT_TRUE(af.registerfouten.isEmpty()) << af.registerfouten.join(u'|').toStdString();
    EXPECT_TRUE(af.nietGecontroleerd.isEmpty());
    EXPECT_EQ(map.inhoud(), QStringList{u"Jan.html"_s});
    QFile record(run.Registerpad(map.map()));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(record.readAll(), "KESTRUM-UITVOER 2\nMAP\t" + map.map().toUtf8() + "\nj\tJan.html\n");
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

} // namespace
