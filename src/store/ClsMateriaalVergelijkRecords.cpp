#include "store/ClsMateriaalVergelijkRecords.h"

#include "platform/ClsBestandsdiensten.h"
#include "store/ClsStamboomContext.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Nsstringtool.h"

#include <algorithm>

namespace {

int Drieweg(auto a, auto b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int VergelijkTekst(const QString& a, const QString& b)
{
    return Nsstringtool::CompareStrings(a, b, Nsstringtool::IgnoreCase);
}

} // namespace

ClsMateriaalVergelijkRecords::ClsMateriaalVergelijkRecords(const Sleutels& sleutels, const ClsStamboomContext* context)
    : m_sleutels(sleutels), m_context(context),
      m_waarden(std::make_shared<std::unordered_map<uint32_t, Bestandswaarden>>()),
      m_teksten(std::make_shared<std::unordered_map<uint32_t, QString>>())
{
}

QString ClsMateriaalVergelijkRecords::tekst(uint32_t id) const
{
    if (const auto it = m_teksten->find(id); it != m_teksten->end())
        return it->second;
    return m_context != nullptr ? m_context->geefTekst(Teksttabel::Materiaal, id, false) : QString();
}

void ClsMateriaalVergelijkRecords::neemTekstenOp(const ClsMateriaalRecord& materiaal)
{
    if (m_context == nullptr)
        return;
    for (const uint32_t id : {materiaal.PadId, materiaal.OmschrijvingId})
        if (!m_teksten->contains(id))
            m_teksten->emplace(id, m_context->geefTekst(Teksttabel::Materiaal, id, false));
}

void ClsMateriaalVergelijkRecords::neemOp(const ClsMateriaalRecord& materiaal)
{
    if (m_context == nullptr)
        return;
    bool bestand = false;
    bool koppelingen = false;
    for (const int32_t sleutel : m_sleutels) {
        if (sleutel == 0)
            break;
        bestand = bestand || sleutel == 7 || sleutel == 9;
        koppelingen = koppelingen || sleutel == 8;
    }
    if (!bestand && !koppelingen)
        return;
    Bestandswaarden w;
    if (bestand) {
        const QString pad = NormaliseerPad(m_context->materiaalLokatie() + tekst(materiaal.PadId));
        w.bestaat = Bestandsdiensten().bestaat(pad);
        w.kilobytes = w.bestaat ? BestandsGrootteInEenheden(pad) : 0;
    }
    if (koppelingen)
        w.koppelingen = m_context->aantalMateriaalKoppelingen(materiaal.Id);
    (*m_waarden)[materiaal.Id] = w;
}

ClsMateriaalVergelijkRecords::Bestandswaarden ClsMateriaalVergelijkRecords::waarden(uint32_t materiaalId) const
{
    const auto it = m_waarden->find(materiaalId);
    return it != m_waarden->end() ? it->second : Bestandswaarden();
}

bool ClsMateriaalVergelijkRecords::Vergelijk(const ClsMateriaalRecord& a, const ClsMateriaalRecord& b) const
{
    const QString padA = tekst(a.PadId);
    const QString padB = tekst(b.PadId);
    const QString naamA = ClsMateriaalRecord::Bestandsnaam(padA);
    const QString naamB = ClsMateriaalRecord::Bestandsnaam(padB);

    for (const int32_t sleutel : m_sleutels) {
        if (sleutel == 0)
            break;
        int r = 0;
        switch (sleutel) {
        case 1:
            return a.Id < b.Id;
        case 2:
            r = VergelijkTekst(ClsMateriaalRecord::Extensie(padA).toLower(), ClsMateriaalRecord::Extensie(padB).toLower());
            break;
        case 3:
            r = VergelijkTekst(padA.left(padA.size() - naamA.size()), padB.left(padB.size() - naamB.size()));
            break;
        case 4:
            r = VergelijkTekst(naamA, naamB);
            break;
        case 5:
            r = VergelijkTekst(tekst(a.OmschrijvingId), tekst(b.OmschrijvingId));
            break;
        case 6:
            r = Drieweg(a.isPubliek(), b.isPubliek());
            break;
        case 7:
            r = Drieweg(waarden(a.Id).bestaat, waarden(b.Id).bestaat);
            break;
        case 8:
            r = Drieweg(waarden(a.Id).koppelingen, waarden(b.Id).koppelingen);
            break;
        case 9:
            r = Drieweg(waarden(a.Id).kilobytes, waarden(b.Id).kilobytes);
            break;
        default:
            break;
        }
        if (r != 0)
            return r < 0;
    }
    return a.Id < b.Id;
}
