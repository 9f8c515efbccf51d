#include "kinship/ClsVoorouderslijst.h"

#include "database/ClsDatabase.h"
#include "kinship/ClsOudercache.h"
#include "kinship/NsKwartier.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <algorithm>

ClsVoorouderslijst::ClsVoorouderslijst(uint32_t persoon, uint32_t generatielimiet, bool allePaden,
                                       const ClsVoorouderslijst* ander, const ClsWandelgrens& grens)
    : m_database(Nskestrum::OpenDatabase), m_generatielimiet(generatielimiet), m_allePaden(allePaden),
      m_ander(ander), m_grens(grens), m_begrensd(allePaden || ander != nullptr)
{
    // One per generation that reads parents (below the limit and below 63), made before the
    // walk: a level keeps its own while the walk goes up.
    m_ouders.resize(m_generatielimiet == 0 ? 63 : std::min<uint32_t>(m_generatielimiet, 63));
    // A long walk would grow the person map step by step; it never holds more persons than
    // the tree or the numbers within the limit. A short walk grows it cheaply.
    // The entries likewise: growing them copies a long list again and again.
    if (m_database != nullptr && m_generatielimiet > 12 && m_generatielimiet < 32) {
        const uint64_t hoogstens = std::min<uint64_t>(m_database->aantalPersonen(), (uint64_t(1) << m_generatielimiet) - 1);
        m_nummerVan.reserveer(hoogstens);
        m_ingangen.reserve(size_t(hoogstens));
    }
    voegToe(persoon, 1, 0, 0);
    m_ouders = {};
    if (!m_volledig && m_grens.isGestopt()) {
        // Whoever asked to stop wants out now and drops the list: sorting a long walk would
        // only keep it waiting.
        m_ingangen.clear();
        m_genoteerd = {};
        return;
    }
    // Lookups after the walk go by binary search over the sorted entries. A walk cut short
    // by its step cap sorts too, but a stop request during that sort still wins.
    const bool gesorteerd = NsKwartier::SorteerOpNummer(
        m_ingangen, [](const Ingang& i) { return i.nummer; }, [this] { return m_grens.isGestopt(); });
    if (!gesorteerd) {
        m_volledig = false;
        m_ingangen.clear();
    }
    m_genoteerd = {};
}

bool ClsVoorouderslijst::moetStoppen()
{
    if (!m_volledig)
        return true;
    if (m_grens.isGestopt()) {
        m_volledig = false;
        return true;
    }
    if (m_begrensd && ++m_stappen > m_grens.maximum) {
        m_volledig = false;
        ClsLog::Instantie().Waarschuwing(QStringLiteral("Voorouderslijst onvolledig: meer dan %1 stappen door samenvallende "
                                                        "voorouders; de zoektocht is afgebroken")
                                             .arg(m_grens.maximum));
        return true;
    }
    return false;
}

void ClsVoorouderslijst::neemOp(uint32_t persoon, uint64_t nummer, uint32_t zekerheid)
{
    m_ingangen.push_back({nummer, persoon, zekerheid});
    m_nummerVan.voegToe(persoon, {}) = {nummer, zekerheid};
    if (m_ander != nullptr)
        m_genoteerd.voegToe(nummer);
}

bool ClsVoorouderslijst::voegToe(uint32_t persoon, uint64_t nummer, uint32_t zekerheid, int32_t koppelingZekerheid)
{
    if (persoon == 0 || moetStoppen())
        return false;
    if (m_ander != nullptr && m_genoteerd.bevat(nummer))
        return false;
    if (!m_allePaden) {
        if (Nummer* eerder = m_nummerVan.zoek(persoon)) {
            const uint64_t m = eerder->nummer();
            const uint32_t z = eerder->zekerheid;
            if (nummer >= m)
                return false;
            m_ingangen.push_back({nummer, persoon, z});
            *eerder = {nummer, z};
            if (m_ander != nullptr)
                m_genoteerd.voegToe(nummer);
            return true;
        }
    }
    const int generatie = NsKwartier::Generatie(nummer);
    if (m_generatielimiet != 0 && uint32_t(generatie) > m_generatielimiet - 1)
        return false;
    zekerheid = NsKwartier::Zwakste(zekerheid, koppelingZekerheid);
    bool genoteerd = false;
    if (m_ander == nullptr || m_ander->bevatPersoon(persoon)) {
        neemOp(persoon, nummer, zekerheid);
        genoteerd = true;
        if (m_ander != nullptr && !m_allePaden)
            return true;
    }
    if (generatie == 63 || m_database == nullptr)
        return genoteerd;
    BiologischeOuders& ouders = m_ouders[size_t(generatie)];
    if (m_grens.ouders) {
        const std::span<const ClsBiologischeOuder> gelezen = m_grens.ouders->ouders(persoon);
        ouders.assign(gelezen.begin(), gelezen.end());
    } else if (m_grens.koppelingenGelezen) {
        // One buffer for every person: its links are done with before the walk goes up.
        m_koppelingen.clear();
        m_database->koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(persoon),
                                                     [this](const ClsKoppelingRecord& k) { m_koppelingen.push_back(k); });
        m_grens.koppelingenGelezen(persoon, nummer, m_koppelingen);
        ClsOudercache::uitKoppelingen(*m_database, m_koppelingen, ouders);
    } else {
        ouders = ClsOudercache::lees(*m_database, persoon);
    }
    // A number is taken by one person only: the first parent of a sex that gets it keeps it.
    // Numbers follow the path, so without another list only a second parent of the same sex
    // can meet a taken number again; with another list the walk goes on through persons it
    // does not enter, and the taken numbers are kept to test.
    bool genoteerdPerGeslacht[2] = {false, false};
    for (const ClsBiologischeOuder& ouder : ouders) {
        bool& bezet = genoteerdPerGeslacht[ouder.vrouw ? 1 : 0];
        if (!bezet)
            bezet = voegToe(ouder.persoon, 2 * nummer + (ouder.vrouw ? 1 : 0), zekerheid, ouder.zekerheid);
    }
    return genoteerd;
}

bool ClsVoorouderslijst::bevatNummer(uint64_t nummer) const
{
    const auto it = std::lower_bound(m_ingangen.begin(), m_ingangen.end(), nummer,
                                     [](const Ingang& a, uint64_t n) { return a.nummer < n; });
    return it != m_ingangen.end() && it->nummer == nummer;
}

uint32_t ClsVoorouderslijst::Zekerheid(uint64_t nummer) const
{
    const auto it = std::lower_bound(m_ingangen.begin(), m_ingangen.end(), nummer,
                                     [](const Ingang& a, uint64_t n) { return a.nummer < n; });
    return it != m_ingangen.end() && it->nummer == nummer ? it->zekerheid : 0;
}

uint64_t ClsVoorouderslijst::nummerVan(uint32_t persoon) const
{
    const Nummer* n = m_nummerVan.zoek(persoon);
    return n == nullptr ? 0 : n->nummer();
}
