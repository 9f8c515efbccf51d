#include "database/ClsOpdrachtherstel.h"

#include "database/NsContainerformaat.h"
#include "database/Stamboombestanden.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "store/ClsDatarecordbestand.h"
#include "store/ClsIndexjournaal.h"
#include "util/ClsLog.h"

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Whether two files hold the same bytes, read a part at a time: tables may be large.
bool gelijkeBestanden(ClsBestandsdiensten& diensten, const QString& a, const QString& b)
{
    const std::optional<uint64_t> lengte = diensten.grootte(a);
    if (!lengte || diensten.grootte(b) != lengte)
        return false;
    const int ha = diensten.open(a, Openmodus::LezenDeelLezen, Linkregel::Weigeren);
    const int hb = ha < 0 ? -1 : diensten.open(b, Openmodus::LezenDeelLezen, Linkregel::Weigeren);
    bool gelijk = ha >= 0 && hb >= 0;
    constexpr int64_t Deel = int64_t(1) << 20;
    QByteArray da(Deel, Qt::Uninitialized);
    QByteArray db(Deel, Qt::Uninitialized);
    for (uint64_t plek = 0; gelijk && plek < *lengte; plek += uint64_t(Deel)) {
        const int64_t n = int64_t(std::min<uint64_t>(uint64_t(Deel), *lengte - plek));
        gelijk = diensten.leesBij(ha, plek, da.data(), n) == n && diensten.leesBij(hb, plek, db.data(), n) == n
            && std::memcmp(da.constData(), db.constData(), size_t(n)) == 0;
    }
    if (hb >= 0)
        diensten.sluit(hb);
    if (ha >= 0)
        diensten.sluit(ha);
    return gelijk;
}

} // namespace

ClsOpdrachtherstel::ClsOpdrachtherstel(QString opzij, QString werkMap, std::vector<Journaalbeeld> beelden)
    : m_opzij(std::move(opzij)), m_werkMap(std::move(werkMap)), m_beelden(std::move(beelden))
{
}

uint32_t ClsOpdrachtherstel::laatsteSchrijver(const QString& bestand) const
{
    return std::max(m_sporen.laatsteSchrijver(bestand),
                    m_sporen.laatsteSchrijver(ClsDatarecordbestand::plekkenbestandVoor(bestand)));
}

ClsOpdrachtherstel::Journaal* ClsOpdrachtherstel::journaal(const QString& naam)
{
    const auto j = std::find_if(m_journalen.begin(), m_journalen.end(), [&](const Journaal& x) { return x.naam == naam; });
    return j == m_journalen.end() ? nullptr : &*j;
}

int ClsOpdrachtherstel::voerUit(int& nietOvergenomen)
{
    // Taken up only where the folder proves it: every file other than a journal is as the tree
    // file holds it or was last written by a command up to K that the traces name, with no
    // write outside a command since the save; each journal begins with what the tree file
    // holds (or what such a command wrote whole), followed by groups of commands only. Then
    // the state after command K is the tree file with those files as the folder holds them
    // and each journal's groups up to K, where K is the last command before the damage in
    // every damaged journal and every command up to K is whole in each journal its kept
    // record names.
    nietOvergenomen = 0;
    ClsLog& log = ClsLog::Instantie();
    const auto geen = [&](const QString& reden) {
        log.Schrijf(u"Werkmap "_s + m_opzij + u": geen bewerkingen overgenomen: "_s + reden);
        return 0;
    };
    if (std::none_of(m_beelden.begin(), m_beelden.end(), [](const Journaalbeeld& j) { return j.beschadigd; }))
        return geen(u"de schade zit niet in een journaal"_s);
    if (const std::optional<QString> reden = vergelijk())
        return geen(*reden);
    if (const std::optional<QString> reden = leesJournalen())
        return geen(*reden);
    bepaalGrens();
    if (const std::optional<QString> reden = kiesBronnen())
        return geen(*reden);
    // Counted as edits: every command up to K that left a group or a trace, whether a journal,
    // a file written whole or a table changed in place.
    const int tot = int(std::count_if(m_bewerkingen.begin(), m_bewerkingen.end(), [&](uint32_t n) { return n <= m_grens; }));
    nietOvergenomen = int(m_bewerkingen.size()) - tot;
    if (tot == 0)
        return geen(u"geen bewerking is heel in elke tabel"_s);
    if (const std::optional<QString> reden = zetNeer())
        return geen(*reden);
    log.Schrijf(u"Werkmap "_s + m_opzij + u": "_s + QString::number(tot) + u" bewerkingen overgenomen tot en met bewerking "_s
                + QString::number(m_grens) + u", "_s + QString::number(nietOvergenomen) + u" daarna niet"_s);
    return tot;
}

std::optional<QString> ClsOpdrachtherstel::vergelijk()
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString journaalAchter = QString::fromUtf16(NsContainerformaat::Journaalachtervoegsel);
    const QString spoorvoorvoegsel = QString::fromUtf16(NsReeksvastlegging::Spoorvoorvoegsel);
    // The files other than journals that differ from the tree file's copy.
    QStringList gewijzigd;
    for (const ClsMapItem& item : diensten.zoekInMap(m_opzij, u"*"_s)) {
        if (item.naam == u"."_s || item.naam == u".."_s)
            continue;
        if (item.isMap)
            return item.naam + u" is een map"_s;
        if (item.naam == QStringView(NsReeksvastlegging::Buitenmerk))
            return u"een tabel is sinds het bewaren buiten een bewerking gewijzigd ("_s + item.naam + u")"_s;
        if (item.naam.startsWith(spoorvoorvoegsel) || item.naam.endsWith(journaalAchter)
            || item.naam == QStringView(Slotbestandsnaam))
            continue;
        if (!diensten.bestaat(m_werkMap + u'/' + item.naam))
            gewijzigd << item.naam;
    }
    for (const ClsMapItem& item : diensten.zoekInMap(m_werkMap, u"*"_s)) {
        if (item.isMap || item.naam == QStringView(Slotbestandsnaam))
            continue;
        if (!diensten.bestaat(m_opzij + u'/' + item.naam))
            return item.naam + u" ontbreekt"_s;
        if (!item.naam.endsWith(journaalAchter)
            && !gelijkeBestanden(diensten, m_werkMap + u'/' + item.naam, m_opzij + u'/' + item.naam))
            gewijzigd << item.naam;
    }
    m_sporen = NsReeksvastlegging::leesSporen(m_opzij);
    if (!m_sporen.beschadigd.empty())
        return m_sporen.beschadigd.front() + u" is beschadigd"_s;
    m_bewerkingen = m_sporen.nummers;
    for (const QString& naam : gewijzigd) {
        const uint32_t door = laatsteSchrijver(naam);
        if (door == 0)
            return naam + u" is sinds het bewaren gewijzigd, door geen bewerking die de sporen noemen"_s;
        m_overnemen.emplace_back(naam, door);
    }
    return std::nullopt;
}

std::optional<QString> ClsOpdrachtherstel::leesJournalen()
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    for (const Journaalbeeld& beeld : m_beelden) {
        Journaal j{beeld.naam, {}, NsIndexjournaal::Headerlengte, beeld.heelTot, {}, false, ~uint32_t(0), ~uint32_t(0)};
        if (!diensten.leesAlles(m_opzij + u'/' + beeld.naam, j.bytes))
            return beeld.naam + u" niet te lezen"_s;
        const QString bewaard = m_werkMap + u'/' + beeld.naam;
        // A journal a command wrote whole begins anew: with its header, then that command's
        // groups and those after it.
        if (const uint32_t door = laatsteSchrijver(beeld.naam); door != 0) {
            m_overnemen.emplace_back(QString(), door);
            j.heelGeschreven = true;
        } else if (const std::optional<bool> daar = diensten.bestaatZeker(bewaard); !daar) {
            return beeld.naam + u": niet na te gaan of het stamboombestand er een houdt ("_s + diensten.laatsteFoutTekst() + u')';
        } else if (*daar) {
            QByteArray saved;
            if (!diensten.leesAlles(bewaard, saved) || !j.bytes.startsWith(saved))
                return beeld.naam + u" begint niet met wat het stamboombestand ervan houdt"_s;
            j.vanaf = uint64_t(saved.size());
        }
        if (j.heelTot < j.vanaf) {
            if (!beeld.beschadigd)
                return beeld.naam + u" is niet gebruikt"_s;
            j.heelTot = j.vanaf;
        }
        const auto groepen = NsIndexjournaal::opdrachtgroepen(j.bytes, j.vanaf, j.heelTot);
        if (!groepen)
            return beeld.naam + u" houdt een wijziging buiten een bewerking"_s;
        j.groepen = *groepen;
        for (size_t i = 1; i < j.groepen.size(); ++i)
            if (j.groepen[i].first <= j.groepen[i - 1].first)
                return beeld.naam + u": bewerkingen niet op volgorde"_s;
        for (const auto& [nummer, einde] : j.groepen) {
            (void)einde;
            m_bewerkingen.insert(nummer);
        }
        // Behind the damage any later command may have stood.
        j.beschadigd = beeld.beschadigd;
        if (beeld.beschadigd)
            j.grens = j.groepen.empty() ? 0u : j.groepen.back().first;
        m_journalen.push_back(std::move(j));
    }
    return std::nullopt;
}

void ClsOpdrachtherstel::bepaalGrens()
{
    // An append to a journal that a later command wrote whole no longer stands there.
    const auto vervangen = [&](const NsReeksvastlegging::Aanvulling& a, uint32_t nummer) {
        return laatsteSchrijver(a.naam) > nummer;
    };
    for (const auto& [nummer, spoor] : m_sporen.records) {
        // A damaged journal whose damage begins where a command's record put its group:
        // no command between the last whole group and that one wrote there.
        for (const NsReeksvastlegging::Aanvulling& a : spoor.aanvullingen) {
            Journaal* j = journaal(a.naam);
            if (j && j->beschadigd && a.positie == j->heelTot && a.positie >= j->vanaf && !vervangen(a, nummer)
                && (j->groepen.empty() || j->groepen.back().first < nummer))
                j->eersteNa = std::min(j->eersteNa, nummer);
        }
    }
    for (const Journaal& j : m_journalen)
        if (j.beschadigd)
            m_grens = std::min(m_grens, j.eersteNa != ~uint32_t(0) ? j.eersteNa - 1 : j.grens);
    // A command up to K is whole in every journal its kept record names: its bytes are
    // there, where it put them, before the damage.
    for (const auto& [nummer, spoor] : m_sporen.records) {
        if (nummer > m_grens)
            break;
        for (const NsReeksvastlegging::Aanvulling& a : spoor.aanvullingen) {
            if (vervangen(a, nummer))
                continue;
            const Journaal* j = journaal(a.naam);
            // One a crash brought back from before the save lies in the saved part, whole too.
            const bool heel = j && a.positie + uint64_t(a.bytes.size()) <= j->heelTot
                && j->bytes.mid(qsizetype(a.positie), a.bytes.size()) == a.bytes;
            if (!heel)
                m_grens = std::min(m_grens, nummer - 1);
        }
    }
}

std::optional<QString> ClsOpdrachtherstel::kiesBronnen()
{
    // A file as the folder holds it is its state K only when its last writer came before K.
    // One replaced whole after K holds its state K in the version the first command after K
    // kept of it, when that command replaced it (not wrote it in place) and kept one.
    for (auto& [naam, door] : m_overnemen) {
        if (door > m_grens && !naam.isEmpty()) {
            uint32_t eerste = ~uint32_t(0);
            uint32_t ervoor = 0;
            const QString plekken = ClsDatarecordbestand::plekkenbestandVoor(naam);
            for (const QString& b : {naam, plekken})
                if (const auto s = m_sporen.schrijvers.find(b); s != m_sporen.schrijvers.end())
                    for (const uint32_t n : s->second) {
                        if (n > m_grens)
                            eerste = std::min(eerste, n);
                        else
                            ervoor = std::max(ervoor, n);
                    }
            const auto inPlaats = m_sporen.schrijvers.find(plekken);
            const bool eersteVervangt = inPlaats == m_sporen.schrijvers.end() || inPlaats->second.count(eerste) == 0;
            if (const auto versies = m_sporen.vorige.find(naam); versies != m_sporen.vorige.end() && eersteVervangt)
                if (const auto v = versies->second.find(eerste); v != versies->second.end()) {
                    m_bronVan[naam] = v->second;
                    door = ervoor;
                }
        }
        if (door > m_grens)
            return (naam.isEmpty() ? u"een journaal"_s : naam) + u" is geschreven door bewerking "_s + QString::number(door)
                + u", na de laatste die heel is ("_s + QString::number(m_grens) + u")"_s;
    }
    return std::nullopt;
}

std::optional<QString> ClsOpdrachtherstel::zetNeer()
{
    // Each journal with its groups up to K and each file as its state K, all in place at once.
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    ClsVeiligeReeks reeks;
    for (const auto& [naam, door] : m_overnemen) {
        (void)door;
        if (naam.isEmpty())
            continue;
        QByteArray bytes;
        ClsVeiligBestand bestand(m_werkMap + u'/' + naam);
        const auto bron = m_bronVan.find(naam);
        if (!diensten.leesAlles(m_opzij + u'/' + (bron != m_bronVan.end() ? bron->second : naam), bytes))
            return naam + u" niet te lezen ("_s + diensten.laatsteFoutTekst() + u")"_s;
        if (!bestand.open() || !bestand.schrijf(bytes))
            return naam + u": "_s + bestand.foutTekst();
        reeks.voegToe(std::move(bestand));
    }
    // The traces of the commands taken up go with them: a damage later in this session is
    // told apart as it was here.
    for (const QString& naam : m_sporen.namen) {
        if (NsReeksvastlegging::spoornummer(naam) > m_grens)
            continue;
        QByteArray bytes;
        ClsVeiligBestand bestand(m_werkMap + u'/' + naam);
        if (!diensten.leesAlles(m_opzij + u'/' + naam, bytes) || !bestand.open() || !bestand.schrijf(bytes))
            return naam + u" niet over te nemen"_s;
        reeks.voegToe(std::move(bestand));
    }
    for (const Journaal& j : m_journalen) {
        uint64_t einde = j.vanaf;
        for (const auto& [nummer, eind] : j.groepen)
            if (nummer <= m_grens)
                einde = eind;
        if (einde == j.vanaf && !j.heelGeschreven)
            continue;
        ClsVeiligBestand bestand(m_werkMap + u'/' + j.naam);
        if (!bestand.open() || !bestand.schrijf(j.bytes.constData(), int64_t(einde)))
            return j.naam + u": "_s + bestand.foutTekst();
        reeks.voegToe(std::move(bestand));
    }
    if (!reeks.zetInPlaats()) {
        // All of them or none: the tree file's state stands when the reeks did not.
        if (!reeks.staat() && !reeks.nieuwOpPlaats())
            return reeks.foutTekst();
        ClsLog::Instantie().Fout(u"Werkmap "_s + m_werkMap + u": overgenomen bewerkingen mogelijk niet veilig op schijf: "_s
                                 + reeks.foutTekst());
    }
    return std::nullopt;
}
