#include "kinship/ClsVerwantschapslijn.h"

#include "database/ClsDatabase.h"
#include "kinship/ClsIdTabel.h"
#include "kinship/ClsOudercache.h"
#include "kinship/ClsVerwantschapsbeschrijvingslijst.h"
#include "kinship/ClsVoorouderslijst.h"
#include "kinship/NsKwartier.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

ClsKinCodeVerwantschap lijn(uint64_t x, uint64_t y, uint32_t zekerheid = 0, bool vlag = false, uint32_t voorouder = 0)
{
    return ClsKinCodeVerwantschap(ClsKinCode(x, y, zekerheid, vlag, 0), voorouder);
}

// The search over the two ancestor lists. The lines are kept in the search order; codes
// equal by that order are exactly the codes equal by number and flag.
class Zoektocht {
public:
    Zoektocht(uint32_t proband, uint32_t verwant, bool enkeleLijn, ClsOudercache& ouders)
        : m_proband(proband), m_verwant(verwant), m_enkeleLijn(enkeleLijn), m_ouders(ouders)
    {
    }

    std::set<ClsKinCodeVerwantschap, ClsKinCodeVergelijken> lijnen;

    bool bevat(uint64_t x, uint64_t y) const { return lijnen.contains(lijn(x, y)); }

    void voegLijnToe(const ClsKinCodeVerwantschap& nieuw)
    {
        if (lijnen.contains(nieuw))
            return;
        if (!m_enkeleLijn && (heeftNaderVoorouder(nieuw) || kruist(nieuw)))
            return;
        lijnen.insert(nieuw);
    }

private:
    // A line through a descendant of the ancestor who is a common ancestor on both paths at
    // the same depth.
    // Nearest ancestors first: in a collapsed pedigree nearly every line passes through one
    // near the persons, so most lines are refused at the first test.
    bool heeftNaderVoorouder(const ClsKinCode& code) const
    {
        const uint64_t x = code.VoorouderNummer;
        const uint64_t y = code.AfstammelingNummer;
        for (int k = std::min(NsKwartier::Generatie(x), NsKwartier::Generatie(y)); k >= 1; --k)
            if (bevat(x >> k, y >> k))
                return true;
        return false;
    }

    // The persons of the line of descent from the person up to the number, as the line of
    // descent walks it: the first biological parent of each sex, ending where there is none.
    std::vector<uint32_t> lijnVan(uint32_t persoon, uint64_t doel)
    {
        std::vector<uint32_t> personen;
        int resterend = NsKwartier::Generatie(doel);
        while (persoon != 0) {
            personen.push_back(persoon);
            if (resterend == 0)
                break;
            --resterend;
            const ClsBiologischeOuder* ouder = m_ouders.eerste(persoon, ((doel >> resterend) & 1u) != 0);
            persoon = ouder ? ouder->persoon : 0;
        }
        return personen;
    }

    // The two paths below the ancestor share a person (each path without its last person).
    bool kruist(const ClsKinCode& code)
    {
        const std::vector<uint32_t> a = lijnVan(m_proband, code.VoorouderNummer);
        const std::vector<uint32_t> b = lijnVan(m_verwant, code.AfstammelingNummer);
        for (size_t i = 0; i + 1 < a.size(); ++i)
            for (size_t j = 0; j + 1 < b.size(); ++j)
                if (a[i] == b[j])
                    return true;
        return false;
    }

    uint32_t m_proband;
    uint32_t m_verwant;
    bool m_enkeleLijn;
    ClsOudercache& m_ouders;
};

int cijfers(uint64_t n)
{
    int aantal = 1;
    while (n >= 10) {
        n /= 10;
        ++aantal;
    }
    return aantal;
}

} // namespace

ClsVerwantschapslijn::ClsVerwantschapslijn(uint32_t proband, uint32_t verwant, uint32_t generatielimiet, bool enkeleLijn,
                                           const ClsWandelgrens& grens)
    : m_enkeleLijn(enkeleLijn), m_generatielimiet(generatielimiet), m_proband(proband), m_verwant(verwant)
{
    if (proband == verwant) {
        m_lijnen.push_back(lijn(1, 1, 0, false, proband));
        m_consanguiniteit = 1.0;
        return;
    }
    ClsDatabase* database = Nskestrum::OpenDatabase;
    if (database == nullptr || proband == 0 || verwant == 0)
        return;

    ClsOudercache ouders(*database);
    ClsWandelgrens lijstgrens = grens;
    lijstgrens.ouders = &ouders;
    const bool allePaden = !enkeleLijn;
    const ClsVoorouderslijst a(proband, generatielimiet, allePaden, nullptr, lijstgrens);
    const ClsVoorouderslijst b(verwant, generatielimiet, allePaden, &a, lijstgrens);
    m_volledig = a.isVolledig() && b.isVolledig();
    // A stop request wants the answer now: pairing lists that are cut short finds nothing
    // the caller will use.
    if (grens.isGestopt())
        return;

    // The proband's entries by person, each person's numbers in ascending order, and where
    // each person's run starts: the pairs are met in the order of a walk over the relative's
    // list, each person's run found in one probe.
    std::vector<ClsVoorouderslijst::Ingang> vanA(a.begin(), a.end());
    const auto persoonEnNummer = [](const ClsVoorouderslijst::Ingang& l, const ClsVoorouderslijst::Ingang& r) {
        return l.persoon != r.persoon ? l.persoon < r.persoon : l.nummer < r.nummer;
    };
    if (!NsKwartier::SorteerTenzijGestopt(vanA.begin(), vanA.end(), persoonEnNummer,
                                          [&grens] { return grens.isGestopt(); })) {
        m_volledig = false;
        return;
    }
    ClsIdTabel<uint32_t> runVan;
    runVan.reserveer(vanA.size());
    for (size_t i = vanA.size(); i-- > 0;)
        runVan.voegToe(vanA[i].persoon, 0) = uint32_t(i);

    Zoektocht zoektocht(proband, verwant, enkeleLijn, ouders);
    uint64_t paren = 0;
    bool zoeken = true;
    for (const ClsVoorouderslijst::Ingang& ib : b) {
        if (!zoeken)
            break;
        const uint32_t* run = runVan.zoek(ib.persoon);
        if (run == nullptr)
            continue;
        for (size_t i = *run; i < vanA.size() && vanA[i].persoon == ib.persoon; ++i) {
            if (grens.isGestopt()) {
                m_volledig = zoeken = false;
                break;
            }
            if (++paren > grens.maximum) {
                m_volledig = zoeken = false;
                ClsLog::Instantie().Waarschuwing(
                    QStringLiteral("Verwantschap onvolledig: meer dan %1 paren van gemeenschappelijke voorouders; "
                                   "de zoektocht is afgebroken")
                        .arg(grens.maximum));
                break;
            }
            const uint64_t x = vanA[i].nummer;
            const uint64_t y = ib.nummer;
            if (enkeleLijn && zoektocht.lijnen.size() == 1) {
                zoeken = false;
                const ClsKinCode& eerste = *zoektocht.lijnen.begin();
                if (x != eerste.VoorouderNummer + 1 || y != eerste.AfstammelingNummer + 1)
                    break;
            }
            const bool vlag = (x & 1u) != 0 && zoektocht.bevat(x - 1, y - 1);
            // Numbers are distinct within a list: each entry carries its number's certainty.
            const uint32_t zekerheid = std::max(ib.zekerheid, vanA[i].zekerheid);
            zoektocht.voegLijnToe(lijn(x, y, zekerheid, vlag, ib.persoon));
            if (!zoeken)
                break;
        }
    }

    m_lijnen.reserve(zoektocht.lijnen.size());
    uint64_t vorigeX = 0;
    uint32_t breedte = 0;
    for (ClsKinCodeVerwantschap code : zoektocht.lijnen) {
        m_consanguiniteit += ClsKinCodeVerwantschap::Consanguiniteit(code);
        if (code.VoorouderNummer != vorigeX) {
            breedte = uint32_t(std::max(2, cijfers(code.AfstammelingNummer)));
            vorigeX = code.VoorouderNummer;
        }
        code.Breedte = breedte;
        m_lijnen.push_back(code);
    }
    // Stable, so that an order that is not strict in some odd case still gives a permutation.
    std::stable_sort(m_lijnen.begin(), m_lijnen.end(), ClsKinCodeMateVergelijken());
}

void ClsVerwantschapslijn::Wis()
{
    m_lijnen.clear();
    m_lijnen.shrink_to_fit();
}

void ClsVerwantschapslijn::eisLijnen() const
{
    if (!IsVerwant())
        throw std::runtime_error(Vertaal(QStringLiteral("Geen verwantschap tussen de personen.")).toStdString());
}

uint64_t ClsVerwantschapslijn::VoorouderNummer(uint32_t i) const
{
    eisLijnen();
    return m_lijnen[i].VoorouderNummer;
}

uint64_t ClsVerwantschapslijn::AfstammelingNummer(uint32_t i) const
{
    eisLijnen();
    return m_lijnen[i].AfstammelingNummer;
}

int32_t ClsVerwantschapslijn::CodeVlag(uint32_t i) const
{
    return LijnZekerheid(i);
}

int32_t ClsVerwantschapslijn::LijnZekerheid(uint32_t i) const
{
    eisLijnen();
    return int32_t(m_lijnen[i].Zekerheid);
}

QString ClsVerwantschapslijn::LijnTekst(uint32_t i, bool metPartner) const
{
    eisLijnen();
    return ClsKinCodeVerwantschap::AlsTekst(m_lijnen[i], metPartner);
}

uint32_t ClsVerwantschapslijn::LijnVoorouder(uint32_t i) const
{
    eisLijnen();
    return m_lijnen[i].Voorouder;
}

bool ClsVerwantschapslijn::LijnIsPartnerlijn(uint32_t i) const
{
    eisLijnen();
    return m_lijnen[i].vlagBit();
}

double ClsVerwantschapslijn::LijnBijdrage(uint32_t i) const
{
    eisLijnen();
    return ClsKinCodeVerwantschap::Consanguiniteit(m_lijnen[i]);
}

QString ClsVerwantschapslijn::Omschrijving(uint32_t i, int vorm) const
{
    if (vorm < 0 || vorm > 2)
        return QString();
    const ClsKinCodeVerwantschap& code = m_lijnen[i];
    const uint64_t x = code.VoorouderNummer;
    const uint64_t y = code.AfstammelingNummer;
    bool volledig = false;
    if ((x & 1u) == 0 && i + 1 < m_lijnen.size())
        volledig = m_lijnen[i + 1].VoorouderNummer == x + 1 && m_lijnen[i + 1].AfstammelingNummer == y + 1;
    else if ((x & 1u) != 0 && i > 0)
        volledig = m_lijnen[i - 1].VoorouderNummer == x - 1 && m_lijnen[i - 1].AfstammelingNummer == y - 1;
    ClsDatabase* database = Nskestrum::OpenDatabase;
    const int32_t geslacht = database ? database->leesPersoon(m_verwant).Geslacht : ClsPersoonRecord::GeslachtOnbekend;
    return ClsVerwantschapsbeschrijvingslijst::Instantie().Omschrijving(x, y, geslacht, volledig, vorm, true);
}
