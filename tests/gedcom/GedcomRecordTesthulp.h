#pragma once
// Helpers for the tests of the family, source, note and media records of an export: a
// fresh tree with persons, relations, witnesses, texts and materials built in one call, and
// export settings with the switches the records read turned on.

#include "GedcomSchrijverTesthulp.h"
#include "database/DatabaseTesthulp.h"
#include "gedcom/GedcomSubstructuren.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gedcomtest {

// Sources, witnesses, relation notes and media on; the program's own tags as asked.
inline ClsGedcomExportInstellingen RecordInstellingen(int versie, bool eigenTags = true)
{
    ClsGedcomExportInstellingen i = Instellingen(versie, NsGedcomCodering::Utf8, eigenTags);
    i.gedcom.ExportSource = true;
    i.gedcom.ExportWitness = true;
    i.gedcom.ExportNoteRelation = true;
    i.gedcom.ExportImage = true;
    return i;
}

class Exportboom {
public:
    Exportboom() : m_db(m_boom.maakEnOpen()) {}

    ClsDatabase& db() { return *m_db; }
    bool open() const { return m_db != nullptr; }
    const QString& pad() const { return m_boom.pad(); }
    QString map() const { return m_boom.map(); }

    uint32_t persoon(uint32_t id, uint8_t geslacht)
    {
        const ClsPersoonRecord p = Databasetest::maakPersoon(*m_db, id, QStringLiteral("Jansen"), QStringLiteral("Jan"), geslacht);
        return m_db->voegPersoonToe(p, false);
    }

    // A text of a table, with a sort text when one is given.
    static uint32_t tekst(ClsBestandMetTekstrecords& tabel, const QString& waarde, const QString& sorteer = QString())
    {
        const uint32_t id = tabel.tekstId(waarde, true);
        if (!sorteer.isEmpty())
            tabel.ZetDoorverwijzing(id, tabel.tekstId(sorteer, true), true);
        return id;
    }

    // A relation of two persons with its partner links; vul sets its fields after Init.
    uint32_t relatie(uint32_t persoon1, uint32_t persoon2, const std::function<void(ClsRelatieRecord&)>& vul = {},
                     int32_t zekerheid = 0)
    {
        ClsRelatieRecord r;
        r.Init(m_db->nieuwRelatieRecord());
        r.Persoon1Id = persoon1;
        r.Persoon2Id = persoon2;
        if (vul)
            vul(r);
        EXPECT_TRUE(m_db->schrijfRelatie(r, false));
        koppel(persoon1, persoon2, 1, r.RelatieId, zekerheid);
        return r.RelatieId;
    }

    // A link from owner to other in a role (with its reverse).
    void koppel(uint32_t eigenaar, uint32_t ander, int rol, uint32_t relatieId = 0, int32_t zekerheid = 0)
    {
        ClsKoppelingRecord k = Databasetest::koppeling(eigenaar, ander, rol, relatieId);
        k.Zekerheid = zekerheid;
        EXPECT_TRUE(m_db->voegKoppelingToe(k, false, true, true));
    }

    // A material with a file name (none when empty) and description, linked to a person.
    struct Medium {
        uint32_t id = 0;
        QString bestand{};
        QString omschrijving{};
        bool publiek = true;
        int32_t type = ClsMateriaalRecord::Afbeelding;
        int32_t volgorde = 1;
        int32_t gebeurtenis = 0;
        uint32_t gebeurtenisId = 0;
        QString sorteer{};   // sort text of the description
    };
    void materiaal(uint32_t persoonId, const Medium& m)
    {
        ClsMateriaalRecord rec(m.id);
        rec.PadId = m.bestand.isEmpty() ? 0 : m_db->materiaalteksten.tekstId(m.bestand, true);
        rec.OmschrijvingId = m.omschrijving.isEmpty() ? 0 : tekst(m_db->materiaalteksten, m.omschrijving, m.sorteer);
        rec.Publiek = m.publiek ? 1 : 0;
        rec.Type = m.type;
        ClsMateriaalJoinRecord k;
        k.Volgorde = m.volgorde;
        k.OmschrijvingId = rec.OmschrijvingId;
        k.Publiek = rec.Publiek;
        k.MateriaalGebeurtenis = m.gebeurtenis;
        k.GebeurtenisId = m.gebeurtenisId;
        EXPECT_TRUE(m_db->controleerMateriaalId(persoonId, Joinsoort::Persoon, rec, k, false));
    }

private:
    Databasetest::Testboom m_boom;
    std::unique_ptr<ClsDatabase> m_db;
};

// The lines a record writer writes through a fresh writer in memory.
template <typename Schrijf>
std::vector<std::string> Records(const ClsGedcomExportInstellingen& instellingen, std::vector<int32_t> personen,
                                 Schrijf schrijf)
{
    ClsGedcomSchrijver schrijver(instellingen);
    schrijver.ZetPersonen(std::move(personen));
    schrijf(schrijver);
    return Std(Regels(schrijver));
}

} // namespace gedcomtest
