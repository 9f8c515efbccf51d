// What the open checks of the ids that records name in other tables, at every open: no new
// record of a table takes an id that a record of any table names, and a text, person, fact,
// medium or group that records name but its table lacks (lost to damage, also a table cut
// on a record's boundary, which reads whole) is said with the records that name it.

#include "database/ClsDatabase.h"
#include "database/NsTekstvelden.h"

#include "util/NsParallel.h"

#include <algorithm>
#include <map>
#include <span>

using namespace Qt::StringLiterals;

namespace {

using Herstel = std::vector<std::pair<const ClsBestandbasis*, QString>>;

// A part of a table's damage, logged, added to the table's line of herstel or begun as one.
void voegSchadeToe(Herstel& herstel, const ClsBestandbasis& tabel, const QString& deel)
{
    ClsLog::Instantie().Corrupt(tabel.schaderegel({deel}));
    for (auto& [t, regel] : herstel) {
        if (t == &tabel) {
            tabel.voegSchadeToe(regel, deel);
            return;
        }
    }
    herstel.emplace_back(&tabel, tabel.schaderegel({deel}));
}

// A record that names an id.
struct Noemer {
    char soort;   // 'p' person, 'r' relation, 'f' fact, 'm' medium, 'g' group, 'k' a link from person id
    uint32_t id;
};

struct Ontbrekend {
    std::vector<Noemer> noemers;   // the first few
    size_t aantal = 0;
};

constexpr size_t GenoemdPerId = 3;
constexpr size_t GenoemdeIds = 10;

// What one part of a step found of one table: the highest id named, the ids it lacks.
struct Telling {
    uint32_t hoogste = 0;
    std::map<uint32_t, Ontbrekend> ontbrekend;

    // Another part's finds, of records that come after this part's.
    void voegToe(Telling&& later)
    {
        hoogste = std::max(hoogste, later.hoogste);
        for (auto& [id, o] : later.ontbrekend) {
            Ontbrekend& hier = ontbrekend[id];
            for (const Noemer& n : o.noemers)
                if (hier.noemers.size() < GenoemdPerId)
                    hier.noemers.push_back(n);
            hier.aantal += o.aantal;
        }
    }
};

// A table whose ids records name: the ids it holds (by id, filled before any part names
// one), and, merged, what the parts found.
struct Doel {
    const ClsBestandbasis* tabel = nullptr;
    const char16_t* wat = u"tekst";   // what an id names, in the line said
    const char16_t* meervoud = u"teksten";
    size_t nummer = 0;                // its tally in a part
    std::vector<uint8_t> levend;      // bytes, not bits: parts mark their own records side by side
    Telling gevonden;

    // Sized before the parts mark; only a walk on one thread grows it.
    void houd(uint32_t id)
    {
        if (id >= levend.size())
            levend.resize(size_t(id) + 1, 0);
        levend[id] = 1;
    }
    bool heeft(uint32_t id) const { return id < levend.size() && levend[id] != 0; }
};

// One part's tallies, one per table, merged in the parts' order after each step: the first
// records named are those a walk on one thread finds.
class Deel {
public:
    explicit Deel(size_t doelen) : m_tellingen(doelen) {}

    void noteer(const Doel& d, uint32_t id, char soort, uint32_t door)
    {
        if (id == 0)
            return;
        Telling& t = m_tellingen[d.nummer];
        t.hoogste = std::max(t.hoogste, id);
        if (d.heeft(id))
            return;
        Ontbrekend& o = t.ontbrekend[id];
        if (o.noemers.size() < GenoemdPerId)
            o.noemers.push_back({soort, door});
        ++o.aantal;
    }
    // Only raises the bound: for the second pair of a join, whose reversed record names it too.
    void verhoog(const Doel& d, uint32_t id)
    {
        Telling& t = m_tellingen[d.nummer];
        t.hoogste = std::max(t.hoogste, id);
    }
    std::vector<Telling>& tellingen() { return m_tellingen; }

private:
    std::vector<Telling> m_tellingen;
};

// One text table with the fields that name its texts.
struct Tekstlijst : Doel {
    ClsBestandMetTekstrecords* teksten = nullptr;
    const NsTekstvelden::Lijstvelden* velden = nullptr;
};

// The fields of the lists side by side, so that each record is read once.
struct Persoonbron {
    int32_t NsTekstvelden::P::*veld;
    Tekstlijst* lijst;
};
struct Relatiebron {
    uint32_t NsTekstvelden::R::*veld;
    Tekstlijst* lijst;
};
struct Feitbron {
    uint32_t NsTekstvelden::F::*veld;
    int soort;
    Tekstlijst* lijst;
};

// The fewest records a part walks: a smaller table is walked on one thread.
constexpr size_t RecordsPerDeel = size_t(1) << 15;

class Verwijzingscontrole {
public:
    explicit Verwijzingscontrole(ClsDatabase& db) : m_db(db) {}

    void voerUit(Herstel& herstel)
    {
        bereidTekstlijstenVoor();
        bereidLijstenVoor();
        // The tables' own records first, each marking its ids; then what names them.
        leesPersonen();
        leesFeiten();
        leesMaterialen();
        leesGroepen();
        leesKoppelingen();
        leesRelaties();
        leesJoins();
        verhoogGrenzen();
        for (Tekstlijst& l : m_lijsten)
            meld(l, l.teksten, herstel);
        // The program makes no link or join ahead of its records (a bulk entry drops the
        // links whose persons never came), so a record they name but its table lacks is lost.
        for (Doel* d : {&m_personen, &m_feiten, &m_materialen, &m_groepen})
            meld(*d, nullptr, herstel);
    }

private:
    // Every text table with fields; each field of the records to their list.
    void bereidTekstlijstenVoor()
    {
        using namespace NsTekstvelden;
        m_lijsten.reserve(m_db.tekstTabellen.size());
        for (ClsBestandMetTekstrecords* tabel : m_db.tekstTabellen) {
            const Lijstvelden* v = velden(tabel->nummer());
            if (v == nullptr)
                continue;
            Tekstlijst& l = m_lijsten.emplace_back();
            l.tabel = tabel;
            l.teksten = tabel;
            l.velden = v;
            const std::vector<uint32_t> ids = tabel->ids();
            l.levend.assign(ids.empty() ? 0 : size_t(ids.back()) + 1, 0);
            for (const uint32_t id : ids)
                l.levend[id] = 1;
        }
        for (Tekstlijst& l : m_lijsten) {
            m_doelen.push_back(&l);
            for (const Persoonveld& v : l.velden->persoon)
                m_persoon.push_back({v.veld, &l});
            for (const Relatieveld& v : l.velden->relatie)
                m_relatie.push_back({v.veld, &l});
            for (const Feitveld& v : l.velden->feit)
                m_feit.push_back({v.veld, v.soort, &l});
            if (l.velden->materiaal)
                m_materiaal = &l;
            if (l.velden->groep)
                m_groep = &l;
        }
    }

    void bereidLijstenVoor()
    {
        const auto doel = [this](Doel& d, const ClsBestandbasis& tabel, const char16_t* wat, const char16_t* meervoud,
                                 uint32_t hoogste) {
            d.tabel = &tabel;
            d.wat = wat;
            d.meervoud = meervoud;
            d.levend.assign(size_t(hoogste) + 1, 0);
            m_doelen.push_back(&d);
        };
        doel(m_personen, m_db.personen, u"persoon", u"personen", m_db.personen.hoogsteId());
        doel(m_feiten, m_db.feiten, u"feit", u"feiten", m_db.feiten.hoogsteId());
        doel(m_materialen, m_db.materialen, u"materiaal", u"materialen", m_db.materialen.hoogsteId());
        doel(m_groepen, m_db.groepen, u"groep", u"groepen", 0);
        for (size_t i = 0; i < m_doelen.size(); ++i)
            m_doelen[i]->nummer = i;
    }

    // doe(van, tot, deel) for parts of [0, n) side by side, each with tallies of its own,
    // merged in order after. The parts only read the tables (under their shared locks) and
    // mark their own records' ids.
    template <class Doe>
    void verdeel(size_t n, Doe&& doe)
    {
        const size_t delen = std::clamp<size_t>(n / RecordsPerDeel, 1, NsParallel::Werkers());
        std::vector<Deel> parten(delen, Deel(m_doelen.size()));
        NsParallel::VoorDelen(delen, [&](size_t van, size_t tot) {
            for (size_t i = van; i < tot; ++i)
                doe(n * i / delen, n * (i + 1) / delen, parten[i]);
        }, 1);
        for (Deel& deel : parten)
            for (size_t i = 0; i < m_doelen.size(); ++i)
                m_doelen[i]->gevonden.voegToe(std::move(deel.tellingen()[i]));
    }
    template <class Doe>
    void opEenDraad(Doe&& doe)
    {
        verdeel(0, [&doe](size_t, size_t, Deel& deel) { doe(deel); });
    }

    void leesPersonen()
    {
        verdeel(m_db.personen.aantal(), [&](size_t van, size_t tot, Deel& deel) {
            m_db.personen.voorElkTussen(van, tot, [&](const ClsPersoonRecord& p) {
                m_personen.levend[p.Id] = 1;
                for (const Persoonbron& b : m_persoon)
                    deel.noteer(*b.lijst, uint32_t(p.*b.veld), 'p', p.Id);
            });
        });
    }

    void leesFeiten()
    {
        verdeel(m_db.feiten.aantal(), [&](size_t van, size_t tot, Deel& deel) {
            m_db.feiten.voorElkTussen(van, tot, [&](const ClsFeitRecord& f) {
                m_feiten.levend[f.Id] = 1;
                for (const Feitbron& b : m_feit)
                    if (NsTekstvelden::past(b.soort, f.Soort))
                        deel.noteer(*b.lijst, f.*b.veld, 'f', f.Id);
            });
        });
    }

    void leesMaterialen()
    {
        verdeel(m_db.materialen.aantal(), [&](size_t van, size_t tot, Deel& deel) {
            m_db.materialen.voorElkTussen(van, tot, [&](const ClsMateriaalRecord& m) {
                m_materialen.levend[m.Id] = 1;
                if (m_materiaal != nullptr) {
                    deel.noteer(*m_materiaal, m.PadId, 'm', m.Id);
                    deel.noteer(*m_materiaal, m.OmschrijvingId, 'm', m.Id);
                }
            });
        });
    }

    // On one thread: few, and the walk grows the groups' ids as it reads them.
    void leesGroepen()
    {
        opEenDraad([&](Deel& deel) {
            for (const ClsIndexRecord& index : m_db.groepIndex.records()) {
                ClsGroepRecord g;
                if (m_db.groepen.leesRecord(g, index.Recordnummer) != ClsDatarecordbestand::RecordLevend)
                    continue;
                m_groepen.houd(index.SleutelId);
                if (m_groep != nullptr)
                    deel.noteer(*m_groep, g.NaamId, 'g', index.SleutelId);
            }
        });
    }

    // The relation index names persons; the relation table, at every open, the texts that
    // only relations use, which nothing else finds lost. On one thread: reads of the relation
    // table side by side take turns on its file.
    void leesRelaties()
    {
        opEenDraad([&](Deel& deel) {
            m_db.relatieIndex.voorStukkenTussen(0, m_db.relatieIndex.aantal(), [&](std::span<const ClsRelatieIndexRecord> stuk) {
                for (const ClsRelatieIndexRecord& index : stuk) {
                    deel.noteer(m_personen, index.Persoon1Id, 'r', index.RelatieId);
                    deel.noteer(m_personen, index.Persoon2Id, 'r', index.RelatieId);
                    if (m_relatie.empty())
                        continue;
                    ClsRelatieRecord r;
                    if (m_db.relaties.leesRecord(r, index.Recordnummer) != ClsDatarecordbestand::RecordLevend)
                        continue;
                    for (const Relatiebron& b : m_relatie)
                        deel.noteer(*b.lijst, r.*b.veld, 'r', index.RelatieId);
                }
            });
        });
    }

    // Every link is stored with its reverse, so each person a link names is some link's first
    // person; the links are in the order of it, and a run of one person is looked up once.
    void leesKoppelingen()
    {
        verdeel(m_db.koppelingen.aantal(), [&](size_t van, size_t tot, Deel& deel) {
            uint32_t vorige = 0;
            m_db.koppelingen.voorStukkenTussen(van, tot, [&](std::span<const ClsKoppelingRecord> stuk) {
                for (const ClsKoppelingRecord& k : stuk) {
                    if (k.Persoon1Id != vorige || !m_personen.heeft(k.Persoon1Id))
                        deel.noteer(m_personen, k.Persoon1Id, 'k', k.Persoon2Id);
                    vorige = k.Persoon1Id;
                    deel.verhoog(m_personen, k.Persoon2Id);
                }
            });
        });
    }

    Doel* doelVan(int32_t soort)
    {
        switch (soort) {
        case Joinsoort::Persoon: return &m_personen;
        case Joinsoort::Feit: return &m_feiten;
        case Joinsoort::Materiaal: return &m_materialen;
        case Joinsoort::Groep: return &m_groepen;
        default: return nullptr;
        }
    }

    static char noemerVan(int32_t soort)
    {
        switch (soort) {
        case Joinsoort::Persoon: return 'p';
        case Joinsoort::Feit: return 'f';
        case Joinsoort::Materiaal: return 'm';
        default: return 'g';
        }
    }

    // Each join is stored with its reversed record: the first pair is named by the second.
    template <class Tabel>
    void leesJoin(const Tabel& tabel)
    {
        verdeel(tabel.aantal(), [&](size_t van, size_t tot, Deel& deel) {
            tabel.voorStukkenTussen(van, tot, [&](const auto& stuk) {
                for (const auto& k : stuk) {
                    if (const Doel* d = doelVan(k.Soort1))
                        deel.noteer(*d, k.Id1, noemerVan(k.Soort2), k.Id2);
                    if (const Doel* d = doelVan(k.Soort2))
                        deel.verhoog(*d, k.Id2);
                    if constexpr (requires { k.OmschrijvingId; })
                        if (m_materiaal != nullptr && k.Soort1 == Joinsoort::Materiaal)
                            deel.noteer(*m_materiaal, k.OmschrijvingId, 'm', k.Id1);
                }
            });
        });
    }

    void leesJoins()
    {
        leesJoin(m_db.feitenkoppelingen);
        leesJoin(m_db.groepkoppelingen);
        leesJoin(m_db.materiaalkoppelingen);
        // A condition names its group by the key of its index record.
        opEenDraad([&](Deel& deel) {
            for (const ClsIndexRecord& index : m_db.conditieIndex.records())
                deel.verhoog(m_groepen, index.SleutelId);
        });
    }

    // No new record takes an id that a record names: a record lost to damage keeps its users.
    // The groups keep theirs from the members and conditions themselves (nieuwGroepId), a
    // medium's id is the id of its path in the media texts.
    void verhoogGrenzen()
    {
        for (Tekstlijst& l : m_lijsten)
            l.teksten->verhoogIdGrens(l.gevonden.hoogste);
        m_db.personen.verhoogIdGrens(m_personen.gevonden.hoogste);
        m_db.feiten.verhoogIdGrens(m_feiten.gevonden.hoogste);
        m_db.materiaalteksten.verhoogIdGrens(m_materialen.gevonden.hoogste);
    }

    QString noemer(const Noemer& n) const
    {
        switch (n.soort) {
        case 'p': {
            const QString naam = m_db.naamTekst(m_db.personen.kopieerRecord(n.id), 0, false).trimmed();
            return u"persoon "_s + QString::number(n.id) + (naam.isEmpty() ? QString() : u" ("_s + naam + u')');
        }
        case 'k':
            return u"koppeling met persoon "_s + QString::number(n.id);
        case 'r':
            return u"relatie "_s + QString::number(n.id);
        case 'f':
            return u"feit "_s + QString::number(n.id);
        case 'm':
            return u"materiaal "_s + QString::number(n.id);
        default:
            return u"groep "_s + QString::number(n.id);
        }
    }

    // The ids a table lacks, as a line of its damage: added to its line of the open, logged.
    void meld(const Doel& d, ClsBestandMetTekstrecords* teksten, Herstel& herstel) const
    {
        const std::map<uint32_t, Ontbrekend>& ontbrekend = d.gevonden.ontbrekend;
        if (ontbrekend.empty())
            return;
        QStringList delen;
        for (const auto& [id, o] : ontbrekend) {
            if (size_t(delen.size()) == GenoemdeIds) {
                delen << QString::number(ontbrekend.size() - GenoemdeIds) + u" andere "_s
                        + QString::fromUtf16(d.meervoud) + u" ontbreken ook"_s;
                break;
            }
            QStringList wie;
            for (const Noemer& n : o.noemers)
                wie << noemer(n);
            if (o.aantal > o.noemers.size())
                wie << QString::number(o.aantal - o.noemers.size()) + u" andere"_s;
            delen << QString::fromUtf16(d.wat) + u' ' + QString::number(id) + u" ontbreekt bij "_s + wie.join(u", "_s);
        }
        // A table that found damage itself keeps a mark of the loss for the save; for the
        // others the walk of every open finds the loss, and the open writes nothing.
        const bool beschadigd = std::any_of(herstel.begin(), herstel.end(), [&d](const auto& h) { return h.first == d.tabel; });
        if (teksten != nullptr && (beschadigd || teksten->aantalRecords() != teksten->aantal()))
            teksten->houdVerliesBij();
        voegSchadeToe(herstel, *d.tabel, delen.join(u"; "_s));
    }

    ClsDatabase& m_db;
    std::vector<Tekstlijst> m_lijsten;
    std::vector<Doel*> m_doelen;   // by nummer
    std::vector<Persoonbron> m_persoon;
    std::vector<Relatiebron> m_relatie;
    std::vector<Feitbron> m_feit;
    Tekstlijst* m_materiaal = nullptr;
    Tekstlijst* m_groep = nullptr;
    Doel m_personen;
    Doel m_feiten;
    Doel m_materialen;
    Doel m_groepen;
};

} // namespace

void ClsDatabase::controleerAantekeningen(std::vector<std::pair<const ClsBestandbasis*, QString>>& herstel)
{
    std::vector<std::pair<uint32_t, QString>> knopen;
    try {
        knopen = aantekeningNodes.notitieKnopen();
    } catch (const ClsTabelFout& fout) {
        // The open read the tree whole; a read that fails now is said with the table.
        herstel.emplace_back(&aantekeningNodes, aantekeningNodes.schaderegel({fout.melding()}));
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
        if (size_t(teksten.size()) == GenoemdeIds) {
            teksten << QString::number(ontbrekend.size() - GenoemdeIds) + u" andere teksten ontbreken ook"_s;
            break;
        }
        QStringList genoemd = wie.mid(0, qsizetype(GenoemdPerId));
        if (size_t(wie.size()) > GenoemdPerId)
            genoemd << QString::number(size_t(wie.size()) - GenoemdPerId) + u" andere"_s;
        teksten << u"tekst "_s + QString::number(id) + u" ontbreekt bij "_s + genoemd.join(u", "_s);
    }
    aantekeningen.houdVerliesBij();
    voegSchadeToe(herstel, aantekeningen, teksten.join(u"; "_s));
}

void ClsDatabase::controleerVerwijzingenNaLezen(std::vector<std::pair<const ClsBestandbasis*, QString>>& herstel)
{
    // At every open: a table cut on a record's start reads whole, and only the records that
    // name the lost one find it. The walk only reads and raises atomic bounds, so an open
    // without damage writes nothing and marks nothing changed.
    Verwijzingscontrole(*this).voerUit(herstel);
    controleerAantekeningen(herstel);
}
