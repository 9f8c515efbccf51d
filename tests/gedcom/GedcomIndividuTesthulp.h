#pragma once
// A small tree for the tests of the individual records of the GEDCOM export: persons with
// their texts stored in the tree's tables, and the record of one person written through a
// writer in memory with the program's default export settings.

#include "GedcomSchrijverTesthulp.h"
#include "database/DatabaseTesthulp.h"
#include "gedcom/GedcomSubstructuren.h"
#include "settings/Nsinstellingen.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gedcomtest {

using Lijnen = std::vector<std::string>;
constexpr int V55 = ClsGedcomSchrijver::Gedcom55;
constexpr int V551 = ClsGedcomSchrijver::Gedcom551;
constexpr int V70 = ClsGedcomSchrijver::Gedcom70;

// The settings of a new installation: every switch on except ImageOne, ImageCopy and the
// protected text.
inline ClsGedcomExportInstellingen Standaard(int versie, bool eigenTags = true)
{
    ClsGedcomExportInstellingen i = Instellingen(versie, NsGedcomCodering::Utf8, eigenTags);
    GedcomVoorkeuren& g = i.gedcom;
    g.ExportSource = g.ExportCode = g.ExportWitness = g.ExportChild = g.ExportImage = g.ImagePublic = true;
    g.ExportNoteBirth = g.ExportNoteDeath = g.ExportNotePerson = g.ExportNotePublish = g.ExportNoteRelation = true;
    g.UseSpfx = true;
    g.ExportFactAddress = g.ExportFactOccupation = g.ExportFactFunction = g.ExportFactLordship = true;
    g.ExportFactDecoration = g.ExportFactEducation = g.ExportFactPredicate = g.ExportFactReligion = true;
    g.ExportFactTitle = g.ExportFactMention = g.ExportFactAdditional = true;
    return i;
}

class IndividuBoom : public testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        Nsinstellingen::PreferencesPrivacy.TextToPublish = QStringLiteral("Niet publiceren");
    }
    void TearDown() override
    {
        db.reset();
        Nsinstellingen::PreferencesPrivacy = {};
        Nseigenschappen::SetDefaults();
    }

    // The id of a text in a table, stored when new.
    static int32_t id(ClsBestandMetTekstrecords& tabel, const QString& tekst)
    {
        return int32_t(tabel.tekstId(tekst, true));
    }
    // A text with a sort text that it redirects to.
    static int32_t idMetSortering(ClsBestandMetTekstrecords& tabel, const QString& tekst, const QString& sortering)
    {
        const int32_t t = id(tabel, tekst);
        tabel.ZetDoorverwijzing(uint32_t(t), uint32_t(id(tabel, sortering)), true);
        return t;
    }

    // A person without creation stamp, so that the record ends in the same lines every day.
    ClsPersoonRecord persoon(uint32_t nummer, const QString& voornaam, const QString& achternaam,
                             uint8_t geslacht = ClsPersoonRecord::Man)
    {
        ClsPersoonRecord p;
        p.Id = nummer;
        p.Geslacht = geslacht;
        p.VoornaamId = voornaam.isEmpty() ? 0 : id(db->voornamen, voornaam);
        p.AchternaamId = achternaam.isEmpty() ? 0 : id(db->achternamen, achternaam);
        p.RecordGemaaktDoor = 3;
        return p;
    }
    uint32_t voegToe(const ClsPersoonRecord& p)
    {
        const uint32_t nummer = db->voegPersoonToe(p, false);
        EXPECT_EQ(nummer, p.Id);
        return nummer;
    }
    void koppel(uint32_t van, uint32_t naar, int rol, uint32_t relatie = 0, int32_t zekerheid = 0, int32_t soort = 0)
    {
        ClsKoppelingRecord k = Databasetest::koppeling(van, naar, rol, relatie, soort);
        k.Zekerheid = zekerheid;
        ASSERT_TRUE(db->voegKoppelingToe(k, false, true, true));
    }

    // The INDI record of one person, with the export holding the persons given (the person
    // itself when none are).
    Lijnen record(uint32_t nummer, const ClsGedcomExportInstellingen& instellingen, std::vector<int32_t> personen = {},
                  int beschermdeTekst = 0)
    {
        schrijver = std::make_unique<ClsGedcomSchrijver>(instellingen);
        schrijver->ZetBeschermdeTekstModus(beschermdeTekst);
        schrijver->ZetPersonen(personen.empty() ? std::vector<int32_t>{int32_t(nummer)} : std::move(personen));
        WriteIndividual(*schrijver, *db, int32_t(nummer));
        return Std(Regels(*schrijver));
    }
    Lijnen record(uint32_t nummer, int versie = V70, std::vector<int32_t> personen = {})
    {
        return record(nummer, Standaard(versie), std::move(personen));
    }

    // The INDI records of the export set, in ascending person id, through one writer whose
    // tables they fill.
    Lijnen records(std::vector<int32_t> personen, const ClsGedcomExportInstellingen& instellingen)
    {
        schrijver = std::make_unique<ClsGedcomSchrijver>(instellingen);
        schrijver->ZetPersonen(std::move(personen));
        for (const int32_t p : schrijver->Personen())
            WriteIndividual(*schrijver, *db, p);
        return Std(Regels(*schrijver));
    }

    // "{text}" in an expected line stands for the id of that source or note text.
    Lijnen metIds(const Lijnen& regels) const
    {
        static const QRegularExpression plek(QStringLiteral("\\{([^}]*)\\}"));
        Lijnen uit;
        for (const std::string& r : regels) {
            QString regel = QString::fromStdString(r);
            QRegularExpressionMatch m;
            while ((m = plek.match(regel)).hasMatch()) {
                uint32_t t = db->bronnen.vindTekst(m.captured(1));
                if (t == 0)
                    t = db->notities.vindTekst(m.captured(1));
                regel.replace(m.capturedStart(), m.capturedLength(), QString::number(t));
            }
            uit.push_back(regel.toStdString());
        }
        return uit;
    }

    Databasetest::Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    std::unique_ptr<ClsGedcomSchrijver> schrijver;   // the writer of the last record, with its tables
};

// The first line that begins with `van` and the lines below it, up to the next line of
// level 0 or 1: one structure of a record.
inline Lijnen Deel(const Lijnen& regels, const std::string& van)
{
    Lijnen uit;
    bool binnen = false;
    for (const std::string& r : regels) {
        if (!binnen && r.rfind(van, 0) == 0) {
            binnen = true;
            uit.push_back(r);
            continue;
        }
        if (binnen) {
            if (r[0] == '0' || r[0] == '1')
                break;
            uit.push_back(r);
        }
    }
    return uit;
}

// The lines between the names (and the sex) and the creation lines of a record: its events,
// facts, media, flags and links.
inline Lijnen Midden(const Lijnen& regels)
{
    Lijnen uit;
    bool binnen = false;
    for (const std::string& r : regels) {
        if (r == "1 _NEW" || r == "1 CREA")
            break;
        if (binnen) {
            // The name's own lines and the SEX line belong to the names.
            if (uit.empty() && (r[0] != '1' || r.rfind("1 SEX", 0) == 0))
                continue;
            uit.push_back(r);
        } else if (r.rfind("1 NAME", 0) == 0) {
            binnen = true;
        }
    }
    return uit;
}

} // namespace gedcomtest
