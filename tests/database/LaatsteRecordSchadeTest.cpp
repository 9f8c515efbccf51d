// A table whose last record a disk cut or damaged, in a saved tree and in a working folder
// left by a session: the open says which table and what of the record it kept or left out,
// the tree opens with the rest, and the save writes what was read, so that the tree opened
// again holds what was said.

#include "database/ClsDatabase.h"
#include "database/ClsStamboomcontainer.h"
#include "database/ContainerTesthulp.h"
#include "database/DatabaseTesthulp.h"
#include "database/Werkmapcrash.h"
#include "../store/NepBoomweergave.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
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
        // The open marks nothing changed for the damage (the next save writes the table as
        // read); a folder a session left holds that session's edits.
        EXPECT_EQ(db.isGewijzigd(), geval.plaats == Plaats::Werkmap);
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
        QString gezegd;
        {
            ClsDatabase db(pad, Directmodus);
            ASSERT_TRUE(db.openStamboom(false)) << alleMeldingen(gebruiker).toStdString();
            gezegd = alleMeldingen(gebruiker);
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
        // The list reads whole; the join that still names the lost record says it again, as
        // the first open did.
        const QString opnieuw = alleMeldingen(gebruiker, eerder);
        const qsizetype begin = opnieuw.indexOf(u"): "_s) + 3;
        const QString verlies = opnieuw.mid(begin, opnieuw.indexOf(u'\r', begin) - begin);
        EXPECT_TRUE(verlies.contains(u" ontbreekt bij "_s) && !opnieuw.contains(u"weggelaten"_s) && gezegd.contains(verlies))
            << opnieuw.toStdString() << " after: " << gezegd.toStdString();
        EXPECT_EQ(aantal(db), Aantal - 1);
        db.sluitStamboom();
    }
}

namespace {

// The places of the damage table, each the birth place of one person.
const QStringList Plaatsen{u"Amsterdam"_s, u"Brussel"_s, u"Culemborg"_s, u"Delft"_s};

enum class Tekstschade {
    MarkerLaatste,     // a bit of the last record's marker flipped
    IdNulLaatste,      // the last record's id 0: read as deleted
    IdNulMidden,
    LengtePlusMidden,  // a middle record's length 2 more
    LengteMinMidden,   // 2 less
    EindeMidden,       // a middle record's terminator damaged
    KopAfgekapt,       // the file cut inside the last record's head, before its id is whole
    OpGrensAfgekapt,   // the file cut where the last record begins: what is left reads whole
};

struct Tekstgeval {
    const char* naam;
    Tekstschade schade;
    Plaats plaats;
    int record;       // the place damaged (0-based)
    bool bewaard;     // its text kept, else lost
};

QByteArray utf16(const QString& tekst)
{
    return QByteArray(reinterpret_cast<const char*>(tekst.utf16()), tekst.size() * 2);
}

QByteArray beschadigTekst(QByteArray bytes, const Tekstgeval& g)
{
    const QString tekst = Plaatsen[g.record];
    const qsizetype begin = bytes.indexOf(utf16(tekst) + QByteArray(2, '\0')) - 16;
    if (begin < 0)
        return {};
    const qsizetype einde = begin + 16 + tekst.size() * 2 + 2;
    const auto zetWoord = [&](qsizetype op, uint32_t waarde) { qToLittleEndian(waarde, bytes.data() + op); };
    switch (g.schade) {
    case Tekstschade::MarkerLaatste:
        bytes[begin + 1] = char(bytes[begin + 1] ^ 0x04);
        break;
    case Tekstschade::IdNulLaatste:
    case Tekstschade::IdNulMidden:
        zetWoord(begin + 4, 0);
        break;
    case Tekstschade::LengtePlusMidden:
        zetWoord(begin + 12, qFromLittleEndian<uint32_t>(bytes.constData() + begin + 12) + 2);
        break;
    case Tekstschade::LengteMinMidden:
        zetWoord(begin + 12, qFromLittleEndian<uint32_t>(bytes.constData() + begin + 12) - 2);
        break;
    case Tekstschade::EindeMidden:
        bytes[einde - 2] = 'x';
        break;
    case Tekstschade::KopAfgekapt:
        bytes.truncate(begin + 6);
        break;
    case Tekstschade::OpGrensAfgekapt:
        bytes.truncate(begin);
        break;
    }
    return bytes;
}

class Tekstrecordschade : public ::testing::TestWithParam<Tekstgeval> {};

} // namespace

// Every damage form of a text record, in the middle or last: the open says the table, its
// file and what it kept, or the persons whose place is now missing; the places that survive
// stand; a new place takes an id no record named, so that no person who was born in a lost
// place is born in the new one; and the save writes the table as read.
TEST_P(Tekstrecordschade, TheOpenSaysWhatWasKeptOrWhoLostATextAndANewTextTakesAFreshId)
{
    const Tekstgeval geval = GetParam();
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    QTemporaryDir map;
    const QString pad = map.path() + u"/Familie.kstf"_s;
    ASSERT_NO_FATAL_FAILURE(maakNieuweStamboom(pad));
    std::vector<uint32_t> plaatsIds;
    std::vector<uint32_t> personen;
    QString bestand;
    {
        ClsDatabase db(pad, Directmodus);
        ASSERT_TRUE(db.openStamboom(false));
        ASSERT_TRUE(db.zetBulkModus(Geheugenmodus, true));
        for (const QString& plaats : Plaatsen) {
            plaatsIds.push_back(db.plaatsen.tekstId(plaats, true));
            ClsPersoonRecord p = Databasetest::maakPersoon(db, 0, u"Vries"_s, u"Kind uit "_s + plaats);
            p.PlaatsIdGeboorte = int32_t(plaatsIds.back());
            personen.push_back(db.voegPersoonToe(p, false));
        }
        ASSERT_TRUE(db.zetBulkModus(Directmodus, true));
        ASSERT_TRUE(db.bewaarStamboom());
        bestand = db.plaatsen.bestandsnaam();
        db.sluitStamboom();
    }
    const uint32_t hoogste = *std::max_element(plaatsIds.begin(), plaatsIds.end());
    ASSERT_NO_FATAL_FAILURE(beschadigTabel(pad, bestand, [&](const QByteArray& b) { return beschadigTekst(b, geval); },
                                           geval.plaats));
    const uint32_t persoon = personen[size_t(geval.record)];
    const uint32_t plaatsId = plaatsIds[size_t(geval.record)];
    const QString verloren = u"tekst "_s + QString::number(plaatsId) + u" ontbreekt bij persoon "_s + QString::number(persoon);
    const QString gezegdBewaard = u'"' + Plaatsen[geval.record] + u'"';
    uint32_t nieuw = 0;
    {
        ClsDatabase db(pad, Directmodus);
        ASSERT_TRUE(db.openStamboom(false)) << alleMeldingen(gebruiker).toStdString();
        const QString gezegd = alleMeldingen(gebruiker);
        EXPECT_TRUE(gezegd.contains(QFileInfo(bestand).fileName())) << gezegd.toStdString();
        EXPECT_TRUE(gezegd.contains(geval.bewaard ? gezegdBewaard : verloren)) << gezegd.toStdString();
        for (size_t i = 0; i < plaatsIds.size(); ++i) {
            const bool weg = int(i) == geval.record && !geval.bewaard;
            EXPECT_EQ(db.plaatsen.geefTekst(plaatsIds[i]), weg ? QString() : Plaatsen[qsizetype(i)]) << i;
        }
        nieuw = db.plaatsen.tekstId(u"Eindhoven"_s, true);
        EXPECT_GT(nieuw, hoogste) << "the new place took an id a record named";
        EXPECT_NE(db.plaatsen.geefTekst(uint32_t(db.personen.kopieerRecord(persoon).PlaatsIdGeboorte)), u"Eindhoven"_s);
        const qsizetype eerder = gebruiker.meldingen().size();
        EXPECT_TRUE(db.bewaarStamboom()) << alleMeldingen(gebruiker, eerder).toStdString();
        db.sluitStamboom();
    }
    // What was read stands; a text kept is no damage any more, a text lost is said again.
    const qsizetype eerder = gebruiker.meldingen().size();
    ClsDatabase db(pad, Directmodus);
    ASSERT_TRUE(db.openStamboom(false));
    const QString gezegd = alleMeldingen(gebruiker, eerder);
    if (geval.bewaard)
        EXPECT_EQ(gezegd.toStdString(), std::string());
    else
        EXPECT_TRUE(gezegd.contains(verloren)) << gezegd.toStdString();
    EXPECT_EQ(db.plaatsen.vindTekst(u"Eindhoven"_s), nieuw);
    EXPECT_EQ(db.plaatsen.geefTekst(plaatsId), geval.bewaard ? Plaatsen[geval.record] : QString());
    EXPECT_GT(db.plaatsen.tekstId(u"Groningen"_s, true), nieuw);
    db.sluitStamboom();
}

INSTANTIATE_TEST_SUITE_P(
    Vormen, Tekstrecordschade,
    ::testing::Values(
        Tekstgeval{"last marker flipped", Tekstschade::MarkerLaatste, Plaats::Stamboombestand, 3, true},
        Tekstgeval{"last id 0", Tekstschade::IdNulLaatste, Plaats::Stamboombestand, 3, false},
        Tekstgeval{"middle id 0", Tekstschade::IdNulMidden, Plaats::Stamboombestand, 1, false},
        Tekstgeval{"middle length plus 2", Tekstschade::LengtePlusMidden, Plaats::Stamboombestand, 1, true},
        Tekstgeval{"middle length minus 2 in a working folder", Tekstschade::LengteMinMidden, Plaats::Werkmap, 2, true},
        Tekstgeval{"middle terminator damaged", Tekstschade::EindeMidden, Plaats::Stamboombestand, 1, true},
        Tekstgeval{"cut in the last head in a working folder", Tekstschade::KopAfgekapt, Plaats::Werkmap, 3, false},
        Tekstgeval{"cut on the last record's start", Tekstschade::OpGrensAfgekapt, Plaats::Stamboombestand, 3, false}),
    [](const ::testing::TestParamInfo<Tekstgeval>& info) {
        std::string naam = info.param.naam;
        for (char& c : naam)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return naam;
    });

// A list table that lost a record or holds two with one id: said, and a new record never
// takes an id the lost one held, whether the file's bytes still name it or only other tables
// do. A file cut on a record's start reads whole: only what names the lost record finds it,
// at every open, and raises the bound from there.
TEST(LijstrecordSchade, ALostOrDuplicatedRecordIsSaidAndANewRecordTakesAnIdNoRecordNamed)
{
    enum class Vorm { AfgekaptMetId, AfgekaptZonderId, AfgekaptOpGrens, DubbelId };
    enum class Lijst { Personen, Feiten, Materialen };
    // What else names the person with the highest id.
    enum class Verbinding {
        Geen,
        Koppeling,   // a link pair with the first person, no relation
        Relatie,     // a marriage to the first person whose links are taken out: the relation index alone
    };
    struct Lijstgeval {
        const char* naam;
        Vorm vorm;
        Lijst lijst;
        QString gezegd;
        uint32_t over;
        bool laatsteGekoppeld;   // the record with the highest id has a fact or medium, whose join names it
        Verbinding verbinding = Verbinding::Geen;
    };
    constexpr uint32_t Aantal = 5;
    const QString persoon5 = u"persoon 5 ontbreekt bij "_s;
    for (const Lijstgeval& geval :
         {Lijstgeval{"persons cut with the id whole", Vorm::AfgekaptMetId, Lijst::Personen, u"weggelaten"_s, Aantal - 1, false},
          Lijstgeval{"persons cut before the id", Vorm::AfgekaptZonderId, Lijst::Personen, u"weggelaten"_s, Aantal - 1, true},
          Lijstgeval{"persons with one id twice", Vorm::DubbelId, Lijst::Personen, u"een id dat al eerder in het bestand staat (1)"_s,
                     Aantal, true},
          Lijstgeval{"persons cut on a record's start, named by a fact", Vorm::AfgekaptOpGrens, Lijst::Personen,
                     persoon5 + u"feit 5"_s, Aantal - 1, true},
          Lijstgeval{"persons cut on a record's start, named by links", Vorm::AfgekaptOpGrens, Lijst::Personen,
                     persoon5 + u"koppeling met persoon 1"_s, Aantal - 1, false, Verbinding::Koppeling},
          Lijstgeval{"persons cut on a record's start, named by the relation index", Vorm::AfgekaptOpGrens, Lijst::Personen,
                     persoon5 + u"relatie 1"_s, Aantal - 1, false, Verbinding::Relatie},
          Lijstgeval{"facts cut with the id whole", Vorm::AfgekaptMetId, Lijst::Feiten, u"weggelaten"_s, Aantal - 1, true},
          Lijstgeval{"facts cut on a record's start", Vorm::AfgekaptOpGrens, Lijst::Feiten,
                     u"feit 5 ontbreekt bij persoon 5 (Kind4 Vries)"_s, Aantal - 1, true},
          Lijstgeval{"facts with one id twice", Vorm::DubbelId, Lijst::Feiten, u"een id dat al eerder in het bestand staat (1)"_s,
                     Aantal, true},
          Lijstgeval{"media cut on a record's start", Vorm::AfgekaptOpGrens, Lijst::Materialen,
                     u"materiaal 5 ontbreekt bij persoon 5 (Kind4 Vries)"_s, Aantal - 1, true}}) {
        SCOPED_TRACE(geval.naam);
        ScriptGebruikersdiensten gebruiker;
        const ZonderDebuglog stil;
        QTemporaryDir map;
        const QString pad = map.path() + u"/Familie.kstf"_s;
        ASSERT_NO_FATAL_FAILURE(maakNieuweStamboom(pad));
        const auto voegMateriaalToe = [](ClsDatabase& db, uint32_t eigenaar, const QString& pad) {
            ClsMateriaalRecord m;
            m.Id = m.PadId = db.materiaalteksten.tekstId(pad, true);
            m.Type = ClsMateriaalRecord::Afbeelding;
            ClsMateriaalJoinRecord k;
            k.MateriaalGebeurtenis = ClsMateriaalHoofdvenster::GebeurtenisPersoon;
            return db.controleerMateriaalId(eigenaar, Joinsoort::Persoon, m, k, false) ? m.Id : 0u;
        };
        const auto aantal = [&](const ClsDatabase& db) {
            switch (geval.lijst) {
            case Lijst::Personen: return db.personen.aantal();
            case Lijst::Feiten: return db.feiten.aantal();
            case Lijst::Materialen: return db.materialen.aantal();
            }
            return 0u;
        };
        QString bestand;
        uint32_t lengte = 0;
        {
            ClsDatabase db(pad, Directmodus);
            ASSERT_TRUE(db.openStamboom(false));
            ASSERT_TRUE(db.zetBulkModus(Geheugenmodus, true));
            for (uint32_t i = 0; i < Aantal; ++i) {
                const uint32_t id = db.voegPersoonToe(Databasetest::maakPersoon(db, 0, u"Vries"_s, u"Kind"_s + QString::number(i)), false);
                ASSERT_EQ(id, i + 1);
                if (id == Aantal && !geval.laatsteGekoppeld)
                    continue;
                if (geval.lijst == Lijst::Materialen) {
                    ASSERT_EQ(voegMateriaalToe(db, id, u"foto"_s + QString::number(id) + u".jpg"_s), id);
                    continue;
                }
                ClsFeitRecord feit;
                feit.Soort = ClsFeitRecord::Beroep;
                ASSERT_EQ(db.voegFeitToe(id, Joinsoort::Persoon, feit, false), id);
            }
            ASSERT_TRUE(db.zetBulkModus(Directmodus, true));
            if (geval.verbinding == Verbinding::Koppeling) {
                ASSERT_TRUE(db.voegKoppelingToe(Databasetest::koppeling(1, Aantal, 2), false, false, true));
            } else if (geval.verbinding == Verbinding::Relatie) {
                ASSERT_EQ(Databasetest::trouw(db, 1, Aantal), 1u);
                for (const ClsKoppelingRecord& k : db.koppelingen.records()) {
                    if (db.koppelingPositie(k) >= 0) {
                        ASSERT_TRUE(db.verwijderKoppeling(k, false));
                    }
                }
                ASSERT_EQ(db.koppelingen.aantal(), 0u);
            }
            ASSERT_TRUE(db.bewaarStamboom());
            switch (geval.lijst) {
            case Lijst::Personen:
                bestand = db.personen.bestandsnaam();
                lengte = ClsBestandMetGenericListRecords<ClsPersoonRecord>::recordLengte();
                break;
            case Lijst::Feiten:
                bestand = db.feiten.bestandsnaam();
                lengte = ClsBestandMetGenericListRecords<ClsFeitRecord>::recordLengte();
                break;
            case Lijst::Materialen:
                bestand = db.materialen.bestandsnaam();
                lengte = ClsBestandMetGenericListRecords<ClsMateriaalRecord>::recordLengte();
                break;
            }
            db.sluitStamboom();
        }
        // The damage falls on the record with the highest id, wherever the file holds it.
        ASSERT_NO_FATAL_FAILURE(beschadigTabel(pad, bestand, [&](QByteArray b) {
            qsizetype plek = -1;
            for (qsizetype p = 0; p + qsizetype(lengte) <= b.size(); p += lengte)
                if (qFromLittleEndian<uint32_t>(b.constData() + p) == Aantal)
                    plek = p;
            if (plek < 0)
                return QByteArray();
            if (geval.vorm == Vorm::DubbelId) {
                qToLittleEndian<uint32_t>(1, b.data() + plek);
                return b;
            }
            // The record moved to the end, then cut: 3 bytes short, or all but 2 of its bytes.
            const QByteArray record = b.mid(plek, lengte);
            b.remove(plek, lengte);
            b += record;
            return b.chopped(geval.vorm == Vorm::AfgekaptMetId     ? 3
                             : geval.vorm == Vorm::AfgekaptOpGrens ? qsizetype(lengte)
                                                                    : qsizetype(lengte) - 2);
        }, Plaats::Stamboombestand));
        for (int keer = 0; keer < 2; ++keer) {
            SCOPED_TRACE(keer);
            // The open after a save of the tree as read finds the same loss.
            const qsizetype eerder = gebruiker.meldingen().size();
            ClsDatabase db(pad, Directmodus);
            ASSERT_TRUE(db.openStamboom(false)) << alleMeldingen(gebruiker).toStdString();
            const QString gezegd = alleMeldingen(gebruiker, eerder);
            EXPECT_TRUE(gezegd.contains(QFileInfo(bestand).fileName())) << gezegd.toStdString();
            EXPECT_TRUE(gezegd.contains(geval.gezegd)) << gezegd.toStdString();
            EXPECT_EQ(aantal(db), geval.over + uint32_t(keer));
            EXPECT_FALSE(db.isGewijzigd());
            switch (geval.lijst) {
            case Lijst::Feiten: {
                ClsFeitRecord feit;
                feit.Soort = ClsFeitRecord::Beroep;
                EXPECT_GT(db.voegFeitToe(1, Joinsoort::Persoon, feit, false), Aantal);
                break;
            }
            case Lijst::Personen:
                EXPECT_GT(db.voegPersoonToe(Databasetest::maakPersoon(db, 0, u"Nieuw"_s, u"Kind"_s), false), Aantal);
                break;
            case Lijst::Materialen:
                EXPECT_GT(voegMateriaalToe(db, 1, u"nieuw"_s + QString::number(keer) + u".jpg"_s), Aantal);
                break;
            }
            if (geval.vorm != Vorm::AfgekaptOpGrens)
                break;
            EXPECT_TRUE(db.bewaarStamboom());
            db.sluitStamboom();
        }
    }
}

// A person lost from the end of the list and named by more links than one part of the walk
// takes: every part's finds are counted once, the first links named are the first in the
// table, and no new person takes the lost one's id.
TEST(LijstrecordSchade, APersonNamedByLinksInEveryPartOfTheWalkIsSaidOnceWithAllOfThem)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    QTemporaryDir map;
    const QString pad = map.path() + u"/Familie.kstf"_s;
    ASSERT_NO_FATAL_FAILURE(maakNieuweStamboom(pad));
    constexpr uint32_t Links = 70000;
    QString bestand;
    {
        ClsDatabase db(pad, Directmodus);
        ASSERT_TRUE(db.openStamboom(false));
        ASSERT_TRUE(db.zetBulkModus(Geheugenmodus, true));
        for (int i = 0; i < 3; ++i)
            db.voegPersoonToe(Databasetest::maakPersoon(db, 0, u"Vries"_s, u"Kind"_s + QString::number(i)), false);
        std::vector<ClsKoppelingRecord> links;
        for (uint32_t relatie = 1; relatie <= Links; ++relatie)
            links.push_back(Databasetest::koppeling(3, 1 + relatie % 2, 2, relatie));
        ASSERT_TRUE(db.koppelingen.voegRecordsToe(links));
        ASSERT_TRUE(db.zetBulkModus(Directmodus, true));
        ASSERT_TRUE(db.bewaarStamboom());
        bestand = db.personen.bestandsnaam();
        db.sluitStamboom();
    }
    const qsizetype lengte = ClsBestandMetGenericListRecords<ClsPersoonRecord>::recordLengte();
    ASSERT_NO_FATAL_FAILURE(beschadigTabel(pad, bestand, [&](QByteArray b) {
        // Person 3 is the file's last record: cut on its start.
        return qFromLittleEndian<uint32_t>(b.constData() + b.size() - lengte) == 3 ? b.chopped(lengte) : QByteArray();
    }, Plaats::Stamboombestand));
    ClsDatabase db(pad, Directmodus);
    ASSERT_TRUE(db.openStamboom(false));
    const QString gezegd = alleMeldingen(gebruiker);
    EXPECT_TRUE(gezegd.contains(u"persoon 3 ontbreekt bij koppeling met persoon 1, koppeling met persoon 1, koppeling met persoon 1, "_s
                                + QString::number(Links - 3) + u" andere"_s))
        << gezegd.toStdString();
    EXPECT_FALSE(db.isGewijzigd());
    EXPECT_GT(db.voegPersoonToe(Databasetest::maakPersoon(db, 0, u"Nieuw"_s, u"Kind"_s), false), 3u);
    db.sluitStamboom();
}

// An open of a damaged tree that edits nothing writes nothing and marks nothing changed: a
// run without windows that ends sets nothing aside and says nothing of edits, the tree file
// stays as it was, and the next open says the damage again.
TEST(Tekstrecordschade, AnOpenOfADamagedTreeWithoutEditsLeavesItUnchangedAndTheNextOpenSaysTheDamageAgain)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    QTemporaryDir map;
    const QString pad = map.path() + u"/Familie.kstf"_s;
    ASSERT_NO_FATAL_FAILURE(maakNieuweStamboom(pad));
    QString bestand;
    {
        ClsDatabase db(pad, Directmodus);
        ASSERT_TRUE(db.openStamboom(false));
        for (const QString& plaats : Plaatsen)
            db.plaatsen.tekstId(plaats, true);
        ASSERT_TRUE(db.bewaarStamboom());
        bestand = db.plaatsen.bestandsnaam();
        db.sluitStamboom();
    }
    const Tekstgeval geval{"", Tekstschade::LengtePlusMidden, Plaats::Stamboombestand, 1, true};
    ASSERT_NO_FATAL_FAILURE(beschadigTabel(pad, bestand, [&](const QByteArray& b) { return beschadigTekst(b, geval); },
                                           Plaats::Stamboombestand));
    const QByteArray boom = leesBestandsinhoud(pad);
    const QString naam = QFileInfo(bestand).fileName();
    for (int keer = 0; keer < 2; ++keer) {
        SCOPED_TRACE(keer);
        const qsizetype eerder = gebruiker.meldingen().size();
        {
            ClsDatabase db(pad, Directmodus);
            ASSERT_TRUE(db.openStamboom(false));
            EXPECT_FALSE(db.isGewijzigd());
            // The end of a run without windows.
            const QScopedValueRollback sluiten(Nskestrum::Closing, true);
            db.sluitStamboom();
        }
        const QString gezegd = alleMeldingen(gebruiker, eerder);
        EXPECT_TRUE(gezegd.contains(naam)) << gezegd.toStdString();
        EXPECT_FALSE(gezegd.contains(u"opzij gezet"_s)) << gezegd.toStdString();
        EXPECT_EQ(QDir(map.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(
                      QString::fromUtf16(OpzijGezetteWerkmap)), QStringList());
        EXPECT_EQ(leesBestandsinhoud(pad), boom);
    }
}

// A note of the notes tree whose text is gone: the notes text table lost its last text in a
// cut head, where its id cannot be read, or the node's note id was damaged. The open names the
// note by its caption, and a new note never takes the id it names, so that the note never
// shows another note's text.
TEST(Tekstrecordschade, ANoteWhoseTextIsGoneIsNamedByItsCaptionAndANewNoteNeverTakesTheIdItNames)
{
    struct Geval {
        const char* wat;
        bool knoopBeschadigd;   // else the notes text table
    };
    for (const Geval& geval : {Geval{"the text cut in its head", false}, Geval{"the node's note id damaged", true}}) {
        SCOPED_TRACE(geval.wat);
        ScriptGebruikersdiensten gebruiker;
        const ZonderDebuglog stil;
        QTemporaryDir map;
        const QString pad = map.path() + u"/Familie.kstf"_s;
        ASSERT_NO_FATAL_FAILURE(maakNieuweStamboom(pad));
        QString teksten;
        QString knopen;
        uint32_t verloren = 0;
        {
            ClsDatabase db(pad, Directmodus);
            ASSERT_TRUE(db.openStamboom(false));
            NepBoomweergave boom;
            boom.voeg(-1, u"Brieven"_s, db.aantekeningen.tekstId(u"Oom schreef uit Batavia"_s, true));
            verloren = db.aantekeningen.tekstId(Laatste, true);
            boom.voeg(-1, u"Erfenis"_s, verloren);
            db.aantekeningNodes.zetBoomweergave(&boom);
            ASSERT_TRUE(db.aantekeningNodes.schrijfBoom());
            db.aantekeningNodes.zetBoomweergave(nullptr);
            ASSERT_TRUE(db.bewaarStamboom());
            teksten = db.aantekeningen.bestandsnaam();
            knopen = db.aantekeningNodes.bestandsnaam();
            db.sluitStamboom();
        }
        if (geval.knoopBeschadigd) {
            // The last node's note id, 9 bytes before the end, names a text no record holds.
            verloren += 0x100;
            ASSERT_NO_FATAL_FAILURE(beschadigTabel(
                pad, knopen,
                [&](QByteArray b) {
                    qToLittleEndian<uint32_t>(verloren, b.data() + b.size() - 9);
                    return b;
                },
                Plaats::Stamboombestand));
        } else {
            ASSERT_NO_FATAL_FAILURE(beschadigTabel(
                pad, teksten, [](const QByteArray& b) { return beschadig(b, Schade::KopAfgekapt); }, Plaats::Stamboombestand));
        }
        ClsDatabase db(pad, Directmodus);
        ASSERT_TRUE(db.openStamboom(false));
        const QString gezegd = alleMeldingen(gebruiker);
        EXPECT_TRUE(gezegd.contains(u"tekst "_s + QString::number(verloren) + u" ontbreekt bij aantekening \"Erfenis\""_s))
            << gezegd.toStdString();
        EXPECT_GT(db.aantekeningen.tekstId(u"Nieuwe aantekening"_s, true), verloren);
        db.sluitStamboom();
    }
}

// A text that only relations or only groups name, its id read as 0 (deleted): the open reads
// the relations and the groups at every open, so it says who lost the text and no new text
// takes its id, which those records would then show.
TEST(Tekstrecordschade, ATextOnlyRelationsOrGroupsNameIsSaidWhenLostAndANewTextNeverTakesItsId)
{
    struct Geval {
        const char* naam;
        Tabelveld tabel;
        bool groep;   // named by a group, else by a relation's reason of divorce
    };
    for (const Geval& geval : {Geval{"reason of divorce", &ClsDatabase::redenenScheiding, false},
                               Geval{"group name", &ClsDatabase::groepteksten, true}}) {
        SCOPED_TRACE(geval.naam);
        ScriptGebruikersdiensten gebruiker;
        const ZonderDebuglog stil;
        QTemporaryDir map;
        const QString pad = map.path() + u"/Familie.kstf"_s;
        ASSERT_NO_FATAL_FAILURE(maakNieuweStamboom(pad));
        const QString tekst = u"Verloren tekst"_s;
        uint32_t id = 0;
        QString noemer;
        QString bestand;
        {
            ClsDatabase db(pad, Directmodus);
            ASSERT_TRUE(db.openStamboom(false));
            ClsBestandMetTekstrecords& teksten = db.*geval.tabel;
            ASSERT_NE(teksten.tekstId(u"Eerste"_s, true), 0u);
            id = teksten.tekstId(tekst, true);
            if (geval.groep) {
                ClsGroepRecord g;
                g.zetSoort(ClsGroepRecord::Selectiegroep);
                g.NaamId = id;
                ASSERT_TRUE(db.voegGroepToe(g));
                noemer = u"groep "_s + QString::number(g.Id);
            } else {
                const uint32_t man = db.voegPersoonToe(Databasetest::maakPersoon(db, 0, u"Vries"_s, u"Jan"_s), false);
                const uint32_t vrouw
                    = db.voegPersoonToe(Databasetest::maakPersoon(db, 0, u"Bos"_s, u"Els"_s, ClsPersoonRecord::Vrouw), false);
                const uint32_t relatie = Databasetest::trouw(db, man, vrouw);
                ClsRelatieRecord r = db.leesRelatie(relatie, false);
                r.RedenIdOntbintenis = id;
                ASSERT_TRUE(db.bewaarRelatie(r, false));
                ASSERT_TRUE(db.relatieStore.lees(relatie, r));
                ASSERT_EQ(r.RedenIdOntbintenis, id);
                noemer = u"relatie "_s + QString::number(relatie);
            }
            ASSERT_TRUE(db.bewaarStamboom());
            bestand = teksten.bestandsnaam();
            db.sluitStamboom();
        }
        ASSERT_NO_FATAL_FAILURE(beschadigTabel(pad, bestand, [&](QByteArray b) {
            const qsizetype begin = b.indexOf(utf16(tekst) + QByteArray(2, '\0')) - 16;
            if (begin < 0)
                return QByteArray();
            qToLittleEndian<uint32_t>(0, b.data() + begin + 4);
            return b;
        }, Plaats::Stamboombestand));
        ClsDatabase db(pad, Directmodus);
        ASSERT_TRUE(db.openStamboom(false)) << alleMeldingen(gebruiker).toStdString();
        const QString gezegd = alleMeldingen(gebruiker);
        EXPECT_TRUE(gezegd.contains(u"tekst "_s + QString::number(id) + u" ontbreekt bij "_s + noemer)) << noemer.toStdString() << " in: " << gezegd.toStdString();
        EXPECT_GT((db.*geval.tabel).tekstId(u"Nieuw"_s, true), id) << "the new text took the lost one's id";
        db.sluitStamboom();
    }
}
