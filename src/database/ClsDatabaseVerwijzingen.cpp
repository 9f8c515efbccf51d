// What the open checks of the ids that records name in other tables: a text lost to
// damage keeps its id from every new text, and the persons, relations and facts that name it
// are said; a person, fact or media record lost the same way keeps its id.

#include "database/ClsDatabase.h"
#include "database/NsTekstvelden.h"
#include "util/Bestandsbewerkingen.h"

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// A record that names a text.
struct Noemer {
    char soort;   // 'p' person, 'r' relation, 'f' fact, 'm' media, 'g' group
    uint32_t id;
};

struct Ontbrekend {
    std::vector<Noemer> noemers;   // the first few
    size_t aantal = 0;
};

constexpr size_t GenoemdPerTekst = 3;
constexpr size_t GenoemdeTeksten = 10;

// One text table with the fields that name its texts.
struct Tekstlijst {
    ClsBestandMetTekstrecords* tabel = nullptr;
    const NsTekstvelden::Lijstvelden* velden = nullptr;
    std::vector<bool> levend;   // by id
    uint32_t hoogste = 0;       // the highest id named
    std::map<uint32_t, Ontbrekend> ontbrekend;

    void noteer(uint32_t id, char soort, uint32_t door)
    {
        if (id == 0)
            return;
        hoogste = std::max(hoogste, id);
        if (id < levend.size() && levend[id])
            return;
        Ontbrekend& o = ontbrekend[id];
        if (o.noemers.size() < GenoemdPerTekst)
            o.noemers.push_back({soort, door});
        ++o.aantal;
    }
};

QString tabelnaam(const ClsBestandbasis& tabel)
{
    return tabel.alias() + u" ("_s + BestandsnaamUitPad(tabel.bestandsnaam()) + u')';
}

} // namespace

void ClsDatabase::controleerAantekeningen(std::vector<std::pair<const ClsBestandbasis*, QString>>& herstel)
{
    std::vector<std::pair<uint32_t, QString>> knopen;
    try {
        knopen = aantekeningNodes.notitieKnopen();
    } catch (const ClsTabelFout& fout) {
        // The open read the tree whole; a read that fails now is said with the table.
        herstel.emplace_back(&aantekeningNodes, tabelnaam(aantekeningNodes) + u": "_s + fout.melding());
        return;
    }
    uint32_t hoogste = 0;
    std::map<uint32_t, QStringList> ontbrekend;
    for (const auto& [id, bijschrift] : knopen) {
        hoogste = std::max(hoogste, id);
        if (aantekeningen.bezoekTekst(id, [](QStringView) {}))
            continue;
        QStringList& wie = ontbrekend[id];
        wie << u"aantekening \""_s + bijschrift + u'"';
    }
    // A note text lost to damage keeps its id from a new note, which the node would show.
    aantekeningen.verhoogIdGrens(hoogste);
    if (ontbrekend.empty())
        return;
    QStringList teksten;
    for (const auto& [id, wie] : ontbrekend) {
        if (size_t(teksten.size()) == GenoemdeTeksten) {
            teksten << QString::number(ontbrekend.size() - GenoemdeTeksten) + u" andere teksten ontbreken ook"_s;
            break;
        }
        QStringList genoemd = wie.mid(0, qsizetype(GenoemdPerTekst));
        if (size_t(wie.size()) > GenoemdPerTekst)
            genoemd << QString::number(size_t(wie.size()) - GenoemdPerTekst) + u" andere"_s;
        teksten << u"tekst "_s + QString::number(id) + u" ontbreekt bij "_s + genoemd.join(u", "_s);
    }
    aantekeningen.houdVerliesBij();
    const QString deel = teksten.join(u"; "_s);
    ClsLog::Instantie().Corrupt(tabelnaam(aantekeningen) + u": "_s + deel);
    for (auto& [tabel, regel] : herstel) {
        if (tabel == &aantekeningen) {
            regel += u"; "_s + deel;
            return;
        }
    }
    herstel.emplace_back(&aantekeningen, tabelnaam(aantekeningen) + u": "_s + deel);
}

void ClsDatabase::controleerVerwijzingenNaLezen(std::vector<std::pair<const ClsBestandbasis*, QString>>& herstel)
{
    using namespace NsTekstvelden;
    const auto regelVan = [&herstel](const ClsBestandbasis* tabel) -> QString* {
        for (auto& [t, regel] : herstel)
            if (t == tabel)
                return &regel;
        return nullptr;
    };

    // Only a table that found damage, or holds records read as deleted (a damaged id reads
    // as 0, as a deleted text's does), can lack a text that records name: the others cost
    // the open nothing.
    std::vector<Tekstlijst> lijsten;
    lijsten.reserve(tekstTabellen.size());
    for (ClsBestandMetTekstrecords* tabel : tekstTabellen) {
        const Lijstvelden* v = velden(tabel->nummer());
        if (v == nullptr || (regelVan(tabel) == nullptr && tabel->aantalRecords() == tabel->aantal()))
            continue;
        Tekstlijst l;
        l.tabel = tabel;
        l.velden = v;
        const std::vector<uint32_t> ids = tabel->ids();
        if (!ids.empty()) {
            l.levend.assign(size_t(ids.back()) + 1, false);
            for (const uint32_t id : ids)
                l.levend[id] = true;
        }
        lijsten.push_back(std::move(l));
    }
    // The fields of the lists side by side, so that each record is read once.
    struct Persoonbron {
        int32_t P::*veld;
        Tekstlijst* lijst;
    };
    struct Relatiebron {
        uint32_t R::*veld;
        Tekstlijst* lijst;
    };
    struct Feitbron {
        uint32_t F::*veld;
        int soort;
        Tekstlijst* lijst;
    };
    std::vector<Persoonbron> persoon;
    std::vector<Relatiebron> relatie;
    std::vector<Feitbron> feit;
    Tekstlijst* materiaal = nullptr;
    Tekstlijst* groep = nullptr;
    // The relations and groups are read from their files: only for a table that found damage.
    bool relatiesLezen = false;
    bool groepenLezen = false;
    for (Tekstlijst& l : lijsten) {
        const bool beschadigd = regelVan(l.tabel) != nullptr;
        for (const Persoonveld& v : l.velden->persoon)
            persoon.push_back({v.veld, &l});
        for (const Relatieveld& v : l.velden->relatie)
            relatie.push_back({v.veld, &l});
        relatiesLezen = relatiesLezen || (beschadigd && !l.velden->relatie.empty());
        for (const Feitveld& v : l.velden->feit)
            feit.push_back({v.veld, v.soort, &l});
        if (l.velden->materiaal)
            materiaal = &l;
        if (l.velden->groep) {
            groep = &l;
            groepenLezen = beschadigd;
        }
    }
    if (!persoon.empty())
        personen.voorElk([&](const ClsPersoonRecord& p) {
            for (const Persoonbron& b : persoon)
                b.lijst->noteer(uint32_t(p.*b.veld), 'p', p.Id);
        });
    if (!feit.empty())
        feiten.voorElk([&](const ClsFeitRecord& f) {
            for (const Feitbron& b : feit)
                if (past(b.soort, f.Soort))
                    b.lijst->noteer(f.*b.veld, 'f', f.Id);
        });
    if (materiaal != nullptr)
        materialen.voorElk([&](const ClsMateriaalRecord& m) { materiaal->noteer(m.PadId, 'm', m.Id); });
    if (relatiesLezen) {
        for (const ClsRelatieIndexRecord& index : relatieIndex.records()) {
            ClsRelatieRecord r;
            if (relaties.leesRecord(r, index.Recordnummer) != ClsDatarecordbestand::RecordLevend)
                continue;
            for (const Relatiebron& b : relatie)
                b.lijst->noteer(r.*b.veld, 'r', index.RelatieId);
        }
    }
    if (groep != nullptr && groepenLezen) {
        for (const ClsIndexRecord& index : groepIndex.records()) {
            ClsGroepRecord g;
            if (groepen.leesRecord(g, index.Recordnummer) == ClsDatarecordbestand::RecordLevend)
                groep->noteer(g.NaamId, 'g', index.SleutelId);
        }
    }

    const auto noemer = [this](const Noemer& n) {
        switch (n.soort) {
        case 'p': {
            const QString naam = naamTekst(personen.kopieerRecord(n.id), 0, false).trimmed();
            return u"persoon "_s + QString::number(n.id) + (naam.isEmpty() ? QString() : u" ("_s + naam + u')');
        }
        case 'r':
            return u"relatie "_s + QString::number(n.id);
        case 'f':
            return u"feit "_s + QString::number(n.id);
        case 'm':
            return u"materiaal "_s + QString::number(n.id);
        default:
            return u"groep "_s + QString::number(n.id);
        }
    };
    for (Tekstlijst& l : lijsten) {
        // No new text takes an id that a record names: a text lost to damage keeps its users.
        l.tabel->verhoogIdGrens(l.hoogste);
        if (l.ontbrekend.empty())
            continue;
        QStringList teksten;
        for (const auto& [id, o] : l.ontbrekend) {
            if (size_t(teksten.size()) == GenoemdeTeksten) {
                teksten << QString::number(l.ontbrekend.size() - GenoemdeTeksten) + u" andere teksten ontbreken ook"_s;
                break;
            }
            QStringList wie;
            for (const Noemer& n : o.noemers)
                wie << noemer(n);
            if (o.aantal > o.noemers.size())
                wie << QString::number(o.aantal - o.noemers.size()) + u" andere"_s;
            teksten << u"tekst "_s + QString::number(id) + u" ontbreekt bij "_s + wie.join(u", "_s);
        }
        // Kept said, and the ids kept, at every open after a save too.
        l.tabel->houdVerliesBij();
        const QString deel = teksten.join(u"; "_s);
        ClsLog::Instantie().Corrupt(tabelnaam(*l.tabel) + u": "_s + deel);
        if (QString* regel = regelVan(l.tabel))
            *regel += u"; "_s + deel;
        else
            herstel.emplace_back(l.tabel, tabelnaam(*l.tabel) + u": "_s + deel);
    }

    controleerAantekeningen(herstel);

    // A person, fact or media record cut short at the load: no new one takes an id that the
    // joins name.
    const bool personenBeschadigd = regelVan(&personen) != nullptr;
    const bool feitenBeschadigd = regelVan(&feiten) != nullptr;
    const bool materialenBeschadigd = regelVan(&materialen) != nullptr;
    if (personenBeschadigd) {
        uint32_t hoogste = 0;
        koppelingen.metAlleRecords([&](std::span<const ClsKoppelingRecord> records) {
            for (const ClsKoppelingRecord& k : records)
                hoogste = std::max({hoogste, k.Persoon1Id, k.Persoon2Id});
        });
        for (const ClsRelatieIndexRecord& index : relatieIndex.records())
            hoogste = std::max({hoogste, index.Persoon1Id, index.Persoon2Id});
        personen.verhoogIdGrens(hoogste);
    }
    const auto hoogsteInJoin = [](const auto& tabel, int32_t soort) {
        uint32_t hoogste = 0;
        tabel.metAlleRecords([&](const auto& records) {
            for (const auto& k : records) {
                if (k.Soort1 == soort)
                    hoogste = std::max(hoogste, k.Id1);
                if (k.Soort2 == soort)
                    hoogste = std::max(hoogste, k.Id2);
            }
        });
        return hoogste;
    };
    if (personenBeschadigd)
        personen.verhoogIdGrens(std::max({hoogsteInJoin(feitenkoppelingen, Joinsoort::Persoon),
                                          hoogsteInJoin(groepkoppelingen, Joinsoort::Persoon),
                                          hoogsteInJoin(materiaalkoppelingen, Joinsoort::Persoon)}));
    if (feitenBeschadigd)
        feiten.verhoogIdGrens(hoogsteInJoin(feitenkoppelingen, Joinsoort::Feit));
    if (materialenBeschadigd)
        materiaalteksten.verhoogIdGrens(hoogsteInJoin(materiaalkoppelingen, Joinsoort::Materiaal));
}
