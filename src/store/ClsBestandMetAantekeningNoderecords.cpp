#include "store/ClsBestandMetAantekeningNoderecords.h"

#include "platform/ClsBestandsdiensten.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"

#include <QtEndian>

#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The field of a node record that ended early, numbered as in the messages; Geen: whole.
enum class Veld { Geen = 0, Lengte = 1, Bijschrift = 2, NotitieId = 3, AantalKinderen = 4, Uitgeklapt = 5 };

struct Knoop {
    const char* bijschrift = nullptr;
    uint32_t bijschriftBytes = 0;
    uint32_t notitieId = 0;
    uint32_t aantalKinderen = 0;
    bool uitgeklapt = false;
};

// Walks the node records of a file in their order, without recursion: nieuw(ouder, knoop)
// is called for every node (ouder -1 at the top level) and gives the node's handle;
// klaar(handle, uitgeklapt) follows once all its children have been read. Nesting deeper
// than the limit counts as a child count that ended early. Only the nesting takes memory,
// so a huge child count costs no more than the file is long.
template <typename Nieuw, typename Klaar>
Veld leesKnopen(const QByteArray& inhoud, Nieuw&& nieuw, Klaar&& klaar)
{
    struct Niveau {
        int64_t handle;
        uint32_t resterend;
        bool uitgeklapt;
    };
    const char* d = inhoud.constData();
    const uint64_t n = uint64_t(inhoud.size());
    if (n < 4)
        return n == 0 ? Veld::Geen : Veld::Lengte;
    std::vector<Niveau> stapel;
    uint64_t p = 4;
    while (p < n || !stapel.empty()) {
        Knoop k;
        if (n - p < 4)
            return Veld::Lengte;
        k.bijschriftBytes = qFromLittleEndian<uint32_t>(d + p);
        p += 4;
        if (k.bijschriftBytes > n - p)
            return Veld::Bijschrift;
        k.bijschrift = d + p;
        p += k.bijschriftBytes;
        if (n - p < 4)
            return Veld::NotitieId;
        k.notitieId = qFromLittleEndian<uint32_t>(d + p);
        p += 4;
        if (n - p < 4)
            return Veld::AantalKinderen;
        k.aantalKinderen = qFromLittleEndian<uint32_t>(d + p);
        p += 4;
        if (n - p < 1)
            return Veld::Uitgeklapt;
        k.uitgeklapt = d[p] != 0;
        p += 1;
        if (k.aantalKinderen > 0 && stapel.size() >= ClsBestandMetAantekeningNoderecords::MaximaleDiepte)
            return Veld::AantalKinderen;

        const int64_t handle = nieuw(stapel.empty() ? int64_t(-1) : stapel.back().handle, k);
        if (!stapel.empty())
            --stapel.back().resterend;
        if (k.aantalKinderen > 0)
            stapel.push_back(Niveau{handle, k.aantalKinderen, k.uitgeklapt});
        else
            klaar(handle, k.uitgeklapt);
        while (!stapel.empty() && stapel.back().resterend == 0) {
            klaar(stapel.back().handle, stapel.back().uitgeklapt);
            stapel.pop_back();
        }
    }
    return Veld::Geen;
}

QString bijschriftVan(const Knoop& k)
{
    QString tekst(k.bijschriftBytes / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < tekst.size(); ++i)
        tekst[i] = QChar(qFromLittleEndian<char16_t>(k.bijschrift + 2 * i));
    return tekst;
}

void voegWoordToe(QByteArray& uit, uint32_t woord)
{
    char bytes[4];
    qToLittleEndian(woord, bytes);
    uit.append(bytes, 4);
}

}

ClsBestandMetAantekeningNoderecords::ClsBestandMetAantekeningNoderecords(const QString& alias, int32_t nummer, int32_t modus)
    : ClsBestandbasis(alias, nummer, modus)
{
}

bool ClsBestandMetAantekeningNoderecords::maakAan()
{
    const QString naam = bestandsnaam();
    // A check that fails is no missing file: it raises rather than make one.
    if (!isAanwezig(naam))
        merkSchrijven(naam);
    if (!MaakBestandAlsNietBestaat(naam))
        return false;
    ZetBestandAttribuut(naam, AttribuutAlleenLezen);
    return true;
}

uint32_t ClsBestandMetAantekeningNoderecords::grootte()
{
    return static_cast<uint32_t>(bestandsgrootte());
}

void ClsBestandMetAantekeningNoderecords::open(const QString& naam)
{
    MutexGrendel grendel(slot());
    openMetZijbestanden(naam, false);
}

bool ClsBestandMetAantekeningNoderecords::isHeel(const QString& pad)
{
    QByteArray inhoud;
    if (!leesGeheel(pad, inhoud))
        return false;
    return leesKnopen(inhoud, [](int64_t, const Knoop&) { return int64_t(0); }, [](int64_t, bool) {}) == Veld::Geen;
}

void ClsBestandMetAantekeningNoderecords::zetBoomweergave(ClsBoomweergave* boomweergave)
{
    MutexGrendel grendel(slot());
    m_boomweergave = boomweergave;
}

ClsBoomweergave* ClsBestandMetAantekeningNoderecords::boomweergave() const
{
    LeesGrendel grendel(slot());
    return m_boomweergave;
}

bool ClsBestandMetAantekeningNoderecords::schrijfBoom()
{
    // The notes window stores a note's text first and puts the id it gets in the node; in
    // read-only mode that id is 0, and writing the tree would cut the note loose.
    if (schrijfwachtHoudtTegen())
        return false;
    MutexGrendel grendel(slot());
    if (m_boomweergave == nullptr) {
        ClsLog::Instantie().Fout(alias() + u": geen boomweergave; "_s + bestandsnaam() + u" niet geschreven"_s);
        return false;
    }
    const ClsBoomweergave& boom = *m_boomweergave;
    const uint32_t aantal = boom.aantalKnopen();
    QByteArray inhoud;
    voegWoordToe(inhoud, aantal);
    for (uint32_t i = 0; i < aantal; ++i) {
        const QString bijschrift = boom.bijschrift(i);
        voegWoordToe(inhoud, static_cast<uint32_t>(bijschrift.size() * 2));
        for (QChar c : bijschrift) {
            char bytes[2];
            qToLittleEndian<char16_t>(c.unicode(), bytes);
            inhoud.append(bytes, 2);
        }
        voegWoordToe(inhoud, boom.data(i));
        voegWoordToe(inhoud, boom.aantalKinderen(i));
        inhoud.append(boom.isUitgeklapt(i) ? '\1' : '\0');
    }
    if (modus() == 0) {
        m_wachtend = std::move(inhoud);
        m_heeftWachtend = true;
        return true;
    }
    try {
        bewaarVeilig(inhoud, AttribuutAlleenLezenArchief);
    } catch (const ClsTabelFout&) {
        // Logged by the save; the notes window takes no exception from here.
        return false;
    }
    return true;
}

bool ClsBestandMetAantekeningNoderecords::bewaar()
{
    MutexGrendel grendel(slot());
    if (!m_heeftWachtend)
        return true;
    if (schrijfwachtHoudtTegen())
        return false;
    // Raises on a failure, as every table's whole write does.
    bewaarVeilig(m_wachtend, AttribuutAlleenLezenArchief);
    m_wachtend = QByteArray();
    m_heeftWachtend = false;
    return true;
}

void ClsBestandMetAantekeningNoderecords::zetModus(int32_t modus)
{
    MutexGrendel grendel(slot());
    if (modus != 0)
        bewaar();
    zetModusWaarde(modus);
}

void ClsBestandMetAantekeningNoderecords::verwerpWijzigingen()
{
    MutexGrendel grendel(slot());
    m_wachtend = QByteArray();
    m_heeftWachtend = false;
}

QByteArray ClsBestandMetAantekeningNoderecords::leesInhoud() const
{
    const QString naam = bestandsnaam();
    QByteArray inhoud;
    if (!leesGeheel(naam, inhoud)) {
        const int fout = Bestandsdiensten().laatsteFout();
        ClsTabelFout::gooi(BestandNietTeOpenenMelding(naam, alias(), MapVanSysteempad(naam), fout), fout);
    }
    ZetBestandAttribuut(naam, AttribuutAlleenLezen);
    return inhoud;
}

void ClsBestandMetAantekeningNoderecords::leesNotitieIds(std::set<uint32_t>& ids) const
{
    LeesGrendel grendel(slot());
    const QByteArray inhoud = leesInhoud();
    const Veld fout = leesKnopen(
        inhoud,
        [&](int64_t, const Knoop& k) {
            if (k.notitieId != 0)
                ids.insert(k.notitieId);
            return int64_t(0);
        },
        [](int64_t, bool) {});
    if (fout != Veld::Geen)
        ClsTabelFout::gooiCorrupt(u"Fout in aantekeningenbestand"_s);
}

void ClsBestandMetAantekeningNoderecords::leesBoom()
{
    ClsBoomweergave* weergave = nullptr;
    QByteArray inhoud;
    {
        LeesGrendel grendel(slot());
        weergave = m_boomweergave;
        if (weergave == nullptr)
            ClsTabelFout::gooi(u"Aantekeningenbestand niet geïnitialiseerd"_s, ClsTabelFout::GeenBestandsfout);
        inhoud = leesInhoud();
    }
    // The view is filled without the lock: its signals may well lead back to this table.
    ClsBoomweergave& boom = *weergave;
    boom.maakLeeg();
    const Veld fout = leesKnopen(
        inhoud,
        [&](int64_t ouder, const Knoop& k) { return int64_t(boom.voegKnoopToe(ouder, bijschriftVan(k), k.notitieId)); },
        [&](int64_t handle, bool uitgeklapt) { boom.zetUitgeklapt(static_cast<uint32_t>(handle), uitgeklapt); });
    if (fout != Veld::Geen)
        ClsTabelFout::gooiCorrupt(u"Fout in aantekeningenbestand - "_s + QString::number(int(fout)));
}
