#include "templates/ClsUitvoerregister.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/NsSjabloonPaden.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrumfolder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QStringEncoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QByteArrayView Kop = "KESTRUM-UITVOER 3";
// The second line of a record: the folder it is of; the third: the template.
const QByteArray Mapregel = QByteArrayLiteral("MAP\t");
const QByteArray Sjabloonregel = QByteArrayLiteral("SJABLOON\t");
// The record an earlier version kept in the program's folder, named by the folder and the
// template's file name only.
constexpr QByteArrayView VorigeKop = "KESTRUM-UITVOER 2";
// The record an earlier version kept in the folder itself, which a site's upload took along.
constexpr QByteArrayView OudeKop = "KESTRUM-UITVOER 1";

constexpr int64_t Leesstuk = int64_t(1) << 16;

QString sleutelVan(const QByteArray& tekst)
{
    return QString::fromLatin1(QCryptographicHash::hash(tekst, QCryptographicHash::Sha1).toHex().left(20));
}

// The bytes of the file at pad, piece by piece, to each of the fingerprints; false when the
// file cannot be read.
template <typename Stuk>
bool leesInStukken(const QString& pad, Stuk stuk)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int handle = diensten.open(pad, Openmodus::LezenDeelLezen, Linkregel::Weigeren);
    if (handle < 0)
        return false;
    QByteArray buffer(Leesstuk, Qt::Uninitialized);
    bool gelukt = true;
    for (;;) {
        const int64_t n = diensten.lees(handle, buffer.data(), Leesstuk);
        if (n < 0)
            gelukt = false;
        if (n <= 0)
            break;
        stuk(QByteArrayView(buffer.constData(), qsizetype(n)));
    }
    diensten.sluit(handle);
    return gelukt;
}

// The size and time of the one file at pad, as RondAf reads them for a whole folder.
QHash<QString, QPair<uint64_t, int64_t>> standVan(const QString& pad)
{
    QHash<QString, QPair<uint64_t, int64_t>> stand;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::optional<uint64_t> grootte = diensten.grootte(pad);
    const std::optional<QDateTime> tijd = diensten.gewijzigd(pad);
    if (grootte && tijd)
        stand.insert(pad.mid(pad.lastIndexOf(u'/') + 1), {*grootte, tijd->toMSecsSinceEpoch()});
    return stand;
}

} // namespace

QByteArray ClsUitvoerregister::Afdruk::alsTekst() const
{
    switch (soort) {
    case Soort::Inhoud: return inhoud;
    case Soort::Stand: return 'S' + QByteArray::number(qulonglong(waarde)) + ':' + QByteArray::number(qlonglong(tijd));
    case Soort::Geen:
    case Soort::Wacht: break;
    }
    return QByteArrayLiteral("-");
}

ClsUitvoerregister::Afdruk ClsUitvoerregister::Afdruk::uitTekst(QByteArrayView tekst)
{
    Afdruk a;
    bool goed = false;
    if (tekst.size() > 3 && tekst.front() == 'S' && tekst.indexOf(':') > 1) {
        const qsizetype dubbelepunt = tekst.indexOf(':');
        a.waarde = tekst.sliced(1, dubbelepunt - 1).toULongLong(&goed);
        bool tijdGoed = false;
        a.tijd = tekst.sliced(dubbelepunt + 1).toLongLong(&tijdGoed);
        a.soort = goed && tijdGoed ? Soort::Stand : Soort::Geen;
    } else if (tekst.size() == 40
               && std::all_of(tekst.begin(), tekst.end(), [](char c) { return QByteArrayView("0123456789abcdef").contains(c); })) {
        a.soort = Soort::Inhoud;
        a.inhoud = tekst.toByteArray();
    }
    if (a.soort == Soort::Geen)
        a = Afdruk{};
    return a;
}

ClsUitvoerregister::ClsUitvoerregister(const QString& sjabloonpad, const QString& registermap,
                                       const QString& zonderRegister)
    : m_sjabloonnaam(NaamVanSysteempad(sjabloonpad)), m_oudeRegisternaam(u'.' + m_sjabloonnaam + u".uitvoer"_s),
      m_registermap(registermap.isEmpty() ? Standaardmap() : registermap)
{
    m_sjabloonpad = NsSjabloonPaden::Opgelost(sjabloonpad);
    if (m_sjabloonpad.isEmpty())
        m_sjabloonpad = sjabloonpad;
    if (!m_registermap.endsWith(u'/'))
        m_registermap += u'/';
    if (!zonderRegister.isEmpty()) {
        m_zonderRegister = NsSjabloonPaden::Opgelost(zonderRegister);
        if (!m_zonderRegister.isEmpty() && !m_zonderRegister.endsWith(u'/'))
            m_zonderRegister += u'/';
    }
}

QString ClsUitvoerregister::Standaardmap()
{
    return Nskestrumfolder::ProgramFolder() + u"Uitvoerregisters/"_s;
}

QString ClsUitvoerregister::Registerpad(const QString& mappad) const
{
    // Named by the folder and the template, so that two templates of one file name never
    // share a record; the file name in it helps a reader of the folder.
    return m_registermap + sleutelVan(mappad.toUtf8() + '\n' + m_sjabloonpad.toUtf8()) + u'-' + m_sjabloonnaam
        + u".uitvoer"_s;
}

bool ClsUitvoerregister::HoudtBij(const QString& pad) const
{
    return m_zonderRegister.isEmpty() || !pad.startsWith(m_zonderRegister);
}

QByteArray ClsUitvoerregister::Vingerafdruk(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

QByteArray ClsUitvoerregister::VingerafdrukVanTekst(QStringView tekst)
{
    // The file holds the text up to its first nul character, as UTF-8: encoded a piece at a
    // time, so that a long page needs no second copy of itself.
    if (const qsizetype nul = tekst.indexOf(QChar(0)); nul >= 0)
        tekst = tekst.first(nul);
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QCryptographicHash afdruk(QCryptographicHash::Sha1);
    QByteArray ruimte(encoder.requiredSpace(std::min<qsizetype>(tekst.size(), Leesstuk)), Qt::Uninitialized);
    for (qsizetype begin = 0; begin < tekst.size();) {
        qsizetype eind = std::min(tekst.size(), begin + Leesstuk);
        // A surrogate pair stays whole, as the file writer keeps it.
        if (eind < tekst.size() && QChar::isHighSurrogate(tekst[eind - 1].unicode()))
            --eind;
        char* uit = ruimte.data();
        const char* na = encoder.appendToBuffer(uit, tekst.sliced(begin, eind - begin));
        afdruk.addData(QByteArrayView(uit, na - uit));
        begin = eind;
    }
    return afdruk.result().toHex();
}

QByteArray ClsUitvoerregister::VingerafdrukVanBestand(const QString& pad)
{
    QCryptographicHash afdruk(QCryptographicHash::Sha1);
    if (!leesInStukken(pad, [&](QByteArrayView stuk) { afdruk.addData(stuk); }))
        return {};
    return afdruk.result().toHex();
}

bool ClsUitvoerregister::leesRegels(const QString& pad, QByteArrayView kop, const QString& mappad, bool metSjabloon,
                                    Map& m)
{
    QByteArray inhoud;
    if (!Bestandsdiensten().leesAlles(pad, inhoud)) {
        ClsLog::Instantie().Fout(u"Het register "_s + pad + u" kan niet worden gelezen: "_s
                                 + Bestandsdiensten().laatsteFoutTekst());
        return false;
    }
    const QList<QByteArray> regels = inhoud.split('\n');
    if (regels.isEmpty() || regels.front() != kop) {
        ClsLog::Instantie().Fout(u"Het register "_s + pad + u" is geen register van rapportuitvoer; niet gebruikt"_s);
        return false;
    }
    qsizetype eerste = 1;
    if (kop != OudeKop) {
        // The folder a record is of is in it, and the template: no two share one.
        if (regels.size() < 2 || regels[1] != Mapregel + mappad.toUtf8()) {
            ClsLog::Instantie().Fout(u"Het register "_s + pad + u" is van een andere map; niet gebruikt"_s);
            return false;
        }
        eerste = 2;
        if (metSjabloon) {
            if (regels.size() < 3 || regels[2] != Sjabloonregel + m_sjabloonpad.toUtf8()) {
                ClsLog::Instantie().Fout(u"Het register "_s + pad + u" is van een ander sjabloon; niet gebruikt"_s);
                return false;
            }
            eerste = 3;
        }
    }
    for (qsizetype i = eerste; i < regels.size(); ++i) {
        const QByteArray& regel = regels[i];
        const qsizetype tab = regel.indexOf('\t');
        if (tab <= 0)
            continue;
        const QString naam = QString::fromUtf8(regel.mid(tab + 1));
        // A name is one file of this folder; anything else is no entry of ours.
        if (naam.isEmpty() || naam.contains(u'/') || naam == u"."_s || naam == u".."_s || naam == m_oudeRegisternaam)
            continue;
        m.eerder.insert(naam, Afdruk::uitTekst(QByteArrayView(regel).first(tab)));
    }
    return true;
}

void ClsUitvoerregister::leesRegister(const QString& mappad, Map& m)
{
    const QString pad = Registerpad(mappad);
    if (IsBestand(pad)) {
        leesRegels(pad, Kop, mappad, true, m);
        return;
    }
    // An earlier version's record, named by the folder and the template's file name, or in
    // the folder itself: taken up once, its entries checked as every entry is, and removed
    // once this template's own is written.
    const QString vorige = m_registermap + sleutelVan(mappad.toUtf8()) + u'-' + m_sjabloonnaam + u".uitvoer"_s;
    const QString oude = mappad + u'/' + m_oudeRegisternaam;
    for (const auto& [kandidaat, kop] : {std::pair{vorige, VorigeKop}, std::pair{oude, OudeKop}}) {
        if (!IsBestand(kandidaat))
            continue;
        if (leesRegels(kandidaat, kop, mappad, false, m))
            m.oudeRegisters << kandidaat;
        return;
    }
    m.zonderRegister = true;
    // Names of the system's own (hidden files, the records) are nobody's pages.
    for (const ClsMapItem& item : MapInhoud(mappad, Mapvolgorde::Ongesorteerd, false))
        if (item.isBestand && !item.naam.startsWith(u'.'))
            m.voorDeRun << item.naam;
}

ClsUitvoerregister::Map& ClsUitvoerregister::map(const QString& mappad)
{
    Map& m = m_mappen[mappad];
    if (!m.gelezen) {
        m.gelezen = true;
        leesRegister(mappad, m);
    }
    return m;
}

void ClsUitvoerregister::noteer(const QString& pad, const Afdruk& afdruk)
{
    const qsizetype scheiding = pad.lastIndexOf(u'/');
    if (scheiding < 0 || !HoudtBij(pad))
        return;
    map(pad.left(scheiding)).nu.insert(pad.mid(scheiding + 1), afdruk);
}

bool ClsUitvoerregister::isOngewijzigd(const QString& pad, const Afdruk& afdruk,
                                       const QHash<QString, QPair<uint64_t, int64_t>>& stand)
{
    switch (afdruk.soort) {
    case Afdruk::Soort::Stand: {
        const auto daar = stand.constFind(pad.mid(pad.lastIndexOf(u'/') + 1));
        return daar != stand.cend() && daar->first == afdruk.waarde && daar->second == afdruk.tijd;
    }
    case Afdruk::Soort::Inhoud: return VingerafdrukVanBestand(pad) == afdruk.inhoud;
    case Afdruk::Soort::Geen:
    case Afdruk::Soort::Wacht: break;
    }
    return false;
}

int32_t ClsUitvoerregister::Schrijfmodus(const QString& pad, int32_t modus, const std::function<QByteArray()>& inhoud)
{
    const std::lock_guard slot(m_slot);
    const qsizetype scheiding = pad.lastIndexOf(u'/');
    if (scheiding < 0 || !HoudtBij(pad))
        return modus;
    Map& m = map(pad.left(scheiding));
    const QString naam = pad.mid(scheiding + 1);
    if (modus != ClsSjabloonBestand::AlsNietBestaat) {
        // Its size and time once it is written.
        m.nu.insert(naam, Afdruk::wacht());
        return modus;
    }
    const auto eerder = m.eerder.constFind(naam);
    const bool bestaat = IsBestand(pad);
    if (bestaat && eerder == m.eerder.cend())
        return modus;   // the user's own page, which no run listed: it stays, and is not ours
    const Afdruk nieuw = Afdruk::uitTekst(inhoud());
    if (!bestaat) {
        m.nu.insert(naam, nieuw);
        return modus;
    }
    // An earlier run's page: it stays while the run makes what it made (perhaps edited by
    // the user since), and is written anew when the run makes other content and the page
    // is still as that run left it.
    if (*eerder == nieuw) {
        m.nu.insert(naam, nieuw);
        return modus;
    }
    if (isOngewijzigd(pad, *eerder, standVan(pad))) {
        m.nu.insert(naam, nieuw);
        return ClsSjabloonBestand::Overschrijven;
    }
    // Edited by the user: it stays, still listed as the earlier run left it, so that every
    // run that would renew it says that it did not.
    m.nu.insert(naam, *eerder);
    m.nietVernieuwd.insert(naam);
    return modus;
}

void ClsUitvoerregister::NoteerKopie(const QString& pad)
{
    const std::lock_guard slot(m_slot);
    noteer(pad, Afdruk::wacht());
}

ClsUitvoerregister::Afronding ClsUitvoerregister::RondAf(bool geheel)
{
    const std::lock_guard slot(m_slot);
    Afronding uitkomst;
    for (auto& [mappad, m] : m_mappen) {
        if (geheel && m.zonderRegister) {
            QStringList onbekend;
            for (const QString& naam : std::as_const(m.voorDeRun))
                if (!m.nu.contains(naam))
                    onbekend << mappad + u'/' + naam;
            std::sort(onbekend.begin(), onbekend.end());
            uitkomst.nietGecontroleerd << onbekend;
        }
        // The size and time of every file of the folder, read once for the files the run
        // wrote and those the record knows by them.
        QHash<QString, QPair<uint64_t, int64_t>> stand;
        const bool standNodig = std::any_of(m.nu.cbegin(), m.nu.cend(), [](const Afdruk& a) { return a.soort == Afdruk::Soort::Wacht; })
            || std::any_of(m.eerder.cbegin(), m.eerder.cend(), [](const Afdruk& a) { return a.soort == Afdruk::Soort::Stand; });
        if (standNodig) {
            const QList<ClsMapItem> items = Bestandsdiensten().zoekInMap(mappad, u"*"_s, Mapvelden::ZonderAttributen);
            stand.reserve(items.size());
            for (const ClsMapItem& item : items)
                if (item.isBestand && !item.isSymbolischeLink)
                    stand.insert(item.naam, {item.grootte, item.gewijzigd.toMSecsSinceEpoch()});
        }
        // What the record keeps: this run's files, in place (a site's record is large), and
        // below the earlier runs' that stay.
        QHash<QString, Afdruk>& blijft = m.nu;
        for (auto it = blijft.begin(); it != blijft.end();) {
            if (it->soort != Afdruk::Soort::Wacht) {
                ++it;
                continue;
            }
            // A file the run meant to write and that is not there is none of its own.
            if (const auto daar = stand.constFind(it.key()); daar != stand.cend()) {
                *it = Afdruk::stand(daar->first, daar->second);
                ++it;
            } else {
                it = blijft.erase(it);
            }
        }
        QStringList weg;
        for (auto it = m.eerder.cbegin(); it != m.eerder.cend(); ++it) {
            if (m.nu.contains(it.key()))
                continue;
            if (!geheel) {
                blijft.insert(it.key(), it.value());
                continue;
            }
            weg << it.key();
        }
        std::sort(weg.begin(), weg.end());
        for (const QString& naam : weg) {
            const QString pad = mappad + u'/' + naam;
            if (!IsBestand(pad))
                continue;   // gone already
            const Afdruk& afdruk = m.eerder[naam];
            if (afdruk.soort == Afdruk::Soort::Geen) {
                uitkomst.nietGecontroleerd << pad;
                continue;
            }
            // Changed since the run left it, or another file under its name: the user's. It
            // stays listed as the run left it, so that every later run names it while it is there.
            if (!isOngewijzigd(pad, afdruk, stand)) {
                blijft.insert(naam, afdruk);
                uitkomst.gewijzigdNietVerwijderd << pad;
                continue;
            }
            if (VerwijderBestand(pad)) {
                uitkomst.verwijderd << pad;
                continue;
            }
            // Still there: still listed, so that the next run tries again.
            blijft.insert(naam, afdruk);
            uitkomst.nietVerwijderd << pad + u": "_s + Bestandsdiensten().laatsteFoutTekst();
        }
        QStringList nietVernieuwd(m.nietVernieuwd.cbegin(), m.nietVernieuwd.cend());
        std::sort(nietVernieuwd.begin(), nietVernieuwd.end());
        for (const QString& naam : std::as_const(nietVernieuwd))
            uitkomst.gewijzigdNietVernieuwd << mappad + u'/' + naam;

        const QString registerpad = Registerpad(mappad);
        bool bewaard = true;
        if (blijft.isEmpty()) {
            if (IsBestand(registerpad) && !VerwijderBestand(registerpad)) {
                uitkomst.registerfouten << registerpad + u": "_s + Bestandsdiensten().laatsteFoutTekst();
                bewaard = false;
            }
        } else {
            QStringList namen = blijft.keys();
            // A name the record's lines cannot hold is not listed (and so never removed).
            namen.removeIf([](const QString& naam) { return naam.contains(u'\n') || naam.contains(u'\t'); });
            std::sort(namen.begin(), namen.end());
            QByteArray inhoud(Kop.data(), Kop.size());
            inhoud += '\n' + Mapregel + mappad.toUtf8() + '\n' + Sjabloonregel + m_sjabloonpad.toUtf8() + '\n';
            for (const QString& naam : namen)
                inhoud += blijft.value(naam).alsTekst() + '\t' + naam.toUtf8() + '\n';
            QString fout;
            if (!Bestandsdiensten().isMap(m_registermap) && !Bestandsdiensten().maakMap(m_registermap)) {
                uitkomst.registerfouten << m_registermap + u": "_s + Bestandsdiensten().laatsteFoutTekst();
                bewaard = false;
            } else if (!ClsVeiligBestand::schrijfAlles(registerpad, inhoud, &fout)) {
                uitkomst.registerfouten << registerpad + u": "_s + fout;
                bewaard = false;
            }
        }
        // Once its entries are kept under this template's own name, an earlier version's
        // record goes: the one in the folder would be published with it.
        if (bewaard)
            for (const QString& oud : std::as_const(m.oudeRegisters))
                if (IsBestand(oud) && !VerwijderBestand(oud))
                    uitkomst.registerfouten << oud + u": "_s + Bestandsdiensten().laatsteFoutTekst();
    }
    m_mappen.clear();
    return uitkomst;
}
