// A data-record, index or join table that a disk damaged, in a saved tree: the open says the
// table, its file and what was kept or left out, writes nothing in the folder and marks nothing
// changed; a new record never takes the id of one that was lost; the save writes the table as
// it was read, so that the tree opened again says nothing and holds what was said.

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
#include <QMap>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The tree every case damages: three couples, each with its relation, three groups, the
// second with four members, and a notes tree: the category "Familie" holding the notes
// "Brieven" and "Doop", then the note "Erfenis".
struct Boom {
    // Order matters here: maakBoom pairs persons 2i and 2i+1 in relation i, and relatieNaam relies
    // on that to rebuild the text of a message. Even places hold men, odd places women.
    std::array<uint32_t, 6> personen{};
    std::array<uint32_t, 3> relaties{};
    // Only groepen[1] gets members, so a case that loses it also leaves join records naming a
    // group that is gone, while losing groepen[2] leaves none behind.
    std::array<uint32_t, 3> groepen{};
    // The number of link records when the tree was built. The case that cuts the links expects one
    // fewer than this, and two more once the test has added a relation.
    uint32_t koppelingen = 0;
    std::array<uint32_t, 3> notities{};   // the texts of Brieven, Doop and Erfenis
};

// The cases are put together before any tree exists, so a case names its table by value and
// tabelVan finds the table itself once a database is open.
enum class Tabel { Relaties, Groepen, Relatieindex, Koppelingen, Groepsleden, Aantekeningboom };

// Gives the table of an open database that a case damages. The reference is into db, so a caller
// that needs the file's name later must copy it before the database goes.
ClsBestandbasis& tabelVan(ClsDatabase& db, Tabel tabel)
{
    switch (tabel) {
    case Tabel::Relaties:
        return db.relaties;
    case Tabel::Groepen:
        return db.groepen;
    case Tabel::Relatieindex:
        return db.relatieIndex;
    case Tabel::Koppelingen:
        return db.koppelingen;
    case Tabel::Aantekeningboom:
        return db.aantekeningNodes;
    // Leaves the switch for the return after it, so that the function ends in a return. Without a
    // default label a compiler can still warn about a table that is not handled here.
    case Tabel::Groepsleden:
        break;
    }
    return db.groepkoppelingen;
}

// The notes tree as the open holds it, one line per node (depth marks, caption, note id).
QStringList aantekeningen(ClsDatabase& db)
{
    // The table fills this view through a pointer while it reads. The view lives on the stack, so
    // it must be detached again before the function returns.
    NepBoomweergave boom;
    db.aantekeningNodes.zetBoomweergave(&boom);
    db.aantekeningNodes.leesBoom();
    // Without this the table would keep a pointer to a view that is destroyed at the return, and a
    // later read or write of the notes would go through it.
    db.aantekeningNodes.zetBoomweergave(nullptr);
    QStringList regels = boom.beschrijving();
    for (QString& r : regels)
        r.chop(2);   // the expanded mark
    return regels;
}

// Where the record of the notes tree with that caption begins, or -1.
qsizetype knoopMet(const QByteArray& bestand, const QString& bijschrift)
{
    // The caption is sought as raw UTF-16 bytes, two per character and without a terminator. The
    // first match counts, so the caption must not occur earlier in the file as part of another
    // one.
    const QByteArray tekens(reinterpret_cast<const char*>(bijschrift.utf16()), bijschrift.size() * 2);
    const qsizetype plek = bestand.indexOf(tekens);
    // A record begins with the four-byte length of its caption, so it starts four bytes before the
    // text. The test on 4 covers both a caption that is not found (-1) and a match too early to
    // have a length before it.
    return plek < 4 ? -1 : plek - 4;
}

// Offset of the first record. The helpers below count from here, for the index and join files as
// well as for the two data-record files.
constexpr uint32_t Kop = ClsDatarecordbestand::HeaderLengte;
// A slot is a four-byte status word followed by the record, so the distance between two relations
// is four more than the record's own bytes. Index and join records are handled without such a
// word.
constexpr uint32_t Relatieslot = 4 + ClsBestandMetDatarecords<ClsRelatieRecord>::Recordbytes;
constexpr uint32_t Groepslot = 4 + ClsBestandMetDatarecords<ClsGroepRecord>::Recordbytes;

// Where the slot holding the id lies (the id at byte offset in the record), or -1.
qsizetype slotMetId(const QByteArray& bestand, uint32_t slotlengte, uint32_t offset, uint32_t id)
{
    // Steps from slot to slot and stops before an incomplete one at the end, so the read below
    // stays inside the bytes. The length is cast to signed because the file size it is compared
    // with is signed.
    for (qsizetype p = Kop; p + qsizetype(slotlengte) <= bestand.size(); p += slotlengte) {
        // The 4 skips the status word; offset then counts within the record. The cases pass 8 for
        // a relation, whose id comes after its persons, and 0 for a group, whose id comes first.
        if (qFromLittleEndian<uint32_t>(bestand.constData() + p + 4 + offset) == id)
            return p;
    }
    // The status word is not looked at, so a deleted slot with the same id would match too. In the
    // tree of maakBoom nothing was deleted.
    return -1;
}

// The status word of the slot made a value the table never writes.
QByteArray beschadigStatus(QByteArray bestand, qsizetype slot)
{
    // A slot that was not found gives empty bytes, which beschadigTabel reports as a failure of
    // the test instead of writing damage at a wrong place.
    if (slot < 0)
        return {};
    qToLittleEndian<uint32_t>(0x0107u, bestand.data() + slot);
    return bestand;
}

// The slot holding the id doel made a copy of the slot holding the id bron; empty when the
// tree does not hold both.
QByteArray kopieerSlot(QByteArray bestand, uint32_t slotlengte, uint32_t offset, uint32_t bron, uint32_t doel)
{
    // Both slots are looked up before anything is overwritten: afterwards the id doel is gone from
    // the file and the id bron is in it twice.
    const qsizetype van = slotMetId(bestand, slotlengte, offset, bron);
    const qsizetype naar = slotMetId(bestand, slotlengte, offset, doel);
    if (van < 0 || naar < 0)
        return {};
    // The status word is copied along and the length stays the same, so the file keeps its size
    // and its number of records. Nothing but the contents of the slot can give the damage away.
    bestand.replace(naar, slotlengte, bestand.mid(van, slotlengte));
    return bestand;
}

// The first and the last record exchanged.
QByteArray verwissel(QByteArray bestand, uint32_t recordlengte)
{
    // With a header of H bytes and three records of L bytes, the size is H + 3L and the last
    // record begins at H + 2L. With fewer than two records this is at or before the header's end,
    // and there is nothing to exchange.
    const qsizetype laatste = bestand.size() - recordlengte;
    if (laatste <= qsizetype(Kop))
        return {};
    // The first record is kept aside, because the next step overwrites it with the last one.
    const QByteArray eerste = bestand.mid(Kop, recordlengte);
    bestand.replace(Kop, recordlengte, bestand.mid(laatste, recordlengte));
    bestand.replace(laatste, recordlengte, eerste);
    return bestand;
}

// One kind of damage with what must follow from it. The functions get the Boom as an argument
// because the ids are known only when the test has built its tree, long after the list of cases
// was made.
struct Geval {
    const char* naam;
    Tabel tabel;
    // The damaged file, empty when the tree does not hold what the damage needs.
    std::function<QByteArray(const QByteArray&, const Boom&)> beschadig;
    // What the open must say of it, besides the file's name.
    std::function<QStringList(const Boom&)> gezegd;
    // What the tree holds after the open and after the next open (then with the relation
    // and the group the test adds).
    std::function<void(ClsDatabase&, const Boom&, bool)> gehouden;
};

// Looks the relation up by its id through the store, as opposed to reading by position. The record
// itself is thrown away; what counts is whether it could be found.
bool heeftRelatie(ClsDatabase& db, uint32_t id)
{
    ClsRelatieRecord r;
    return db.relatieStore.lees(id, r);
}

// The same question for a group. It says nothing about the group's members, which the cases count
// separately with aantalGroepsleden.
bool heeftGroep(ClsDatabase& db, uint32_t id)
{
    ClsGroepRecord g;
    return db.groepStore.lees(id, g);
}

// The words with which the open names a relation. Were the persons numbered from 1 and the
// relations too, i = 1 would give "relatie 2 (persoon 3 en persoon 4)". The persons come from the
// tree as built, not from the damaged file.
QString relatieNaam(const Boom& b, size_t i)
{
    return u"relatie "_s + QString::number(b.relaties[i]) + u" (persoon "_s + QString::number(b.personen[2 * i])
        + u" en persoon "_s + QString::number(b.personen[2 * i + 1]) + u")"_s;
}

// Joins the messages from number vanaf on. A caller notes the count before a step and passes it
// afterwards, so that it sees just what that step said; when nothing was added the result is
// empty.
QString alleMeldingen(const ScriptGebruikersdiensten& gebruiker, qsizetype vanaf = 0)
{
    QString alles;
    const QList<ScriptGebruikersdiensten::Melding> meldingen = gebruiker.meldingen();
    for (qsizetype i = vanaf; i < meldingen.size(); ++i)
        alles += meldingen[i].tekst + u'\n';
    return alles;
}

// Every file of a folder with its bytes, the session's lock left out.
QMap<QString, QByteArray> mapinhoud(const QString& map)
{
    QMap<QString, QByteArray> inhoud;
    // Hidden files count too, but subfolders are not entered. The keys are bare file names, so
    // that contents taken before and after the folder was removed and unpacked again can be
    // compared.
    for (const QFileInfo& i : QDir(map).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (i.fileName() != QString::fromUtf16(Slotbestandsnaam))
            inhoud.insert(i.fileName(), leesBestandsinhoud(i.filePath()));
    }
    return inhoud;
}

// Builds, saves and closes the tree. It returns a value, so it can use EXPECT but not ASSERT;
// after a failure the ids may still be zero, and the caller must check HasFailure before it uses
// them.
Boom maakBoom(const QString& pad)
{
    Boom b;
    auto db = Databasetest::maakNieuweStamboom(pad);
    EXPECT_TRUE(db);
    if (!db)
        return b;
    // The record goes in with id 0 and the id that the database returns is the one kept. The
    // alternation of man and woman gives each pair 2i, 2i+1 one of each.
    for (size_t i = 0; i < b.personen.size(); ++i)
        b.personen[i] = db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Kind"_s + QString::number(i),
                                                                     i % 2 ? ClsPersoonRecord::Vrouw : ClsPersoonRecord::Man),
                                           false);
    // The relations are added in order, so relaties[2] is the last record of its table: the one a
    // cut at the end of the file hits first.
    for (size_t i = 0; i < b.relaties.size(); ++i)
        b.relaties[i] = Databasetest::trouw(*db, b.personen[2 * i], b.personen[2 * i + 1]);
    // All three groups carry the same name, so a message can tell them apart only by id, and that
    // is what the cases look for.
    for (uint32_t& g : b.groepen) {
        ClsGroepRecord groep;
        groep.zetSoort(ClsGroepRecord::Selectiegroep);
        groep.NaamId = db->groepteksten.tekstId(u"Groep"_s, true);
        EXPECT_TRUE(db->voegGroepToe(groep));
        // The id is read after voegGroepToe, which has filled it in by then.
        g = groep.Id;
    }
    // One record per member is given here, the person first and the group second. The table also
    // holds the reverse of each, which is why the cases expect eight records for four members.
    std::vector<ClsGroepJoinRecord> leden;
    for (size_t i = 0; i < 4; ++i)
        leden.emplace_back(b.personen[i], Joinsoort::Persoon, b.groepen[1], Joinsoort::Groep);
    EXPECT_TRUE(db->voegGroepLedenToe(leden));
    EXPECT_EQ(db->aantalGroepsleden(b.groepen[1]), 4u);
    // Taken after the last relation was made and before the save, so it covers the links of all
    // three couples and their reverses.
    b.koppelingen = db->koppelingen.aantal();
    NepBoomweergave notities;
    const QStringList teksten{u"Oom schreef uit Batavia"_s, u"Gedoopt in de Oude Kerk"_s, u"De boerderij ging naar Jan"_s};
    // The texts go in before the nodes, because a node refers to its text by id. The text for
    // "Erfenis" comes last and has the highest id, on which the cases that lose that node rely
    // when they ask for a fresh one.
    for (size_t i = 0; i < b.notities.size(); ++i)
        b.notities[i] = db->aantekeningen.tekstId(teksten[qsizetype(i)], true);
    // A category has no text of its own and gets note id 0, which is why the cases expect the line
    // "Familie 0". The -1 puts it at the top level, and the id returned serves as parent of the
    // next two.
    const uint32_t familie = notities.voeg(-1, u"Familie"_s, 0, true);
    notities.voeg(familie, u"Brieven"_s, b.notities[0]);
    notities.voeg(familie, u"Doop"_s, b.notities[1]);
    notities.voeg(-1, u"Erfenis"_s, b.notities[2]);
    // The table writes what the attached view shows, so the view is filled completely before it is
    // attached, and detached straight after the write because it is a local of this function.
    db->aantekeningNodes.zetBoomweergave(&notities);
    EXPECT_TRUE(db->aantekeningNodes.schrijfBoom());
    db->aantekeningNodes.zetBoomweergave(nullptr);
    // Damage is applied to a tree that was properly saved and closed, so whatever the later open
    // reports comes from the damage and not from unfinished edits.
    EXPECT_TRUE(db->bewaarStamboom());
    db->sluitStamboom();
    return b;
}

// The table's file in the tree file given the bytes beschadig makes of it: the tree opened
// and left as a kill leaves it, the file changed in its working folder, the tree file packed
// anew from that folder and the folder removed, so that the next open unpacks the damage.
// What the folder held, as the next open's unpack will put it down.
QMap<QString, QByteArray> beschadigTabel(const QString& pad, Tabel tabel, const std::function<QByteArray(QByteArray)>& beschadig)
{
    const QString werkmap = WerkmapVanStamboom(pad);
    // Declared outside the block because the name is needed after the database that knows it has
    // gone.
    QString bestand;
    {
        auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
        EXPECT_TRUE(db->openStamboom(false));
        // Must be asked while the database is still there; the next step ends it.
        bestand = tabelVan(*db, tabel).bestandsnaam();
        // A normal close is avoided here: the working folder with the table files has to remain,
        // since the damage is made in it and the tree file is packed from it.
        sluitAlsGedood(db);
    }
    // The bytes are read after the session has ended, so they are the file as that session left it
    // on disk.
    const QByteArray na = beschadig(leesBestandsinhoud(bestand));
    EXPECT_FALSE(na.isEmpty()) << "the tree does not hold what the damage needs";
    // Nothing is packed when the damage could not be made. The failure recorded above makes the
    // test stop at its next HasFailure check.
    if (na.isEmpty())
        return {};
    QFile::remove(bestand);
    zetBestandsinhoud(bestand, na);
    // Taken with the damage in place and before the folder is removed. The test later holds the
    // folder as unpacked by the open against this, file by file.
    const QMap<QString, QByteArray> inhoud = mapinhoud(werkmap);
    // The tree file begins with its own record. It is read now because Pack writes a new file at
    // the same path.
    const QByteArray kop = leesBestandsinhoud(pad).left(Stamboomrecord::Grootte);
    std::array<uint8_t, Stamboomrecord::Grootte> record{};
    // The array starts as zeros, so a file shorter than the record leaves the rest zero instead of
    // undefined. The cast is there because the bytes are signed or plain char on one side and
    // uint8_t on the other.
    std::copy(kop.begin(), kop.end(), reinterpret_cast<char*>(record.data()));
    Containertest::NepStamboomgegevens gegevens(werkmap, u"Familie"_s, pad);
    gegevens.record = Stamboomrecord::uitBytes(record);
    // The packer works through a pointer to gegevens, which therefore has to be declared before it
    // and outlive it.
    ClsStamboomcontainer pakker(&gegevens, true, werkmap, u"Familie"_s, pad);
    EXPECT_TRUE(pakker.Pack());
    EXPECT_TRUE(QDir(werkmap).removeRecursively());
    return inhoud;
}

// The fixture holds no state. Each case builds its own tree in its own temporary folder, so the
// damage of one cannot reach another.
class DatarecordSchade : public ::testing::TestWithParam<Geval> {};

} // namespace

// Runs in three steps: build a tree and damage one table, open it and check the report, the
// untouched folder and the new ids, then save and open once more. The inner block ends the first
// session before the second begins.
TEST_P(DatarecordSchade, TheOpenSaysWhatWasLeftOutWritesNothingAndANewRecordTakesAFreshId)
{
    const Geval& geval = GetParam();
    // Declared before the databases, so that it is still there while they are being destroyed. It
    // collects the messages of the whole test, which is why the counts below are needed to tell
    // the steps apart.
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    QTemporaryDir map;
    const QString pad = map.path() + u"/Familie.kstf"_s;
    const Boom boom = maakBoom(pad);
    // The helpers record failures without stopping the test. This check does stop it, since ids of
    // zero would make every later comparison meaningless.
    ASSERT_FALSE(HasFailure());
    // The lambda adds the ids of this tree to the file's bytes, so that beschadigTabel itself
    // needs to know nothing of the cases.
    const QMap<QString, QByteArray> voor
        = beschadigTabel(pad, geval.tabel, [&](const QByteArray& b) { return geval.beschadig(b, boom); });
    ASSERT_FALSE(HasFailure());
    const QString werkmap = WerkmapVanStamboom(pad);

    // These two outlive the block because the second open is compared with what the first one
    // said.
    QString bestand;
    QString gezegd;
    {
        // Building and damaging the tree opened it as well; counting from here leaves out what was
        // said then.
        const qsizetype eerder = gebruiker.meldingen().size();
        ClsDatabase db(pad, Directmodus);
        ASSERT_TRUE(db.openStamboom(false)) << alleMeldingen(gebruiker).toStdString();
        // The bare name serves twice: as text that the message must contain and as key into the
        // folder contents.
        bestand = QFileInfo(tabelVan(db, geval.tabel).bestandsnaam()).fileName();
        gezegd = alleMeldingen(gebruiker, eerder);
        EXPECT_TRUE(gezegd.contains(bestand)) << gezegd.toStdString();
        for (const QString& deel : geval.gezegd(boom))
            EXPECT_TRUE(gezegd.contains(deel)) << deel.toStdString() << " in: " << gezegd.toStdString();
        // The open mends nothing on disk and marks nothing changed.
        EXPECT_FALSE(db.isGewijzigd()) << db.BladwijzerTekst().toStdString();
        // Compared while the tree is still open, before anything is added, so that a difference
        // can only come from the open itself.
        const QMap<QString, QByteArray> na = mapinhoud(werkmap);
        for (auto it = voor.begin(); it != voor.end(); ++it)
            EXPECT_TRUE(na.value(it.key()) == it.value()) << it.key().toStdString() << " was written by the open";
        // Other new files are allowed, but a journal would mean that the open had begun to record
        // changes.
        for (const QString& naam : na.keys())
            EXPECT_TRUE(voor.contains(naam) || !naam.contains(u".journaal"_s)) << naam.toStdString() << " made by the open";
        // Has to come before the additions below: several cases count records, and false tells
        // them that the new relation and group are not there yet.
        geval.gehouden(db, boom, false);

        // A new relation and a new group take ids no record of the file held: the group has
        // no members, the relation is not reached as a lost one.
        const uint32_t relatie = Databasetest::trouw(db, boom.personen[4], boom.personen[1]);
        // The persons come from two different couples, so this relation is not one of the
        // originals. Even when the damage took away the last relation, its id must be passed over.
        // A failed trouw returns 0 and fails here too.
        EXPECT_GT(relatie, boom.relaties[2]);
        ClsGroepRecord groep;
        groep.zetSoort(ClsGroepRecord::Selectiegroep);
        groep.NaamId = db.groepteksten.tekstId(u"Nieuw"_s, true);
        ASSERT_TRUE(db.voegGroepToe(groep));
        // Were the id of a lost group given out again, join records still naming that id would
        // make its old members belong to the new group. The next check on zero members looks for
        // exactly that.
        EXPECT_GT(groep.Id, boom.groepen[2]);
        EXPECT_EQ(db.aantalGroepsleden(groep.Id), 0u);

        // The loss was reported at the open; the save must succeed without repeating it or adding
        // anything.
        const qsizetype voorBewaren = gebruiker.meldingen().size();
        EXPECT_TRUE(db.bewaarStamboom()) << alleMeldingen(gebruiker, voorBewaren).toStdString();
        EXPECT_EQ(alleMeldingen(gebruiker, voorBewaren).toStdString(), std::string());
        EXPECT_FALSE(mapinhoud(werkmap).value(bestand) == voor.value(bestand)) << "the save wrote the table as read";
        // The session has to be closed before the tree is opened again below, in the same process
        // and on the same path.
        db.sluitStamboom();
    }
    // Opened again: the tree is what the open said, and only a loss that records still name
    // (members of a lost group) is said again, as the first open said it.
    const qsizetype eerder = gebruiker.meldingen().size();
    // This open reads the tree as the save wrote it, so it shows whether the repair lasted or
    // existed only in memory.
    ClsDatabase db(pad, Directmodus);
    ASSERT_TRUE(db.openStamboom(false));
    const QString opnieuw = alleMeldingen(gebruiker, eerder);
    // Silence is the normal outcome. A message is accepted in one situation: join records still
    // name a group that is gone, as after the cut into the group with members.
    if (!opnieuw.isEmpty()) {
        // Takes the sentence that states the loss: the part after the first "): " up to the next
        // carriage return. From "a (b): c\rd" it takes "c"; the 3 is the length of the separator.
        const qsizetype begin = opnieuw.indexOf(u"): "_s) + 3;
        const QString verlies = opnieuw.mid(begin, opnieuw.indexOf(u'\r', begin) - begin);
        // The sentence must speak of something missing, not of something left out again, and must
        // have been said in the same words by the first open.
        EXPECT_TRUE(verlies.contains(u" ontbreekt bij "_s) && !verlies.contains(u"weggelaten"_s) && gezegd.contains(verlies))
            << opnieuw.toStdString();
    }
    // Now with true: the relation and the group added above went through the save, and the counts
    // in the cases allow for them.
    geval.gehouden(db, boom, true);
    db.sluitStamboom();
}

// The record numbers in the expected messages count from 1, so "record 3" is the third slot. Names
// and ids come from the Boom, while the fixed Dutch words must match the program's messages letter
// for letter.
INSTANTIATE_TEST_SUITE_P(
    Gevallen, DatarecordSchade,
    ::testing::Values(
        Geval{"relations cut by a byte", Tabel::Relaties, [](const QByteArray& b, const Boom&) { return b.chopped(1); },
              [](const Boom& b) { return QStringList{u"onvolledig"_s, relatieNaam(b, 2) + u" is daardoor weggelaten"_s}; },
              [](ClsDatabase& db, const Boom& b, bool) {
                  // One byte less makes the last slot incomplete. That costs the third relation
                  // alone; the two before it lie wholly within the file.
                  EXPECT_TRUE(heeftRelatie(db, b.relaties[0]));
                  EXPECT_TRUE(heeftRelatie(db, b.relaties[1]));
                  EXPECT_FALSE(heeftRelatie(db, b.relaties[2]));
              }},
        Geval{"groups cut by a byte", Tabel::Groepen, [](const QByteArray& b, const Boom&) { return b.chopped(1); },
              [](const Boom& b) { return QStringList{u"onvolledig"_s, u"groep "_s + QString::number(b.groepen[2]) + u" is daardoor weggelaten"_s}; },
              [](ClsDatabase& db, const Boom& b, bool) {
                  EXPECT_TRUE(heeftGroep(db, b.groepen[1]));
                  EXPECT_FALSE(heeftGroep(db, b.groepen[2]));
              }},
        Geval{"groups cut into the group with members", Tabel::Groepen,
              [](const QByteArray& b, const Boom&) { return b.chopped(Groepslot + 1); },
              [](const Boom& b) { return QStringList{u"groep "_s + QString::number(b.groepen[1]) + u" is daardoor weggelaten"_s}; },
              [](ClsDatabase& db, const Boom& b, bool) {
                  // Groepslot + 1 bytes less takes the whole third slot and the last byte of the
                  // second, so two groups are lost. The second is the one with members, whose join
                  // records remain.
                  EXPECT_TRUE(heeftGroep(db, b.groepen[0]));
                  EXPECT_FALSE(heeftGroep(db, b.groepen[1]));
                  EXPECT_FALSE(heeftGroep(db, b.groepen[2]));
              }},
        Geval{"a relation's status word damaged", Tabel::Relaties,
              [](const QByteArray& b, const Boom& boom) {
                  return beschadigStatus(b, slotMetId(b, Relatieslot, 8, boom.relaties[1]));
              },
              [](const Boom& b) { return QStringList{relatieNaam(b, 1) + u": de status van het record"_s, u"behouden"_s}; },
              [](ClsDatabase& db, const Boom& b, bool) {
                  // A bad status word alone loses nothing: the record behind it is intact and the
                  // index still names it, so it is kept and all three relations are found.
                  for (const uint32_t r : b.relaties)
                      EXPECT_TRUE(heeftRelatie(db, r)) << r;
              }},
        Geval{"a group's status word damaged", Tabel::Groepen,
              [](const QByteArray& b, const Boom& boom) { return beschadigStatus(b, slotMetId(b, Groepslot, 0, boom.groepen[1])); },
              [](const Boom& b) { return QStringList{u"groep "_s + QString::number(b.groepen[1]) + u": de status van het record"_s}; },
              [](ClsDatabase& db, const Boom& b, bool) {
                  EXPECT_TRUE(heeftGroep(db, b.groepen[1]));
                  // The members are counted as well, because a group that had been dropped and
                  // made anew could exist without them.
                  EXPECT_EQ(db.aantalGroepsleden(b.groepen[1]), 4u);
              }},
        Geval{"a deleted slot's status word damaged", Tabel::Groepen,
              [](const QByteArray& b, const Boom&) {
                  // A slot of its own after the last, no index names it.
                  QByteArray met = b + b.right(Groepslot);
                  // The added slot is the last Groepslot bytes of the longer file. It is a copy of
                  // the third group, so if it were kept as live, that group's id would be in the
                  // table twice.
                  return beschadigStatus(met, met.size() - Groepslot);
              },
              [](const Boom&) { return QStringList{u"record 4: de status was beschadigd en geen index verwijst ernaar"_s}; },
              [](ClsDatabase& db, const Boom& b, bool) {
                  for (const uint32_t g : b.groepen)
                      EXPECT_TRUE(heeftGroep(db, g)) << g;
              }},
        Geval{"a relation's id twice", Tabel::Relaties,
              [](const QByteArray& b, const Boom& boom) {
                  // A copy of the first relation's slot after the last, between other persons.
                  const qsizetype eerste = slotMetId(b, Relatieslot, 8, boom.relaties[0]);
                  if (eerste < 0)
                      return QByteArray();
                  // The copy keeps the relation's id and its status and gets another first person,
                  // which stands directly after the status word. That difference lets the check
                  // below tell which of the two slots was read.
                  QByteArray slot = b.mid(eerste, Relatieslot);
                  qToLittleEndian<uint32_t>(boom.personen[5], slot.data() + 4);
                  return b + slot;
              },
              [](const Boom& b) { return QStringList{relatieNaam(b, 0).section(u' ', 0, 1) + u" (persoon "_s, u"staat ook in record 4"_s}; },
              [](ClsDatabase& db, const Boom& b, bool) {
                  ClsRelatieRecord r;
                  ASSERT_TRUE(db.relatieStore.lees(b.relaties[0], r));
                  // The first person of the original, not personen[5] of the copy: the lookup by
                  // id must end at the slot that was there first.
                  EXPECT_EQ(r.Persoon1Id, b.personen[0]);
                  // Of the slots, one live slot holds the id: the copy reads as deleted.
                  uint32_t levend = 0;
                  // Goes through the slots by position, counted from 0, and adds one for each that
                  // is live and holds the id. The state is tested first; r is filled anew by each
                  // read.
                  for (uint32_t n = 0; n < db.relaties.aantal(); ++n)
                      levend += db.relaties.leesRecord(r, n) == ClsDatarecordbestand::RecordLevend && r.RelatieId == b.relaties[0];
                  EXPECT_EQ(levend, 1u);
              }},
        // A file cut where a slot begins reads whole, and a slot that is a copy of its
        // neighbour reads as a live record: the index says what each lost.
        Geval{"relations cut on a record's start", Tabel::Relaties,
              [](const QByteArray& b, const Boom&) { return b.chopped(Relatieslot); },
              [](const Boom& b) { return QStringList{relatieNaam(b, 2) + u" is weggelaten: record 3 ontbreekt in het bestand"_s}; },
              [](ClsDatabase& db, const Boom& b, bool) {
                  EXPECT_TRUE(heeftRelatie(db, b.relaties[1]));
                  EXPECT_FALSE(heeftRelatie(db, b.relaties[2]));
              }},
        Geval{"groups cut on a record's start", Tabel::Groepen, [](const QByteArray& b, const Boom&) { return b.chopped(Groepslot); },
              [](const Boom& b) {
                  // The file ends neatly after the second slot, so the group table shows no sign
                  // of damage. The third group is known to be missing because something else still
                  // refers to record 3.
                  return QStringList{u"groep "_s + QString::number(b.groepen[2]) + u" is weggelaten: record 3 ontbreekt in het bestand"_s};
              },
              [](ClsDatabase& db, const Boom& b, bool) {
                  EXPECT_TRUE(heeftGroep(db, b.groepen[1]));
                  EXPECT_FALSE(heeftGroep(db, b.groepen[2]));
              }},
        Geval{"a relation's slot a copy of the one before", Tabel::Relaties,
              [](const QByteArray& b, const Boom& boom) { return kopieerSlot(b, Relatieslot, 8, boom.relaties[1], boom.relaties[2]); },
              [](const Boom& b) {
                  // One damaged slot gives two messages: the relation that used to be in record 3
                  // is gone, and the one before it now occurs twice.
                  return QStringList{relatieNaam(b, 2) + u" is weggelaten: record 3 bevat "_s + relatieNaam(b, 1),
                                     relatieNaam(b, 1) + u" staat ook in record 3"_s};
              },
              [](ClsDatabase& db, const Boom& b, bool) {
                  EXPECT_TRUE(heeftRelatie(db, b.relaties[0]));
                  EXPECT_TRUE(heeftRelatie(db, b.relaties[1]));
                  EXPECT_FALSE(heeftRelatie(db, b.relaties[2]));
              }},
        Geval{"a group's slot a copy of the one before", Tabel::Groepen,
              [](const QByteArray& b, const Boom& boom) { return kopieerSlot(b, Groepslot, 0, boom.groepen[1], boom.groepen[2]); },
              [](const Boom& b) {
                  return QStringList{u"groep "_s + QString::number(b.groepen[2]) + u" is weggelaten: record 3 bevat groep "_s
                                     + QString::number(b.groepen[1])};
              },
              [](ClsDatabase& db, const Boom& b, bool) {
                  // The members belong to the group that was copied, and must be neither lost nor
                  // counted double when its second slot is dropped.
                  EXPECT_EQ(db.aantalGroepsleden(b.groepen[1]), 4u);
                  EXPECT_FALSE(heeftGroep(db, b.groepen[2]));
              }},
        Geval{"the relation index's last record a copy of the one before", Tabel::Relatieindex,
              [](const QByteArray& b, const Boom&) {
                  // Index records have no status word, so the size of the struct is the distance
                  // between two of them.
                  constexpr qsizetype L = sizeof(ClsRelatieIndexRecord);
                  QByteArray na = b;
                  // The last record is replaced by the one before it. The size stays right and the
                  // order does not go down, yet one relation is named twice and another not at
                  // all.
                  na.replace(na.size() - L, L, na.mid(na.size() - 2 * L, L));
                  return na;
              },
              [](const Boom& b) {
                  // Both sides of the damage are reported: the double reference, and the relation
                  // that its own table still holds in record 3 but that the index had lost.
                  return QStringList{relatieNaam(b, 1) + u" staat twee keer in"_s, relatieNaam(b, 2) + u" (record 3) stond niet in"_s};
              },
              [](ClsDatabase& db, const Boom& b, bool na) {
                  for (const uint32_t r : b.relaties)
                      EXPECT_TRUE(heeftRelatie(db, r)) << r;
                  // The double record goes and the missing one is added, so the count is three
                  // again; after the save it is four, with the relation that the test made.
                  EXPECT_EQ(db.relatieIndex.aantal(), b.relaties.size() + (na ? 1u : 0u)) << "one index record per relation";
              }},
        Geval{"the relation index cut by a byte", Tabel::Relatieindex, [](const QByteArray& b, const Boom&) { return b.chopped(1); },
              [](const Boom& b) {
                  // Three parts: the incomplete record, the relation that lost its reference by
                  // it, and the repair. The relation table itself was not touched, so no relation
                  // is left out.
                  return QStringList{u"het laatste record is onvolledig"_s, relatieNaam(b, 2) + u" (record 3) stond niet in"_s,
                                     u"de verwijzing is hersteld"_s};
              },
              [](ClsDatabase& db, const Boom& b, bool) {
                  for (const uint32_t r : b.relaties)
                      EXPECT_TRUE(heeftRelatie(db, r)) << r;
              }},
        Geval{"the relation index cut by one whole record", Tabel::Relatieindex,
              [](const QByteArray& b, const Boom&) { return b.chopped(sizeof(ClsRelatieIndexRecord)); },
              [](const Boom& b) { return QStringList{relatieNaam(b, 2) + u" (record 3) stond niet in"_s, u"de verwijzing is hersteld"_s}; },
              [](ClsDatabase& db, const Boom& b, bool na) {
                  for (const uint32_t r : b.relaties)
                      EXPECT_TRUE(heeftRelatie(db, r)) << r;
                  // The lost reference was made again from the relation table, so the count is
                  // what it was before the cut.
                  EXPECT_EQ(db.relatieIndex.aantal(), b.relaties.size() + (na ? 1u : 0u)) << "one index record per relation";
              }},
        Geval{"the links cut by a byte", Tabel::Koppelingen, [](const QByteArray& b, const Boom&) { return b.chopped(1); },
              [](const Boom&) { return QStringList{u"het laatste record is onvolledig"_s}; },
              [](ClsDatabase& db, const Boom& b, bool na) { EXPECT_EQ(db.koppelingen.aantal(), b.koppelingen - 1 + (na ? 2 : 0)); }},
        // Every membership is a record and its reverse: the one that lost its partner gets it
        // again, a copy of a neighbour goes.
        Geval{"the group members cut by a byte", Tabel::Groepsleden, [](const QByteArray& b, const Boom&) { return b.chopped(1); },
              [](const Boom&) { return QStringList{u"het laatste record is onvolledig"_s, u"die is hersteld"_s}; },
              [](ClsDatabase& db, const Boom& b, bool) {
                  // Four memberships, each a record and its reverse. The total shows that the
                  // missing half was added once and nothing was doubled.
                  EXPECT_EQ(db.groepkoppelingen.aantal(), 2 * 4u);
                  EXPECT_EQ(db.aantalGroepsleden(b.groepen[1]), 4u);
              }},
        Geval{"the group members cut by one whole record", Tabel::Groepsleden,
              [](const QByteArray& b, const Boom&) { return b.chopped(sizeof(ClsGroepJoinRecord)); },
              [](const Boom&) { return QStringList{u"stond er zonder de omgekeerde; die is hersteld"_s}; },
              [](ClsDatabase& db, const Boom& b, bool) {
                  // The file ends on a whole record here, so its length shows nothing; the loss is
                  // found from the record whose reverse is missing.
                  EXPECT_EQ(db.groepkoppelingen.aantal(), 2 * 4u);
                  EXPECT_EQ(db.aantalGroepsleden(b.groepen[1]), 4u);
              }},
        Geval{"a group member's last record a copy of the one before", Tabel::Groepsleden,
              [](const QByteArray& b, const Boom&) {
                  constexpr qsizetype L = sizeof(ClsGroepJoinRecord);
                  QByteArray na = b;
                  // Overwrites record 8 with record 7. This costs one half of a membership and
                  // doubles a half of another, so the repair has to both remove and add a record.
                  na.replace(na.size() - L, L, na.mid(na.size() - 2 * L, L));
                  return na;
              },
              [](const Boom&) {
                  // The copy is dropped first, and then the membership whose other half it had
                  // overwritten is completed; both steps must be reported.
                  return QStringList{u"record 8 (persoon "_s, u"is een kopie van het record ervoor en is weggelaten"_s,
                                     u"stond er zonder de omgekeerde; die is hersteld"_s};
              },
              [](ClsDatabase& db, const Boom& b, bool) {
                  EXPECT_EQ(db.groepkoppelingen.aantal(), 2 * 4u);
                  EXPECT_EQ(db.aantalGroepsleden(b.groepen[1]), 4u);
              }},
        Geval{"the notes tree cut right after a top-level node", Tabel::Aantekeningboom,
              [](const QByteArray& b, const Boom&) {
                  // The cut falls exactly where the last node begins, so every node left is
                  // complete. The number of nodes that the file states is what no longer agrees.
                  const qsizetype laatste = knoopMet(b, u"Erfenis"_s);
                  return laatste < 0 ? QByteArray() : b.left(laatste);
              },
              [](const Boom&) {
                  // The category counts as a node: Familie, Brieven, Doop and Erfenis make 4, and
                  // 3 are left. "Familie" is named as the node after which one is missing, because
                  // the lost node stood beside it and not under it.
                  return QStringList{u"het bestand noemt 4 aantekeningen en houdt er 3; 1 aantekening na \"Familie\" "
                                     u"ontbreekt aan het einde en is weggelaten"_s};
              },
              [](ClsDatabase& db, const Boom& b, bool) {
                  EXPECT_EQ(aantekeningen(db), (QStringList{u"Familie 0"_s, u".Brieven "_s + QString::number(b.notities[0]),
                                                            u".Doop "_s + QString::number(b.notities[1])}));
                  // The text of the note left out stays; a new note never takes its id.
                  EXPECT_GT(db.aantekeningen.tekstId(u"Nieuwe aantekening"_s, true), b.notities[2]);
              }},
        Geval{"the notes tree cut by a byte", Tabel::Aantekeningboom, [](const QByteArray& b, const Boom&) { return b.chopped(1); },
              [](const Boom& b) {
                  // The missing byte lies behind the caption and the text id, so both can still be
                  // read and the node is kept.
                  return QStringList{u"de laatste aantekening is onvolledig; bewaard is wat ervan te lezen was: \"Erfenis\" (tekst "_s
                                     + QString::number(b.notities[2]) + u')'};
              },
              [](ClsDatabase& db, const Boom& b, bool) {
                  EXPECT_EQ(aantekeningen(db), (QStringList{u"Familie 0"_s, u".Brieven "_s + QString::number(b.notities[0]),
                                                            u".Doop "_s + QString::number(b.notities[1]),
                                                            u"Erfenis "_s + QString::number(b.notities[2])}));
              }},
        Geval{"the notes tree's last record cut in its head", Tabel::Aantekeningboom,
              [](const QByteArray& b, const Boom&) {
                  // Leaves two of the four bytes of the caption's length. Nothing of the node can
                  // be read from them, so here, unlike the cut by one byte, it is left out and the
                  // message speaks of 2 unreadable bytes.
                  const qsizetype laatste = knoopMet(b, u"Erfenis"_s);
                  return laatste < 0 ? QByteArray() : b.left(laatste + 2);
              },
              [](const Boom&) { return QStringList{u"2 onleesbare bytes op positie"_s, u"aan het einde zijn weggelaten"_s}; },
              [](ClsDatabase& db, const Boom& b, bool) {
                  EXPECT_EQ(aantekeningen(db), (QStringList{u"Familie 0"_s, u".Brieven "_s + QString::number(b.notities[0]),
                                                            u".Doop "_s + QString::number(b.notities[1])}));
                  // The text of the note left out stays; a new note never takes its id.
                  EXPECT_GT(db.aantekeningen.tekstId(u"Nieuwe aantekening"_s, true), b.notities[2]);
              }},
        Geval{"a note's caption length damaged in the middle of the notes tree", Tabel::Aantekeningboom,
              [](const QByteArray& b, const Boom&) {
                  const qsizetype brieven = knoopMet(b, u"Brieven"_s);
                  if (brieven < 0)
                      return QByteArray();
                  QByteArray na = b;
                  // Flips one bit that is clear in so small a length, which adds 4194304 to it.
                  // Read as it stands, the caption would run far past the end of the file and
                  // swallow the nodes after it.
                  qToLittleEndian<uint32_t>(qFromLittleEndian<uint32_t>(na.constData() + brieven) ^ 0x00400000u,
                                            na.data() + brieven);
                  return na;
              },
              [](const Boom& b) {
                  return QStringList{u"aantekening \"Brieven\" (tekst "_s + QString::number(b.notities[0])
                                     + u") was beschadigd; bewaard is wat ervan te lezen was"_s};
              },
              [](ClsDatabase& db, const Boom& b, bool) {
                  // All four nodes must come back, including the two after the damage: the reader
                  // has to find the start of the next record again although the length cannot tell
                  // it where that is.
                  EXPECT_EQ(aantekeningen(db), (QStringList{u"Familie 0"_s, u".Brieven "_s + QString::number(b.notities[0]),
                                                            u".Doop "_s + QString::number(b.notities[1]),
                                                            u"Erfenis "_s + QString::number(b.notities[2])}));
              }},
        Geval{"the relation index out of order", Tabel::Relatieindex,
              [](const QByteArray& b, const Boom&) { return verwissel(b, sizeof(ClsRelatieIndexRecord)); },
              [](const Boom&) { return QStringList{u"niet op volgorde"_s}; },
              [](ClsDatabase& db, const Boom& b, bool) {
                  // With the first and last index records exchanged, a search that relies on order
                  // would miss relations. Finding all three shows that the order was restored in
                  // memory as well as reported.
                  for (const uint32_t r : b.relaties)
                      EXPECT_TRUE(heeftRelatie(db, r)) << r;
              }},
        Geval{"the group members out of order", Tabel::Groepsleden,
              [](const QByteArray& b, const Boom&) { return verwissel(b, sizeof(ClsGroepJoinRecord)); },
              [](const Boom&) { return QStringList{u"niet op volgorde"_s}; },
              [](ClsDatabase& db, const Boom& b, bool) { EXPECT_EQ(db.aantalGroepsleden(b.groepen[1]), 4u); }}),
    [](const ::testing::TestParamInfo<Geval>& info) {
        // GoogleTest accepts letters, digits and underscores in the name of a case, so "a
        // relation's id twice" becomes "a_relation_s_id_twice". Two names must not become equal
        // this way, since each must be unique within the suite.
        std::string naam = info.param.naam;
        for (char& c : naam)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return naam;
    });
