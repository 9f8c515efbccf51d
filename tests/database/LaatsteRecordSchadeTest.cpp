// A table whose last record a disk cut or damaged, in a saved tree and in a working folder
// left by a session: the open says which table and what of the record it kept or left out,
// the tree opens with the rest, and the save writes what was read, so that the tree opened
// again holds what was said.

#include "database/ClsDatabase.h"
#include "database/ClsStamboomcontainer.h"
#include "database/ContainerTesthulp.h"
#include "database/DatabaseTesthulp.h"
#include "database/Werkmapcrash.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Tabelveld = ClsBestandMetTekstrecords ClsDatabase::*;

const QString Laatste = u"Laatste tekst"_s;

enum class Schade {
    EindeAfgekapt,        // the terminator's last byte gone: the text is whole
    TekstAfgekapt,        // cut inside the text: its first two letters are left
    KopAfgekapt,          // cut inside the head, before the id: nothing of it can be kept
    LengteOmgedraaid,     // a bit of the length field flipped: it reaches past the file
    EindeOmgedraaid,      // a bit of the terminator flipped
};
enum class Plaats { Stamboombestand, Werkmap };

struct Geval {
    const char* naam;
    Tabelveld tabel;
    Schade schade;
    Plaats plaats;
};

// The text the open keeps of the damaged record; empty when it keeps nothing.
QString bewaard(Schade schade)
{
    switch (schade) {
    case Schade::TekstAfgekapt:
        return Laatste.left(2);
    case Schade::KopAfgekapt:
        return QString();
    default:
        return Laatste;
    }
}

QByteArray beschadig(QByteArray bytes, Schade schade)
{
    // The last record: 16 bytes of head, the text in UTF-16 and its two-byte terminator.
    const qsizetype begin = bytes.size() - 16 - (Laatste.size() * 2 + 2);
    switch (schade) {
    case Schade::EindeAfgekapt:
        bytes.chop(1);
        break;
    case Schade::TekstAfgekapt:
        bytes.truncate(begin + 16 + 5);
        break;
    case Schade::KopAfgekapt:
        bytes.truncate(begin + 6);
        break;
    case Schade::LengteOmgedraaid:
        bytes[begin + 13] = char(bytes[begin + 13] ^ 0x40);
        break;
    case Schade::EindeOmgedraaid:
        bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x10);
        break;
    }
    return bytes;
}

class LaatsteRecordSchade : public ::testing::TestWithParam<Geval> {};

QString alleMeldingen(const ScriptGebruikersdiensten& gebruiker, qsizetype vanaf = 0)
{
    QString alles;
    const QList<ScriptGebruikersdiensten::Melding> meldingen = gebruiker.meldingen();
    for (qsizetype i = vanaf; i < meldingen.size(); ++i)
        alles += meldingen[i].tekst + u'\n';
    return alles;
}

// The saved tree at pad opened and left as a kill leaves it; then the file of a table in its
// working folder given the bytes beschadig makes of it, and either the folder left for the
// next open to take up, or the tree file packed anew from it and the folder gone, so that
// the next open unpacks the damaged table.
void beschadigTabel(const QString& pad, const QString& tabelbestand, const std::function<QByteArray(QByteArray)>& beschadig,
                    Plaats plaats)
{
    const QString werkmap = WerkmapVanStamboom(pad);
    {
        auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
        ASSERT_TRUE(db->openStamboom(false));
        sluitAlsGedood(db);
    }
    const QByteArray na = beschadig(leesBestandsinhoud(tabelbestand));
    ASSERT_FALSE(na.isEmpty());
    QFile::remove(tabelbestand);
    ASSERT_NO_FATAL_FAILURE(zetBestandsinhoud(tabelbestand, na));
    if (plaats == Plaats::Werkmap) {
        markeerWerkmap(QFileInfo(pad).path());
        return;
    }
    // Packed with the tree file's own record.
    const QByteArray kop = leesBestandsinhoud(pad).left(Stamboomrecord::Grootte);
    ASSERT_EQ(kop.size(), Stamboomrecord::Grootte);
    std::array<uint8_t, Stamboomrecord::Grootte> record{};
    std::copy(kop.begin(), kop.end(), reinterpret_cast<char*>(record.data()));
    Containertest::NepStamboomgegevens gegevens(werkmap, u"Familie"_s, pad);
    gegevens.record = Stamboomrecord::uitBytes(record);
    ClsStamboomcontainer pakker(&gegevens, true, werkmap, u"Familie"_s, pad);
    ASSERT_TRUE(pakker.Pack());
    ASSERT_TRUE(QDir(werkmap).removeRecursively());
}

void maakNieuweStamboom(const QString& pad)
{
    Databasetest::zorgVoorPakker();
    ClsDatabase nieuw(pad, Directmodus);
    ASSERT_TRUE(nieuw.nieuweStamboom(QString()));
}

} // namespace

TEST_P(LaatsteRecordSchade, TheOpenSaysTheTableAndWhatWasLeftOutAndTheSaveWritesWhatWasRead)
{
    const Geval geval = GetParam();
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    QTemporaryDir map;
    const QString pad = map.path() + u"/Familie.kstf"_s;
    ASSERT_NO_FATAL_FAILURE(maakNieuweStamboom(pad));
    uint32_t laatsteId = 0;
    uint32_t persoon = 0;
    QString tabelbestand;
    {
        // Every text table of the cases ends with the same text; a person bears the last first
        // name and surname.
        ClsDatabase db(pad, Directmodus);
        ASSERT_TRUE(db.openStamboom(false));
        ASSERT_TRUE(db.zetBulkModus(Geheugenmodus, true));
        for (Tabelveld t : {&ClsDatabase::voornamen, &ClsDatabase::achternamen, &ClsDatabase::notities,
                             &ClsDatabase::plaatsen, &ClsDatabase::beroepen}) {
            (db.*t).tekstId(u"Anna"_s, true);
            (db.*t).tekstId(u"Bakker"_s, true);
        }
        persoon = db.voegPersoonToe(Databasetest::maakPersoon(db, 0, Laatste, Laatste), false);
        for (Tabelveld t : {&ClsDatabase::notities, &ClsDatabase::plaatsen, &ClsDatabase::beroepen})
            (db.*t).tekstId(Laatste, true);
        laatsteId = (db.*geval.tabel).vindTekst(Laatste);
        ASSERT_NE(laatsteId, 0u);
        ASSERT_TRUE(db.zetBulkModus(Directmodus, true));
        ASSERT_TRUE(db.bewaarStamboom());
        tabelbestand = (db.*geval.tabel).bestandsnaam();
        db.sluitStamboom();
    }
    const QByteArray slot = QByteArray(reinterpret_cast<const char*>(Laatste.utf16()), Laatste.size() * 2) + QByteArray(2, '\0');
    ASSERT_NO_FATAL_FAILURE(beschadigTabel(
        pad, tabelbestand,
        [&](const QByteArray& voor) { return voor.endsWith(slot) ? beschadig(voor, geval.schade) : QByteArray(); },
        geval.plaats));

    const QString naam = QFileInfo(tabelbestand).fileName();
    const QString kept = bewaard(geval.schade);
    {
        ClsDatabase db(pad, Directmodus);
        ASSERT_TRUE(db.openStamboom(false)) << alleMeldingen(gebruiker).toStdString();
        const QString gezegd = alleMeldingen(gebruiker);
        EXPECT_TRUE(gezegd.contains(naam)) << gezegd.toStdString();
        if (kept.isEmpty()) {
            EXPECT_TRUE(gezegd.contains(u"weggelaten"_s)) << gezegd.toStdString();
        } else {
            EXPECT_TRUE(gezegd.contains(u'"' + kept + u'"')) << gezegd.toStdString();
        }
        // The open marks nothing changed for the damage; a session's folder taken up holds edits.
        EXPECT_EQ(db.isGewijzigd(), geval.plaats == Plaats::Werkmap) << "the save writes the table as read";
        EXPECT_EQ((db.*geval.tabel).vindTekst(kept), kept.isEmpty() ? 0u : laatsteId);
        EXPECT_NE((db.*geval.tabel).vindTekst(u"Bakker"_s), 0u) << "the records before it stand";
        const qsizetype eerder = gebruiker.meldingen().size();
        EXPECT_TRUE(db.bewaarStamboom()) << alleMeldingen(gebruiker, eerder).toStdString();
        EXPECT_FALSE(alleMeldingen(gebruiker, eerder).contains(u"fout"_s)) << alleMeldingen(gebruiker, eerder).toStdString();
        // A text added later never takes the id of the one kept.
        const uint32_t nieuw = (db.*geval.tabel).tekstId(u"Nieuw"_s, true);
        if (!kept.isEmpty()) {
            EXPECT_GT(nieuw, laatsteId);
        }
        EXPECT_TRUE(db.bewaarStamboom());
        db.sluitStamboom();
    }
    // Opened again, the tree is what was said, and nothing more is said.
    const qsizetype eerder = gebruiker.meldingen().size();
    ClsDatabase db(pad, Directmodus);
    ASSERT_TRUE(db.openStamboom(false));
    EXPECT_EQ(alleMeldingen(gebruiker, eerder).toStdString(), std::string());
    EXPECT_EQ((db.*geval.tabel).vindTekst(kept), kept.isEmpty() ? 0u : laatsteId);
    EXPECT_NE((db.*geval.tabel).vindTekst(u"Nieuw"_s), 0u);
    const ClsPersoonRecord p = db.personen.kopieerRecord(persoon);
    if (geval.tabel == &ClsDatabase::voornamen)
        EXPECT_EQ(db.voornamen.geefTekst(uint32_t(p.VoornaamId)), kept.isEmpty() ? QString() : kept);
    else
        EXPECT_EQ(db.voornamen.geefTekst(uint32_t(p.VoornaamId)), Laatste);
    db.sluitStamboom();
}

INSTANTIATE_TEST_SUITE_P(
    Gevallen, LaatsteRecordSchade,
    ::testing::Values(
        Geval{"first names cut at the end in the tree file", &ClsDatabase::voornamen, Schade::EindeAfgekapt, Plaats::Stamboombestand},
        Geval{"first names cut in the text in a working folder", &ClsDatabase::voornamen, Schade::TekstAfgekapt, Plaats::Werkmap},
        Geval{"places cut in the head in the tree file", &ClsDatabase::plaatsen, Schade::KopAfgekapt, Plaats::Stamboombestand},
        Geval{"surnames length flipped in a working folder", &ClsDatabase::achternamen, Schade::LengteOmgedraaid, Plaats::Werkmap},
        Geval{"surnames cut in the text in the tree file", &ClsDatabase::achternamen, Schade::TekstAfgekapt, Plaats::Stamboombestand},
        Geval{"notes terminator flipped in the tree file", &ClsDatabase::notities, Schade::EindeOmgedraaid, Plaats::Stamboombestand},
        Geval{"notes cut in the head in a working folder", &ClsDatabase::notities, Schade::KopAfgekapt, Plaats::Werkmap},
        Geval{"places cut at the end in a working folder", &ClsDatabase::plaatsen, Schade::EindeAfgekapt, Plaats::Werkmap},
        Geval{"places length flipped in the tree file", &ClsDatabase::plaatsen, Schade::LengteOmgedraaid, Plaats::Stamboombestand},
        Geval{"occupations terminator flipped in a working folder", &ClsDatabase::beroepen, Schade::EindeOmgedraaid, Plaats::Werkmap},
        Geval{"occupations cut in the text in the tree file", &ClsDatabase::beroepen, Schade::TekstAfgekapt, Plaats::Stamboombestand}),
    [](const ::testing::TestParamInfo<Geval>& info) {
        std::string naam = info.param.naam;
        for (char& c : naam)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return naam;
    });

// A list table (persons, facts) whose file ends in a record cut short: a record is of no use
// in part, so it is left out, said, and the save writes the list as read.
TEST(LaatsteRecordSchadeInLijst, ARecordCutShortAtTheEndOfAListIsLeftOutSaidAndTheSaveWritesTheListAsRead)
{
    enum class Lijst { Personen, Feiten };
    struct Lijstgeval {
        const char* naam;
        Lijst lijst;
        Plaats plaats;
    };
    for (const Lijstgeval geval : {Lijstgeval{"persons in the tree file", Lijst::Personen, Plaats::Stamboombestand},
                                   Lijstgeval{"persons in a working folder", Lijst::Personen, Plaats::Werkmap},
                                   Lijstgeval{"facts in the tree file", Lijst::Feiten, Plaats::Stamboombestand},
                                   Lijstgeval{"facts in a working folder", Lijst::Feiten, Plaats::Werkmap}}) {
        SCOPED_TRACE(geval.naam);
        ScriptGebruikersdiensten gebruiker;
        const ZonderDebuglog stil;
        QTemporaryDir map;
        const QString pad = map.path() + u"/Familie.kstf"_s;
        ASSERT_NO_FATAL_FAILURE(maakNieuweStamboom(pad));
        constexpr uint32_t Aantal = 5;
        const auto aantal = [&](ClsDatabase& db) {
            return geval.lijst == Lijst::Personen ? db.personen.aantal() : db.feiten.aantal();
        };
        QString bestand;
        {
            ClsDatabase db(pad, Directmodus);
            ASSERT_TRUE(db.openStamboom(false));
            ASSERT_TRUE(db.zetBulkModus(Geheugenmodus, true));
            for (uint32_t i = 0; i < Aantal; ++i) {
                const uint32_t id = db.voegPersoonToe(Databasetest::maakPersoon(db, 0, u"Vries"_s, u"Kind"_s + QString::number(i)), false);
                ClsFeitRecord feit;
                feit.Soort = ClsFeitRecord::Beroep;
                ASSERT_NE(db.voegFeitToe(id, Joinsoort::Persoon, feit, false), 0u);
            }
            ASSERT_TRUE(db.zetBulkModus(Directmodus, true));
            ASSERT_TRUE(db.bewaarStamboom());
            ASSERT_EQ(aantal(db), Aantal);
            bestand = geval.lijst == Lijst::Personen ? db.personen.bestandsnaam() : db.feiten.bestandsnaam();
            db.sluitStamboom();
        }
        ASSERT_NO_FATAL_FAILURE(beschadigTabel(pad, bestand, [](QByteArray b) { return b.chopped(3); }, geval.plaats));
        {
            ClsDatabase db(pad, Directmodus);
            ASSERT_TRUE(db.openStamboom(false)) << alleMeldingen(gebruiker).toStdString();
            const QString gezegd = alleMeldingen(gebruiker);
            EXPECT_TRUE(gezegd.contains(QFileInfo(bestand).fileName())) << gezegd.toStdString();
            EXPECT_TRUE(gezegd.contains(u"weggelaten"_s)) << gezegd.toStdString();
            EXPECT_EQ(aantal(db), Aantal - 1);
            EXPECT_EQ(db.isGewijzigd(), geval.plaats == Plaats::Werkmap);
            const qsizetype eerder = gebruiker.meldingen().size();
            EXPECT_TRUE(db.bewaarStamboom()) << alleMeldingen(gebruiker, eerder).toStdString();
            db.sluitStamboom();
        }
        const qsizetype eerder = gebruiker.meldingen().size();
        ClsDatabase db(pad, Directmodus);
        ASSERT_TRUE(db.openStamboom(false));
        EXPECT_EQ(alleMeldingen(gebruiker, eerder).toStdString(), std::string());
        EXPECT_EQ(aantal(db), Aantal - 1);
        db.sluitStamboom();
    }
}
