#include "store/ClsFeitVergelijkRecord.h"

#include "store/ClsStamboomContext.h"
#include "util/Nsstringtool.h"

#include <array>

namespace {

ClsDatum Vandaag()
{
    ClsDatum d;
    d.Vandaag();
    return d;
}

} // namespace

ClsFeitVergelijkRecord::ClsFeitVergelijkRecord(const ClsStamboomContext* context)
    : m_context(context), m_vandaag(Vandaag())
{
}

int ClsFeitVergelijkRecord::vergelijkTekst(Teksttabel tabel, uint32_t idA, uint32_t idB) const
{
    if (m_context == nullptr)
        return 0;
    return Nsstringtool::CompareLocale(m_context->geefTekst(tabel, idA, true), m_context->geefTekst(tabel, idB, true),
                                       Nsstringtool::IgnoreCase);
}

bool ClsFeitVergelijkRecord::operator()(const ClsFeitRecord& a, const ClsFeitRecord& b) const
{
    const bool aCategorie = a.Soort == ClsFeitRecord::Categorie;
    const bool bCategorie = b.Soort == ClsFeitRecord::Categorie;
    if (aCategorie != bCategorie)
        return bCategorie;

    int r = Nsstringtool::CompareStrings(a.SoortNaam(m_context), b.SoortNaam(m_context), Nsstringtool::IgnoreCase);
    if (r != 0)
        return r < 0;

    const auto begin = [](const ClsFeitRecord& f) { return f.DatumBegin.isLeeg() ? f.DatumEind : f.DatumBegin; };
    r = ClsDatum::Vergelijk(begin(a), begin(b));
    if (r != 0)
        return r < 0;
    const auto eind = [this](const ClsFeitRecord& f) { return f.DatumEind.isLeeg() ? m_vandaag : f.DatumEind; };
    r = ClsDatum::Vergelijk(eind(a), eind(b));
    if (r != 0)
        return r < 0;

    // The value texts by a's kind, then the note and the source.
    struct Tekstveld {
        Teksttabel tabel;
        uint32_t ClsFeitRecord::*veld;
    };
    std::array<Tekstveld, 5> velden{};
    size_t aantal = 0;
    const auto voegToe = [&](Teksttabel tabel, uint32_t ClsFeitRecord::*veld) { velden[aantal++] = {tabel, veld}; };
    switch (a.Soort) {
    case ClsFeitRecord::Adres:
        voegToe(Teksttabel::Straat, &ClsFeitRecord::WaardeId);
        voegToe(Teksttabel::Plaats, &ClsFeitRecord::PlaatsId);
        voegToe(Teksttabel::Land, &ClsFeitRecord::LandId);
        break;
    case ClsFeitRecord::Beroep: voegToe(Teksttabel::Beroep, &ClsFeitRecord::BeroepId); break;
    case ClsFeitRecord::Religie: voegToe(Teksttabel::Religie, &ClsFeitRecord::ReligieId); break;
    case ClsFeitRecord::Functie: voegToe(Teksttabel::Functie, &ClsFeitRecord::WaardeId); break;
    case ClsFeitRecord::Heerlijkheid: voegToe(Teksttabel::Heerlijkheid, &ClsFeitRecord::WaardeId); break;
    case ClsFeitRecord::Onderscheiding: voegToe(Teksttabel::Onderscheiding, &ClsFeitRecord::WaardeId); break;
    case ClsFeitRecord::Opleiding: voegToe(Teksttabel::Opleiding, &ClsFeitRecord::WaardeId); break;
    case ClsFeitRecord::Predikaat: voegToe(Teksttabel::Predikaat, &ClsFeitRecord::WaardeId); break;
    case ClsFeitRecord::Titel: voegToe(Teksttabel::Titel, &ClsFeitRecord::WaardeId); break;
    case ClsFeitRecord::Vermelding: voegToe(Teksttabel::Vermeld, &ClsFeitRecord::WaardeId); break;
    default: break;
    }
    voegToe(Teksttabel::Notitie, &ClsFeitRecord::NotitieId);
    voegToe(Teksttabel::Bron, &ClsFeitRecord::BronId);
    for (size_t i = 0; i < aantal; ++i) {
        r = vergelijkTekst(velden[i].tabel, a.*velden[i].veld, b.*velden[i].veld);
        if (r != 0)
            return r < 0;
    }
    return a.Id < b.Id;
}
