#include "platform/ClsVeiligBestand.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

QString mapVan(const QString& pad)
{
    const qsizetype slash = pad.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : pad.left(slash);
}

} // namespace

ClsVeiligBestand::ClsVeiligBestand(QString pad) : ClsVeiligBestand(std::move(pad), Opties{}) {}

ClsVeiligBestand::ClsVeiligBestand(QString pad, Opties opties)
    : m_diensten(opties.diensten ? *opties.diensten : Bestandsdiensten()), m_pad(std::move(pad)), m_tijdelijk(std::move(opties.tijdelijkPad)),
      m_nooitVervangen(opties.nooitVervangenAlsAfwezig), m_houdTijdelijk(opties.houdTijdelijkAlsHernoemenFaalt),
      m_wachtOpSchijf(opties.wachtOpSchijf)
{
    if (m_tijdelijk.isEmpty())
        m_tijdelijk = m_pad + QStringLiteral(".~") + QString::number(QRandomGenerator::global()->generate(), 16);
}

ClsVeiligBestand::ClsVeiligBestand(ClsVeiligBestand&& ander) noexcept
    : m_diensten(ander.m_diensten), m_pad(std::move(ander.m_pad)), m_tijdelijk(std::move(ander.m_tijdelijk)),
      m_nooitVervangen(ander.m_nooitVervangen), m_houdTijdelijk(ander.m_houdTijdelijk),
      m_wachtOpSchijf(ander.m_wachtOpSchijf), m_oudBestond(ander.m_oudBestond), m_alleenLezen(ander.m_alleenLezen),
      m_wegschrijven(ander.m_wegschrijven), m_geschreven(ander.m_geschreven), m_aangeboden(ander.m_aangeboden),
      m_handle(std::exchange(ander.m_handle, -1)), m_fout(ander.m_fout),
      m_toestand(std::exchange(ander.m_toestand, Toestand::Mislukt))
{
    ander.m_tijdelijk.clear();
}

ClsVeiligBestand::~ClsVeiligBestand()
{
    if (m_toestand == Toestand::Nieuw || m_toestand == Toestand::Open || m_toestand == Toestand::Voorbereid)
        annuleer();
}

bool ClsVeiligBestand::faal(int fout)
{
    m_fout = fout;
    ruimOp();
    m_toestand = Toestand::Mislukt;
    // The caller is told the error of the failed step, not one of the clean-up.
    m_diensten.zetLaatsteFout(fout);
    return false;
}

void ClsVeiligBestand::ruimOp()
{
    const int fout = m_diensten.laatsteFout();
    if (m_handle >= 0)
        m_diensten.sluit(std::exchange(m_handle, -1));
    if (!m_tijdelijk.isEmpty() && m_toestand != Toestand::Nieuw && m_diensten.bestaat(m_tijdelijk)) {
        if (m_alleenLezen)
            m_diensten.zetAttributen(m_tijdelijk, Bestandsattribuut::Normaal);
        m_diensten.verwijderBestand(m_tijdelijk);
    }
    m_diensten.zetLaatsteFout(fout);
}

bool ClsVeiligBestand::open()
{
    if (m_toestand != Toestand::Nieuw)
        return m_toestand == Toestand::Open;
    const std::optional<uint32_t> oud = m_diensten.attributen(m_pad);
    m_oudBestond = oud.has_value();
    m_alleenLezen = oud && (*oud & Bestandsattribuut::AlleenLezen);
    m_handle = m_diensten.open(m_tijdelijk, Openmodus::SchrijvenNieuw, Linkregel::Weigeren);
    if (m_handle < 0) {
        // Nothing of ours is there to remove.
        m_fout = m_diensten.laatsteFout();
        m_toestand = Toestand::Mislukt;
        return false;
    }
    m_wegschrijven = m_wachtOpSchijf && !m_diensten.isVluchtig(m_pad);
    m_toestand = Toestand::Open;
    return true;
}

bool ClsVeiligBestand::schrijf(const void* data, int64_t aantal)
{
    if (m_toestand != Toestand::Open)
        return false;
    // A file that is flushed at the end goes to disk while the rest of it is written: the
    // flush then waits for the last part alone, not for the whole file.
    const char* p = static_cast<const char*>(data);
    do {
        const int64_t stuk = m_wegschrijven ? std::min(aantal, Wegschrijfstuk - (m_geschreven - m_aangeboden)) : aantal;
        if (m_diensten.schrijf(m_handle, p, stuk) != stuk)
            return faal(m_diensten.laatsteFout());
        p += stuk;
        aantal -= stuk;
        m_geschreven += std::max<int64_t>(stuk, 0);
        if (m_wegschrijven && m_geschreven - m_aangeboden >= Wegschrijfstuk) {
            m_diensten.startWegschrijven(m_handle, uint64_t(m_aangeboden), uint64_t(m_geschreven - m_aangeboden));
            m_aangeboden = m_geschreven;
        }
    } while (aantal > 0);
    return true;
}

void ClsVeiligBestand::meldFout(int fout)
{
    if (m_toestand == Toestand::Open)
        faal(fout);
}

bool ClsVeiligBestand::bereidVoor()
{
    if (m_toestand != Toestand::Open)
        return m_toestand == Toestand::Voorbereid;
    if (m_wachtOpSchijf && !m_diensten.flushVoor(m_pad, m_handle))
        return faal(m_diensten.laatsteFout());
    const int h = std::exchange(m_handle, -1);
    if (!m_diensten.sluit(h))
        return faal(m_diensten.laatsteFout());
    if (m_alleenLezen
        && !m_diensten.zetAttributen(m_tijdelijk, Bestandsattribuut::AlleenLezen | Bestandsattribuut::Archief))
        return faal(m_diensten.laatsteFout());
    m_toestand = Toestand::Voorbereid;
    return true;
}

bool ClsVeiligBestand::zetInPlaats(bool flushMap)
{
    if (m_toestand != Toestand::Voorbereid)
        return false;
    const bool hernoemd = (m_nooitVervangen && !m_oudBestond) ? m_diensten.hernoem(m_tijdelijk, m_pad)
                                                               : m_diensten.hernoemOver(m_tijdelijk, m_pad);
    if (!hernoemd) {
        if (!m_houdTijdelijk)
            return faal(m_diensten.laatsteFout());
        m_fout = m_diensten.laatsteFout();
        m_toestand = Toestand::Mislukt;
        return false;
    }
    m_toestand = Toestand::NietVastgelegd;
    if (!flushMap)
        return true;
    if (m_wachtOpSchijf && !m_diensten.isVluchtig(m_pad) && !m_diensten.flushMap(mapVan(m_pad))) {
        m_fout = m_diensten.laatsteFout();
        return false;
    }
    m_toestand = Toestand::Bewaard;
    return true;
}

void ClsVeiligBestand::zetGereed(bool mapGeflusht)
{
    if (m_toestand == Toestand::NietVastgelegd && mapGeflusht)
        m_toestand = Toestand::Bewaard;
}

bool ClsVeiligBestand::voltooi()
{
    return bereidVoor() && zetInPlaats();
}

void ClsVeiligBestand::zetDoel(QString pad)
{
    m_pad = std::move(pad);
    const std::optional<uint32_t> oud = m_diensten.attributen(m_pad);
    m_oudBestond = oud.has_value();
    m_alleenLezen = oud && (*oud & Bestandsattribuut::AlleenLezen);
}

void ClsVeiligBestand::annuleer()
{
    if (m_toestand == Toestand::Bewaard || m_toestand == Toestand::NietVastgelegd)
        return;
    ruimOp();
    m_toestand = Toestand::Mislukt;
}

QString ClsVeiligBestand::foutTekst() const
{
    QString tekst = m_diensten.foutTekst(m_fout);
    if (m_toestand == Toestand::NietVastgelegd)
        tekst += QStringLiteral("; het nieuwe bestand staat al op zijn plaats, maar is mogelijk nog niet veilig op schijf");
    else
        tekst += QStringLiteral("; het oude bestand is ongewijzigd");
    return tekst;
}

bool ClsVeiligBestand::schrijfAlles(const QString& pad, const QByteArray& inhoud, QString* foutTekst)
{
    ClsVeiligBestand bestand(pad);
    return bestand.schrijfAlles(inhoud, foutTekst);
}

bool ClsVeiligBestand::schrijfAlles(const QByteArray& inhoud, QString* foutTekst)
{
    ClsVeiligBestand& bestand = *this;
    const bool gelukt = bestand.open() && bestand.schrijf(inhoud) && bestand.voltooi();
    if (!gelukt && foutTekst)
        *foutTekst = bestand.foutTekst();
    return gelukt;
}

bool ClsVeiligBestand::hernoemInPlaats(const QString& van, const QString& naar, bool vervang)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!(vervang ? diensten.hernoemOver(van, naar) : diensten.hernoem(van, naar)))
        return false;
    return diensten.isVluchtig(naar) || diensten.flushMap(mapVan(naar));
}

void ClsVeiligeReeks::voegToe(ClsVeiligBestand bestand)
{
    m_bestanden.push_back(std::move(bestand));
}

bool ClsVeiligeReeks::zetInPlaats()
{
    for (ClsVeiligBestand& b : m_bestanden) {
        if (!b.bereidVoor()) {
            m_foutTekst = b.pad() + QStringLiteral(": ") + b.foutTekst();
            annuleer();
            return false;
        }
    }
    QSet<QString> mappen;
    for (ClsVeiligBestand& b : m_bestanden) {
        if (!b.zetInPlaats(false)) {
            m_foutTekst = b.pad() + QStringLiteral(": ") + b.foutTekst();
            if (m_opPlaats)
                m_foutTekst += QStringLiteral("; eerdere bestanden van de reeks staan al op hun plaats");
            annuleer();
            return false;
        }
        m_opPlaats = true;
        mappen.insert(mapVan(b.pad()));
    }
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    bool geflusht = true;
    for (const QString& map : mappen) {
        if (!diensten.isVluchtig(map) && !diensten.flushMap(map)) {
            geflusht = false;
            m_foutTekst = map + QStringLiteral(": ") + diensten.laatsteFoutTekst()
                + QStringLiteral("; de nieuwe bestanden staan al op hun plaats, maar zijn mogelijk nog niet veilig op schijf");
        }
    }
    for (ClsVeiligBestand& b : m_bestanden)
        b.zetGereed(geflusht);
    m_bestanden.clear();
    return geflusht;
}

void ClsVeiligeReeks::annuleer()
{
    for (ClsVeiligBestand& b : m_bestanden)
        b.annuleer();
    m_bestanden.clear();
}
