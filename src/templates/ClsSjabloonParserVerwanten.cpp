// Filling a person set with relatives: descendants with their branch paths and numbers
// within a generation, ancestors with their ancestor numbers, the whole family, every
// person of the file, the members of a group, or one person by number.
//
// The walks keep a record of whom they visited apart from the set: persons that may not
// enter the set are still walked through, so a loop in the data (a person among its own
// ancestors) or a family reached along many lines must not make them walk forever.

#include "database/ClsDatabase.h"
#include "settings/PrivacyModusPerThread.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonElementvoorraad.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/ClsSjabloonSetPersonen.h"
#include "templates/ClsSjabloonVerzamelaar.h"
#include "templates/NsSjabloonTekens.h"
#include "templates/SjabloonGegevenstokens.h"
#include "templates/SjabloonWaarden.h"
#include "util/Nskestrum.h"

#include <algorithm>
#include <memory>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using namespace SjabloonGegevenstokens;

namespace {

// A number per person id, 0 for none. A whole-file fill numbers a million persons, a fill of
// one person's ancestors a handful: the ids below the dense part's length take a place each,
// the others a map entry. The dense part only grows to ids within Dichtheid places per
// entry held, so a fill of a few persons with high ids never clears a place for every id of
// the tree, and one of every person takes no node per person.
class Persoonsplaatsen {
public:
    uint32_t geef(uint32_t id) const
    {
        if (id < m_dicht.size())
            return m_dicht[id];
        if (m_elders.empty())
            return 0;
        const auto it = m_elders.find(id);
        return it == m_elders.end() ? 0 : it->second;
    }
    // False when the id has a number already.
    bool zet(uint32_t id, uint32_t waarde)
    {
        if (id >= m_dicht.size()) {
            // At least twice as long each time, so that the map is walked a few times only.
            const uint64_t lengte = std::max<uint64_t>(uint64_t(id) + 1, uint64_t(m_dicht.size()) * 2);
            if (lengte <= uint64_t(m_aantal + 1) * Dichtheid)
                groei(size_t(lengte));
        }
        if (id < m_dicht.size()) {
            if (m_dicht[id] != 0)
                return false;
            m_dicht[id] = waarde;
        } else if (!m_elders.emplace(id, waarde).second) {
            return false;
        }
        ++m_aantal;
        return true;
    }
    // False when the id had none.
    bool wis(uint32_t id)
    {
        if (id < m_dicht.size()) {
            if (m_dicht[id] == 0)
                return false;
            m_dicht[id] = 0;
        } else if (m_elders.erase(id) == 0) {
            return false;
        }
        --m_aantal;
        return true;
    }

private:
    static constexpr uint64_t Dichtheid = 16;

    // Makes the dense part that long, and takes into it the map's entries it now covers.
    void groei(size_t lengte)
    {
        m_dicht.resize(lengte, 0);
        for (auto it = m_elders.begin(); it != m_elders.end();) {
            if (it->first < m_dicht.size()) {
                m_dicht[it->first] = it->second;
                it = m_elders.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::vector<uint32_t> m_dicht;
    std::unordered_map<uint32_t, uint32_t> m_elders;
    uint32_t m_aantal = 0;
};

using P = ClsPersoonRecord;

// Ancestor numbers are decimal texts: a shorter one is smaller, equal lengths by digits.
bool kleinerNummer(const QString& a, const QString& b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

bool isLeeg(const QString& tekst)
{
    for (const QChar c : tekst)
        if (!NsSjabloonTekens::IsWitruimte(c.unicode()))
            return false;
    return true;
}

}

bool ClsSjabloonParser::magInSet(const ClsPersoonRecord& persoon) const
{
    if ((Privacywoord & 2u) && persoon.vlag(P::UitsluitenVanPublicatie))
        return false;
    if ((Privacywoord & 16u) && !persoon.vlag(P::Overleden))
        return false;
    return true;
}

void ClsSjabloonParser::vulSetMetVerwanten(Aanroep& a, ClsSjabloonSetPersonen& set, const ClsSjabloonParameters& lijst)
{
    ClsDatabase* boom = Nskestrum::OpenDatabase;
    Generatietellers.Wis();
    if (!boom || lijst.empty())
        return;
    const ClsSjabloonParameter* filter = lijst.size() > 1 && lijst[1].Soort == ClsSjabloonParameter::SoortToken ? &lijst[1] : nullptr;
    const int32_t filtertoken = filter ? filter->TokenId : 0;

    // A template function as filter: its output for the person, trimmed, is not empty.
    const auto doorFunctie = [&](ClsSjabloonPersoonData& persoon) {
        if (filtertoken != Token::Functie)
            return true;
        QString tekst;
        {
            ClsSjabloonBestand buffer(nullptr, &tekst);
            buffer.Open(false);
            VoerFunctieUit(a.bron, buffer, filter->Index, persoon, a.context);
        }
        return !isLeeg(tekst);
    };
    const auto zonderRelatie = [&](const ClsPersoonRecord& p) {
        return boom->koppelingenVanPersoon(p.Id, 1, false).empty();
    };
    // Whether a person passes a filter other than a template function.
    const auto pastRecord = [&](const ClsPersoonRecord& p) {
        const uint8_t g = p.Geslacht;
        switch (filtertoken) {
        case Male: return g == P::Man;
        case Fema: return g == P::Vrouw;
        case Sexun: return g == P::GeslachtOnbekend;
        case Fami: return g == P::Man || zonderRelatie(p);
        default: return true;
        }
    };
    // Whether a person passes the filter: for descendants the child followed, for the whole
    // file the person taken.
    const auto past = [&](ClsSjabloonPersoonData& persoon) {
        return filtertoken == Token::Functie ? doorFunctie(persoon) : pastRecord(persoon.persoon);
    };
    // The persons the fill takes, in the order taken, kept here while the walks renumber
    // them and put into the set once at the end: a set searched after every addition would
    // be sorted again every time.
    // Each is made once, where the set will hold it: a fill of a million persons holds them
    // once, not twice.
    std::vector<std::shared_ptr<ClsSjabloonPersoonData>> verzameld;
    ClsSjabloonElementvoorraad<ClsSjabloonPersoonData> voorraad;
    // Per person the place in verzameld plus one.
    Persoonsplaatsen plek;
    const auto voeg = [&](const ClsSjabloonPersoonData& e) {
        if (plek.zet(e.persoon.Id(), uint32_t(verzameld.size() + 1))) {
            verzameld.push_back(voorraad.Maak(e));
            // The set holds the tree's persons by id: a million records are not held twice.
            verzameld.back()->persoon.Parkeer(*boom);
        }
    };
    // A person as the tree's read gave him just now, unchanged since: held by id at once, with
    // nothing to read again and compare.
    const auto voegGelezen = [&](uint32_t id) {
        if (plek.zet(id, uint32_t(verzameld.size() + 1)))
            verzameld.push_back(voorraad.Maak(ClsSjabloonPersoonData::Record(*boom, id)));
    };
    const auto inSet = [&](const ClsSjabloonPersoonData& e) -> ClsSjabloonPersoonData* {
        const uint32_t i = plek.geef(e.persoon.Id());
        return i == 0 ? nullptr : verzameld[i - 1].get();
    };
    const auto vulSet = [&] {
        set.Reserveer(verzameld.size());
        for (size_t i = 0; i < verzameld.size(); ++i) {
            if (plek.geef(verzameld[i]->persoon.Id()) != i + 1)
                continue;
            const int32_t code = set.VoegToe(std::move(verzameld[i]));
            if (code != ClsSjabloonSetBasis::Toegevoegd)
                MeldSetResultaat(a.bron, a.context, code, QString());
        }
    };

    int32_t afdaling = 0;
    Persoonsplaatsen afgedaald;
    std::function<int32_t(ClsSjabloonPersoonData&)> afstammelingen = [&](ClsSjabloonPersoonData& persoon) -> int32_t {
        const int32_t d = afdaling;
        if (d >= ClsSjabloonPersoonData::Vakken - 1)
            return persoon.Vak(d);
        const int32_t n = persoon.Vak(d);
        if (filtertoken == Token::Functie && !doorFunctie(persoon))
            return n + 1;
        if (beeindigd() || !afgedaald.zet(persoon.persoon.Id(), 1))
            return n + 1;
        ++afdaling;
        persoon.generatie = afdaling;
        persoon.nummerInGeneratie = Generatietellers.VolgendNummer(afdaling);
        if (magInSet(persoon.persoon))
            voeg(persoon);
        ClsSjabloonSetPersonen kinderen(true, boom);
        ClsSjabloonVerzamelaar(*boom, kinderen).kinderen(persoon.persoon, ClsKoppelingRecord(), -1);
        kinderen.Sorteer(false);
        int32_t k = 1;
        for (uint32_t i = 0; i < kinderen.Aantal(); ++i) {
            ClsSjabloonPersoonData kind = *kinderen.ItemAt(i);
            kind.NeemVakkenOver(persoon);
            kind.ZetVak(afdaling, static_cast<uint16_t>(k));
            if (past(kind))
                k = afstammelingen(kind);
        }
        --afdaling;
        return n + 1;
    };

    int32_t opgang = 0;
    // The lowest number each person was reached with, also for persons not in the set.
    std::map<uint32_t, QString> besteNummer;
    std::function<void(ClsSjabloonPersoonData&, const QString&)> voorouders = [&](ClsSjabloonPersoonData& persoon,
                                                                                    const QString& nummer) {
        if (beeindigd() || (filtertoken == Token::Functie && !doorFunctie(persoon)))
            return;
        const auto eerder = besteNummer.find(persoon.persoon.Id());
        if (eerder != besteNummer.end() && !kleinerNummer(nummer, eerder->second))
            return;
        besteNummer[persoon.persoon.Id()] = nummer;
        ++opgang;
        ClsSjabloonPersoonData* element = inSet(persoon);
        ClsSjabloonPersoonData* doel = &persoon;
        if (element) {
            // Reached again along a shorter line: the element takes the lower number, and the
            // children in the set that name it by that line no longer name it as a parent.
            // Only those already in the set matter: a child read here and not shown is none
            // that the report held back.
            ClsSjabloonSetPersonen kinderen(true, boom);
            {
                const ClsTellingOpzij nietGeteld;
                ClsSjabloonVerzamelaar(*boom, kinderen).kinderen(persoon.persoon, ClsKoppelingRecord(), -1);
            }
            const QString helft = HalveerGetalTekst(nummer);
            for (uint32_t i = 0; i < kinderen.Aantal(); ++i) {
                ClsSjabloonPersoonData* kind = inSet(*kinderen.ItemAt(i));
                if (!kind)
                    continue;
                const QString ouder = kind->KwartierNummer() == helft ? QString() : nummer;
                if (persoon.persoon->Geslacht == P::Man)
                    kind->ZetKwartierNummerMan(ouder);
                else
                    kind->ZetKwartierNummerVrouw(ouder);
            }
            doel = element;
        }
        doel->generatie = opgang;
        doel->ZetKwartierNummer(nummer);
        ClsSjabloonSetPersonen vaders(true, boom);
        ClsSjabloonSetPersonen moeders(true, boom);
        if (filtertoken != Male && filtertoken != Fami)
            ClsSjabloonVerzamelaar(*boom, moeders).ouders(doel->persoon, -1, P::Vrouw);
        if (filtertoken != Fema)
            ClsSjabloonVerzamelaar(*boom, vaders).ouders(doel->persoon, -1, P::Man);
        vaders.Sorteer(false);
        moeders.Sorteer(false);
        std::optional<ClsSjabloonPersoonData> vader;
        std::optional<ClsSjabloonPersoonData> moeder;
        if (vaders.Aantal() > 0)
            vader = *vaders.ItemAt(0);
        if (moeders.Aantal() > 0)
            moeder = *moeders.ItemAt(0);
        if (vader)
            if (const ClsSjabloonPersoonData* v = inSet(*vader))
                doel->ZetKwartierNummerMan(v->KwartierNummer());
        if (moeder)
            if (const ClsSjabloonPersoonData* m = inSet(*moeder))
                doel->ZetKwartierNummerVrouw(m->KwartierNummer());
        if (!element && magInSet(persoon.persoon))
            voeg(persoon);
        if (vader)
            voorouders(*vader, VerdubbelGetalTekst(nummer));
        if (moeder)
            voorouders(*moeder, VerdubbelGetalTekstPlusEen(nummer));
        --opgang;
    };

    const ClsSjabloonParameter& eerste = lijst.front();
    ClsSjabloonPersoonData start = a.persoon;
    if (eerste.Soort == ClsSjabloonParameter::SoortToken) {
        switch (eerste.TokenId) {
        case Desc:
            start.ZetVak(0, 1);
            afstammelingen(start);
            break;
        case Asce: voorouders(start, u"1"_s); break;
        case Pers: voeg(start); break;
        case Famitree: {
            start.ZetVak(0, 1);
            afstammelingen(start);
            // The starting person comes again with the ancestors.
            if (!plek.wis(a.persoon.persoon.Id()))
                MeldSetResultaat(a.bron, a.context, ClsSjabloonSetBasis::Afwezig, QString());
            ClsSjabloonPersoonData opnieuw = a.persoon;
            voorouders(opnieuw, u"1"_s);
            break;
        }
        case Famifile: {
            // The ids only, not a copy of the table: each person is read as the tree's read
            // gives him, outside the table's lock. Without privacy settings that read is the
            // stored record, so a filter on the sex alone is decided in this pass and nobody is
            // read one by one.
            const bool opgeslagen = !ClsDatabase::privacyAan()
                && (filtertoken == 0 || filtertoken == Male || filtertoken == Fema || filtertoken == Sexun);
            // No function runs during the fill, so nothing can read the set before it is whole:
            // each person goes into it at once, held by id, in the order taken. A unique set
            // keeps out a person the table would give twice by itself; another set is kept
            // from it here.
            const bool ontdubbel = !set.Uniek();
            // Room for every person where every person may come; a part grows as a list does.
            const bool allen = filtertoken == 0 && !(Privacywoord & (2u | 16u));
            ClsSjabloonSetPersonen::Aanvulling aanvulling(set);
            const auto neem = [&](uint32_t id) {
                if (!ontdubbel || plek.zet(id, 1))
                    aanvulling.VoegToe(voorraad.Maak(ClsSjabloonPersoonData::Record(*boom, id)));
            };
            if (opgeslagen) {
                if (allen)
                    set.Reserveer(boom->personen.aantal());
                boom->personen.voorElk([&](const ClsPersoonRecord& p) {
                    if (p.Id != 0 && pastRecord(p) && magInSet(p) && !beeindigd())
                        neem(p.Id);
                });
                break;
            }
            std::vector<uint32_t> ids;
            ids.reserve(boom->personen.aantal());
            boom->personen.voorElk([&](const ClsPersoonRecord& p) {
                if (p.Id != 0)
                    ids.push_back(p.Id);
            });
            if (allen)
                set.Reserveer(ids.size());
            // Each read into one record: its room is made once.
            ClsPersoonRecord p;
            for (const uint32_t id : ids) {
                if (beeindigd())
                    break;
                if (filtertoken == Token::Functie) {
                    // A function may change the person it runs for: that one is kept as it is.
                    // It may read the set too, which stays empty until the fill ends.
                    ClsSjabloonPersoonData e(boom->leesPersoon(id));
                    if (e.persoon.Id() != 0 && past(e) && magInSet(e.persoon))
                        voeg(e);
                    continue;
                }
                boom->leesPersoonIn(id, p);
                if (p.Id != 0 && pastRecord(p) && magInSet(p))
                    neem(p.Id);
            }
            break;
        }
        case Group:
            if (lijst.size() > 1 && lijst[1].Soort == ClsSjabloonParameter::SoortString) {
                for (const ClsGroepRecord& groep : boom->gesorteerdeGroepen()) {
                    if (boom->geefTekst(Teksttabel::Groep, groep.NaamId, false) != lijst[1].Tekst)
                        continue;
                    for (const ClsGroepJoinRecord& lid : boom->groepkoppelingen.recordsMetSleutel(groep.Id, 6)) {
                        const ClsPersoonRecord p = boom->leesPersoon(lid.Id2);
                        if (p.Id != 0 && magInSet(p))
                            voegGelezen(p.Id);
                    }
                }
            }
            break;
        default: break;
        }
    } else {
        int32_t nummer = 0;
        if (NumeriekeOperand(lijst, 0, nummer).isEmpty()
            && (eerste.Soort == ClsSjabloonParameter::SoortGetal || (!eerste.Tekst.isEmpty() && eerste.Tekst.front().isDigit()))) {
            ClsSjabloonPersoonData e(boom->leesPersoon(static_cast<uint32_t>(nummer)));
            if (e.persoon.Id() != 0)
                voeg(e);
            vulSet();
            return;
        }
    }
    vulSet();
    if ((eerste.Soort == ClsSjabloonParameter::SoortToken && eerste.TokenId == Asce)
        || m_voorkeuren.PreferencesReportText.DescendentsGeneration)
        set.ZetSorteersleutel1(Descgene);
    else if (m_voorkeuren.PreferencesReportText.DescendentsBranch)
        set.ZetSorteersleutel1(Descbran);
}
