// The match request written into one buffer equals, byte for byte, the request as it was
// written in fragments, over generated families whose texts hold every kind of character.

#include "database/DatabaseTesthulp.h"
#include "online/Referentieverzoek.h"
#include "settings/PrivacyModusPerThread.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// Every kind of text a JSON writer must mind, empty and blank ones included.
const QStringList Teksten = {
    u"Jansen"_s,
    u"de \"Grote\""_s,
    u"C:\\Dorp\\"_s,
    u"regel\r\nnieuw\ttab"_s,
    QString(QChar(0)) + u"\x01\x08\x0c\x1f\x7f"_s,
    u"Zürich € ĳ 😀"_s,
    u""_s,
    u"  Piet van"_s,
    u"Anna van der"_s,
    u" \t "_s,
    u"A<b>&c/"_s,
    QString(QChar(0xD800)) + u"x"_s,   // a lone surrogate
};

QString tekst(uint32_t i)
{
    // The index wraps around the twelve texts, so any number is allowed: 0 and 12 both give
    // "Jansen". Callers add different offsets to give the fields of one person different texts.
    return Teksten[qsizetype(i % uint32_t(Teksten.size()))];
}

ClsDatum datum(uint32_t i)
{
    ClsDatum d;   // packed as it lies: invalid days and months, year 0 and BC dates occur
    // The moduli differ so that the parts vary independently. For example, 30 packs year 1730,
    // month 2 and day 30, a day February does not have.
    d.zetWaarde((i % 11 == 0 ? 1u : 0u) | uint32_t(i % 17 == 0 ? 0 : 1700 + i % 300) << 1 | uint32_t(i % 14) << 16
                | uint32_t(i % 33) << 20 | uint32_t(i % 4) << 26);
    // Every fifth number gives an empty date, as 4 and 9 do, so events without a date occur too.
    return i % 5 == 4 ? ClsDatum() : d;
}

uint32_t plaats(ClsDatabase& db, uint32_t i)
{
    // One number in four gives no place at all. The digit at the end makes more distinct places
    // than there are texts.
    return i % 4 == 3 ? 0 : db.plaatsen.tekstId(tekst(i + 3) + QString::number(i % 3), true);
}

// Families of two parents, a varying number of children and, every third family, a second
// partner of the mother; the generations are linked, persons of every gender, some without
// any name, some excluded from publication.
void bouwFamilies(ClsDatabase& db, uint32_t families)
{
    // These are the children of the latest family that had any; they tie the next father to an
    // earlier generation.
    std::vector<uint32_t> vorigeKinderen;
    for (uint32_t f = 0; f < families; ++f) {
        // Everything about a person follows from the number i, so the tree is the same on each run
        // and a failing person can be found again by id.
        const auto persoon = [&](uint32_t i, uint8_t geslacht) {
            ClsPersoonRecord p = maakPersoon(db, 0, tekst(i), tekst(i + 7), geslacht);
            if (i % 13 == 0)
                p.AchternaamId = p.VoornaamId = 0;
            p.TussenvoegselId = i % 6 == 0 ? int32_t(db.tussenvoegsels.tekstId(tekst(i + 1), true)) : 0;
            p.RoepnaamId = i % 5 == 0 ? int32_t(db.voornamen.tekstId(tekst(i + 2), true)) : 0;
            p.DatumGeboorte = datum(i);
            p.PlaatsIdGeboorte = int32_t(plaats(db, i));
            p.DatumDoop = datum(i + 1);
            p.PlaatsIdDoop = int32_t(plaats(db, i + 1));
            // Numbers divisible by three stay alive and get no data on death or burial.
            if (i % 3 != 0) {
                p.zetVlag(ClsPersoonRecord::Overleden, true);
                p.d_datumOverlijden = datum(i + 2);
                p.PlaatsIdOverlijden = int32_t(plaats(db, i + 2));
                // The values 6 and 7 lie past the six named forms and reach the fallback to
                // "DEAT".
                p.Lijkbezorgingvorm = uint8_t(i % 8);
                p.DatumLijkbezorging = datum(i + 3);
            }
            p.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, i % 17 == 5);
            const uint32_t id = db.voegPersoonToe(p, false);
            // Facts of every kind, with texts of every kind.
            for (uint32_t k = 0; k < 3; ++k) {
                ClsFeitRecord feit;
                // Steps of four modulo eleven give a person three different kinds: number 1 gets
                // 1, 5 and 9. Kinds that the writers leave out are thus generated as well.
                feit.Soort = int32_t((i + k * 4) % 11);
                feit.DatumBegin = datum(i + k);
                feit.DatumEind = datum(i + k + 5);
                feit.PlaatsId = plaats(db, i + k);
                feit.WaardeId = db.straten.tekstId(tekst(i + k), true);
                // The id must come from the table in which the writers look it up for this kind;
                // the street set above serves the rest.
                if (feit.Soort == 5)
                    feit.WaardeId = db.heerlijkheden.tekstId(tekst(i + k), true);
                if (feit.Soort == 7)
                    feit.WaardeId = db.opleidingen.tekstId(tekst(i + k), true);
                feit.LandId = db.landen.tekstId(tekst(i + k + 4), true);
                // Some occupations hold a secret part and a folder placeholder.
                feit.BeroepId = db.beroepen.tekstId(i % 4 == 1 ? u"Smid [*geheim*] in $MATERIAAL"_s : tekst(i + k + 5), true);
                feit.ReligieId = db.religies.tekstId(tekst(i + k + 6), true);
                feit.zetPostcode(i % 2 ? u"1234 AB"_s : QString());
                db.voegFeitToe(id, 1, feit, false);
            }
            if (i % 7 == 0) {
                // Such a person gets a JPEG first and a PNG second, so the request has both an
                // image and a photo that is only counted.
                for (int keer = 0; keer < 2; ++keer) {
                    ClsMateriaalRecord m;
                    m.Id = m.PadId =
                        db.materiaalteksten.tekstId(u"foto"_s + QString::number(i) + (keer ? u".png"_s : u".jpg"_s), true);
                    m.Type = ClsMateriaalRecord::Afbeelding;
                    m.Publiek = 1;
                    ClsMateriaalJoinRecord k;
                    k.Volgorde = keer + 1;
                    k.Publiek = 1;
                    k.MateriaalGebeurtenis = 81;
                    k.GebeurtenisId = id;
                    db.controleerMateriaalId(id, 1, m, k, false);
                }
            }
            return id;
        };
        // Each family has ten numbers to itself: the parents take the first two, a second partner
        // the third, and at most four children those after that. No number is used twice.
        const uint32_t basis = f * 10;
        const uint32_t vader = persoon(basis, ClsPersoonRecord::Man);
        // In every fourth family the mother has gender 2, which is written as "U" and gets no
        // husband_last_name.
        const uint32_t moeder = persoon(basis + 1, f % 4 == 3 ? uint8_t(2) : ClsPersoonRecord::Vrouw);
        const auto relatie = [&](uint32_t man, uint32_t vrouw, uint32_t i) {
            ClsRelatieRecord r;
            r.Init(db.nieuwRelatieRecord());
            r.Persoon1Id = man;
            r.Persoon2Id = vrouw;
            // The sort runs from 0 to 6, so it covers the relation that is passed without events
            // and one that no case handles.
            r.zetSoort(uint16_t(i % 7));
            r.DatumOndertrouwOfAangifteRegistratie = datum(i);
            r.PlaatsIdOndertrouwOfAangifteRegistratie = plaats(db, i);
            r.DatumAanvangRelatie = datum(i + 1);
            r.PlaatsIdAanvangRelatie = plaats(db, i + 1);
            r.DatumOntbintenis = datum(i + 2);
            r.PlaatsIdOntbintenis = plaats(db, i + 2);
            EXPECT_TRUE(db.schrijfRelatie(r, false));
            db.voegKoppelingToe(koppeling(man, vrouw, NsKoppelingrollen::Partner, r.RelatieId), false, true, true);
            return r.RelatieId;
        };
        const uint32_t r = relatie(vader, moeder, f);
        // A mother of gender 0 with two partners makes the writers join two husbands' surnames.
        if (f % 3 == 2)
            relatie(persoon(basis + 2, ClsPersoonRecord::Man), moeder, f + 1);
        std::vector<uint32_t> kinderen;
        for (uint32_t k = 0; k < f % 5; ++k) {
            const uint32_t c = persoon(basis + 3 + k, k % 2 ? ClsPersoonRecord::Vrouw : ClsPersoonRecord::Man);
            // Only the link to the father has sort 2, and only for a fourth child. The same child
            // keeps a link to the mother, so the two parents are treated differently in one
            // request.
            kind(db, c, vader, r, k == 3 ? 2 : 0);   // one adopted child
            kind(db, c, moeder, r);
            kinderen.push_back(c);
        }
        // The father descends from a child of the family before.
        if (!vorigeKinderen.empty())
            kind(db, vader, vorigeKinderen.front(), 0);
        // A family without children leaves the older list in place, so that the next father still
        // gets a parent.
        vorigeKinderen = kinderen.empty() ? vorigeKinderen : kinderen;
    }
}

} // namespace

TEST(Verzoekschrijver, TheOneBufferWriterEqualsTheFragmentWriterForEveryPersonAndSetting)
{
    Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    bouwFamilies(*db, 24);
    // These are copies by value, since auto drops a reference. The rounds below change the
    // globals, and the copies bring them back.
    const auto online = Nsinstellingen::PreferencesOnlineServices;
    const auto myHeritage = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
    const auto rapport = Nsinstellingen::PreferencesReportText;
    const auto privacy = Nsinstellingen::PreferencesPrivacy;

    struct Instelling {
        int32_t type;
        bool privacyFilter;
        bool geheimeTekst;
        bool privacy;   // persons born in the last hundred years are kept private
        bool naamVerborgen = false;   // a private person's names are not published
    };
    // The counters show at the end whether the tree reached the cases that matter; equal texts
    // alone would also pass if all of them were empty.
    size_t metFamilie = 0, zonderNaam = 0, metAfbeelding = 0, metEscape = 0, metMarkering = 0;
    // The caller's own privacy mode decides which reads need a mode of their own.
    for (const int32_t modus : {PrivacyModusPerThread::Controle, PrivacyModusPerThread::GeenControle})
    for (const Instelling inst : {Instelling{0, false, false, false}, Instelling{2, true, true, true}, Instelling{3, false, true, true},
                                  Instelling{1, true, false, true, true}}) {
        const ClsTijdelijkePrivacymodus aanroeper(modus);
        Nsinstellingen::PreferencesOnlineServicesMyHeritage.Type = inst.type;
        Nsinstellingen::PreferencesOnlineServices.PrivacyFilter = inst.privacyFilter;
        Nsinstellingen::PreferencesReportText.PublishSecretText = inst.geheimeTekst;
        // Each round starts from the saved settings. Otherwise the hidden names of the last
        // setting would carry over into the first round of the second mode.
        Nsinstellingen::PreferencesPrivacy = privacy;
        Nsinstellingen::PreferencesPrivacy.Active = inst.privacy;
        Nsinstellingen::PreferencesPrivacy.YearsAfterBirth = 100;
        if (inst.naamVerborgen) {
            Nsinstellingen::PreferencesPrivacy.PublishName = Nsinstellingen::PreferencesPrivacy.PublishNameBirth = false;
            Nsinstellingen::PreferencesPrivacy.PublishText = true;
        }
        // The ids start at 1, and the last one equals the number of persons, so the upper bound is
        // included.
        for (uint32_t id = 1; id <= db->personen.aantal(); ++id) {
            const ClsPersoonRecord p = db->leesPersoon(id);
            const QString verwacht = Referentieverzoek::BuildRequest(*db, p);
            const QString verzoek = ClsMyHeritageMatchApi::BuildRequest(*db, p);
            ASSERT_EQ(verzoek, verwacht) << "person " << id << " type " << inst.type << " mode " << modus;
            // Both writers switch the thread's mode while they work; a guard that failed to
            // restore it would show up here.
            ASSERT_EQ(PrivacyModusPerThread::HuidigeModus(), modus);
            metFamilie += verzoek.contains(u"\"close_family\""_s);
            zonderNaam += verzoek.isEmpty();
            metAfbeelding += verzoek.contains(u"\"images\""_s);
            metEscape += verzoek.contains(u"\\u0000"_s);
            metMarkering += verzoek.contains(u"Smid "_s);
            if (!verzoek.isEmpty()) {
                QJsonParseError fout{};
                // The parser is an independent check: two writers that made the same mistake would
                // still equal each other. An empty request is skipped, as it is not JSON.
                QJsonDocument::fromJson(verzoek.toUtf8(), &fout);
                EXPECT_EQ(fout.error, QJsonParseError::NoError) << "person " << id;
            }
        }
    }
    Nsinstellingen::PreferencesOnlineServices = online;
    Nsinstellingen::PreferencesOnlineServicesMyHeritage = myHeritage;
    Nsinstellingen::PreferencesReportText = rapport;
    Nsinstellingen::PreferencesPrivacy = privacy;
    // A text changed between two requests is read afresh.
    const int32_t jansenId = int32_t(db->achternamen.vindTekst(u"Jansen"_s));
    ClsPersoonRecord jansen;
    // The loop stops at the first person with this surname who gives a request at all, because an
    // empty one could not show the new spelling.
    for (uint32_t id = 1; id <= db->personen.aantal() && jansen.Id == 0; ++id)
        if (const ClsPersoonRecord p = db->leesPersoon(id); p.AchternaamId == jansenId
            && !ClsMyHeritageMatchApi::BuildRequest(*db, p).isEmpty())
            jansen = p;
    ASSERT_NE(jansen.Id, 0u);
    // The spelling changes under the same id, so the record read before still points to it. A
    // writer that kept texts from an earlier request would still give "Jansen" here.
    ASSERT_TRUE(db->achternamen.wijzigSpelling(u"JANSEN"_s, false));
    EXPECT_EQ(ClsMyHeritageMatchApi::BuildRequest(*db, jansen), Referentieverzoek::BuildRequest(*db, jansen));
    EXPECT_TRUE(ClsMyHeritageMatchApi::BuildRequest(*db, jansen).contains(u"JANSEN"_s));

    // The generated tree reached every branch that matters.
    EXPECT_GT(metFamilie, 0u);
    EXPECT_GT(zonderNaam, 0u);
    EXPECT_GT(metAfbeelding, 0u);
    EXPECT_GT(metEscape, 0u);
    EXPECT_GT(metMarkering, 0u);
}
