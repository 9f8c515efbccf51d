#include "store/ClsPersoonVergelijk.h"

#include "util/Nsstringtool.h"

#include <algorithm>

namespace {

constexpr uint32_t GeneratieLimiet = 4;

int Drieweg(auto a, auto b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The person with the bit set comes first.
int VergelijkOnderzoek(const ClsPersoonRecord& a, const ClsPersoonRecord& b)
{
    using P = ClsPersoonRecord;
    for (const P::Vlag bit : {P::CheckAnders1, P::CheckAnders2, P::CheckAnders3, P::CheckGeboorte, P::CheckRelatie,
                              P::CheckKinderen, P::CheckOverlijden}) {
        if (a.vlag(bit) != b.vlag(bit))
            return a.vlag(bit) ? -1 : 1;
    }
    return 0;
}

int VergelijkLaatsteWijziging(const ClsPersoonRecord& a, const ClsPersoonRecord& b)
{
    const auto datum = [](const ClsPersoonRecord& p) {
        return p.DatumRecordAangepast.isLeeg() ? p.DatumRecordGemaakt : p.DatumRecordAangepast;
    };
    const auto tijd = [](const ClsPersoonRecord& p) {
        return p.TijdstipRecordAangepast.waarde() != 0 ? p.TijdstipRecordAangepast : p.TijdstipRecordGemaakt;
    };
    const int r = ClsDatum::Vergelijk(datum(a), datum(b));
    return r != 0 ? r : ClsTijd::Vergelijk(tijd(a), tijd(b));
}

// A person without the mark Overleden comes first.
int VergelijkOverleden(const ClsPersoonRecord& a, const ClsPersoonRecord& b)
{
    return Drieweg(a.vlag(ClsPersoonRecord::Overleden), b.vlag(ClsPersoonRecord::Overleden));
}

} // namespace

ClsPersoonVergelijk::ClsPersoonVergelijk(const std::vector<int32_t>* sleutels, int32_t richting,
                                         const ClsStamboomContext* context)
    : m_sleutels(sleutels), m_richting(richting), m_context(context),
      m_koppelwaarden(std::make_shared<std::unordered_map<uint32_t, Koppelwaarden>>())
{
}

bool ClsPersoonVergelijk::heeftSleutel(int32_t sleutel) const
{
    return m_sleutels != nullptr && std::find(m_sleutels->begin(), m_sleutels->end(), sleutel) != m_sleutels->end();
}

void ClsPersoonVergelijk::neemOp(const ClsPersoonRecord& persoon)
{
    if (m_context == nullptr || !heeftSleutel(SleutelKoppelingenGeneraties))
        return;
    Koppelwaarden w;
    w.heeftKoppelingen = m_context->heeftKoppelingen(persoon.Id);
    w.voorgeslacht = m_context->aantalGeneratiesVoorgeslacht(persoon.Id, GeneratieLimiet);
    w.nageslacht = m_context->aantalGeneratiesNageslacht(persoon.Id, GeneratieLimiet);
    (*m_koppelwaarden)[persoon.Id] = w;
}

ClsPersoonVergelijk::Koppelwaarden ClsPersoonVergelijk::koppelwaarden(uint32_t persoonId) const
{
    const auto it = m_koppelwaarden->find(persoonId);
    return it != m_koppelwaarden->end() ? it->second : Koppelwaarden();
}

int ClsPersoonVergelijk::vergelijkTekst(Teksttabel tabel, int32_t idA, int32_t idB) const
{
    if (m_context == nullptr)
        return 0;
    return Nsstringtool::CompareLocale(m_context->geefTekst(tabel, uint32_t(idA), true),
                                       m_context->geefTekst(tabel, uint32_t(idB), true), Nsstringtool::IgnoreCase);
}

int ClsPersoonVergelijk::vergelijkSleutel(int32_t sleutel, bool eersteSleutel, const ClsPersoonRecord& a,
                                          const ClsPersoonRecord& b) const
{
    switch (sleutel) {
    case SleutelOnderzoek:
        return VergelijkOnderzoek(a, b);
    case SleutelLaatsteWijziging:
        return VergelijkLaatsteWijziging(a, b);
    case SleutelKoppelingenGeneraties: {
        const Koppelwaarden x = koppelwaarden(a.Id);
        const Koppelwaarden y = koppelwaarden(b.Id);
        if (x.heeftKoppelingen != y.heeftKoppelingen)
            return x.heeftKoppelingen ? 1 : -1;
        if (x.voorgeslacht != y.voorgeslacht)
            return Drieweg(x.voorgeslacht, y.voorgeslacht);
        return Drieweg(x.nageslacht, y.nageslacht);
    }
    case SleutelVoorletters: {
        if (m_context == nullptr)
            return 0;
        const auto voorletters = [this](const ClsPersoonRecord& p) {
            QString naam = Nsstringtool::TextToHtml(m_context->geefTekst(Teksttabel::Voornaam, uint32_t(p.VoornaamId), false));
            if (naam.isEmpty())
                naam = Nsstringtool::TextToHtml(m_context->geefTekst(Teksttabel::Voornaam, uint32_t(p.RoepnaamId), false));
            return Nsstringtool::NormalizeName(naam);
        };
        return Nsstringtool::CompareLocale(voorletters(a), voorletters(b), Nsstringtool::IgnoreCase);
    }
    case SleutelAchternaam:
        return vergelijkTekst(Teksttabel::Achternaam, a.AchternaamId, b.AchternaamId);
    case SleutelGeboorte: {
        const int r = ClsDatum::Vergelijk(a.eersteDatum(), b.eersteDatum());
        return r != 0 ? r : ClsTijd::Vergelijk(a.TijdstipGeboorte, b.TijdstipGeboorte);
    }
    case SleutelGeboorteplaats: {
        const auto plaats = [](const ClsPersoonRecord& p) {
            return p.PlaatsIdGeboorte != 0 ? p.PlaatsIdGeboorte : p.PlaatsIdDoop;
        };
        return vergelijkTekst(Teksttabel::Plaats, plaats(a), plaats(b));
    }
    case SleutelGeslacht:
        return Drieweg(a.Geslacht, b.Geslacht);
    case SleutelOverlijden: {
        const int r = ClsDatum::Vergelijk(a.tweedeDatum(), b.tweedeDatum());
        return r != 0 ? r : VergelijkOverleden(a, b);
    }
    case SleutelOverlijdensplaats: {
        const auto plaats = [](const ClsPersoonRecord& p) {
            return p.PlaatsIdOverlijden != 0 ? p.PlaatsIdOverlijden : p.PlaatsIdLijkbezorging;
        };
        const int r = vergelijkTekst(Teksttabel::Plaats, plaats(a), plaats(b));
        return r != 0 ? r : VergelijkOverleden(a, b);
    }
    case SleutelRoepnaam:
        return vergelijkTekst(Teksttabel::Voornaam, a.RoepnaamId, b.RoepnaamId);
    case SleutelTussenvoegsel:
        return vergelijkTekst(Teksttabel::Tussenvoegsel, a.TussenvoegselId, b.TussenvoegselId);
    case SleutelVoornamen:
        return vergelijkTekst(Teksttabel::Voornaam, a.VoornaamId, b.VoornaamId);
    case SleutelCode:
        if (a.CodeId == 0 && b.CodeId == 0)
            return 0;
        if (a.CodeId == 0 || b.CodeId == 0) {
            // Leading the list, coded persons come first; behind another key the uncoded do.
            const int zonderCodeEerst = a.CodeId == 0 ? -1 : 1;
            return eersteSleutel ? -zonderCodeEerst : zonderCodeEerst;
        }
        return vergelijkTekst(Teksttabel::Code, a.CodeId, b.CodeId);
    case SleutelOnlineMatches:
        return Drieweg(a.MyHeritageMatches, b.MyHeritageMatches);
    default:
        return 0;
    }
}

int16_t ClsPersoonVergelijk::Vergelijk(const ClsPersoonRecord& a, const ClsPersoonRecord& b) const
{
    const auto gericht = [this](int r) { return int16_t(m_richting == 1 ? r : -r); };
    if (m_sleutels != nullptr) {
        bool eerste = true;
        for (const int32_t sleutel : *m_sleutels) {
            if (sleutel == SleutelInternNummer) {
                if (a.Id == b.Id)
                    return 0;
                return gericht(a.Id < b.Id ? -1 : 1);
            }
            const int r = vergelijkSleutel(sleutel, eerste, a, b);
            eerste = false;
            if (r != 0)
                return gericht(r < 0 ? -1 : 1);
        }
    }
    return gericht(Drieweg(a.Id, b.Id));
}
