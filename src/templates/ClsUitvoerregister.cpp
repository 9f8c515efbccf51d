#include "templates/ClsUitvoerregister.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/NsSjabloonPaden.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrumfolder.h"

#include <QCryptographicHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QByteArrayView Kop = "KESTRUM-UITVOER 2";
// The second line of a record: the folder it is of.
const QByteArray Mapregel = QByteArrayLiteral("MAP\t");
// The record an earlier version kept in the folder itself, which a site's upload took along.
constexpr QByteArrayView OudeKop = "KESTRUM-UITVOER 1";
// A file whose content is no one page's text (a copy, an appended file).
const QByteArray GeenVingerafdruk = QByteArrayLiteral("-");

}

ClsUitvoerregister::ClsUitvoerregister(const QString& sjabloonpad, const QString& registermap)
    : m_sjabloonnaam(NaamVanSysteempad(sjabloonpad)), m_oudeRegisternaam(u'.' + m_sjabloonnaam + u".uitvoer"_s),
      m_registermap(registermap.isEmpty() ? Standaardmap() : registermap)
{
    if (!m_registermap.endsWith(u'/'))
        m_registermap += u'/';
}

QString ClsUitvoerregister::Standaardmap()
{
    return Nskestrumfolder::ProgramFolder() + u"Uitvoerregisters/"_s;
}

QString ClsUitvoerregister::Registerpad(const QString& mappad) const
{
    const QByteArray sleutel = QCryptographicHash::hash(mappad.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    return m_registermap + QString::fromLatin1(sleutel) + u'-' + m_sjabloonnaam + u".uitvoer"_s;
}

QByteArray ClsUitvoerregister::Vingerafdruk(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

ClsUitvoerregister::Map& ClsUitvoerregister::map(const QString& mappad)
{
    Map& m = m_mappen[mappad];
    if (m.gelezen)
        return m;
    m.gelezen = true;
    // The record of a site made by an earlier version lies in the folder itself; it is read
    // once and then kept with the others.
    QString pad = Registerpad(mappad);
    QByteArrayView kop = Kop;
    if (!IsBestand(pad)) {
        pad = mappad + u'/' + m_oudeRegisternaam;
        kop = OudeKop;
    }
    if (!IsBestand(pad)) {
        m.zonderRegister = true;
        // Names of the system's own (hidden files, the records) are nobody's pages.
        for (const ClsMapItem& item : MapInhoud(mappad, Mapvolgorde::Ongesorteerd, false))
            if (item.isBestand && !item.naam.startsWith(u'.'))
                m.voorDeRun << item.naam;
        return m;
    }
    QByteArray inhoud;
    if (!Bestandsdiensten().leesAlles(pad, inhoud)) {
        ClsLog::Instantie().Fout(u"Het register "_s + pad + u" kan niet worden gelezen: "_s
                                 + Bestandsdiensten().laatsteFoutTekst());
        return m;
    }
    QList<QByteArray> regels = inhoud.split('\n');
    if (regels.isEmpty() || regels.front() != kop) {
        ClsLog::Instantie().Fout(u"Het register "_s + pad + u" is geen register van rapportuitvoer; niet gebruikt"_s);
        return m;
    }
    qsizetype eerste = 1;
    if (kop == Kop) {
        // The folder a record is of is in it: two folders never share one.
        if (regels.size() < 2 || regels[1] != Mapregel + mappad.toUtf8()) {
            ClsLog::Instantie().Fout(u"Het register "_s + pad + u" is van een andere map; niet gebruikt"_s);
            return m;
        }
        eerste = 2;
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
        m.eerder.insert(naam, regel.left(tab));
    }
    return m;
}

void ClsUitvoerregister::noteer(const QString& pad, const QByteArray& vingerafdruk)
{
    const qsizetype scheiding = pad.lastIndexOf(u'/');
    if (scheiding < 0)
        return;
    map(pad.left(scheiding)).nu.insert(pad.mid(scheiding + 1), vingerafdruk);
}

int32_t ClsUitvoerregister::Schrijfmodus(const QString& pad, int32_t modus, const QByteArray& vingerafdruk)
{
    const std::lock_guard slot(m_slot);
    const qsizetype scheiding = pad.lastIndexOf(u'/');
    if (scheiding < 0)
        return modus;
    Map& m = map(pad.left(scheiding));
    const QString naam = pad.mid(scheiding + 1);
    if (modus == ClsSjabloonBestand::Toevoegen) {
        m.nu.insert(naam, GeenVingerafdruk);
        return modus;
    }
    if (modus != ClsSjabloonBestand::AlsNietBestaat || !IsBestand(pad)) {
        m.nu.insert(naam, vingerafdruk);
        return modus;
    }
    // The page is there: an earlier run's that made what this one makes, or the user's own
    // page (no run listed it), stays as it is.
    const auto eerder = m.eerder.constFind(naam);
    if (eerder == m.eerder.cend())
        return modus;
    m.nu.insert(naam, vingerafdruk);
    return *eerder == vingerafdruk ? modus : ClsSjabloonBestand::Overschrijven;
}

void ClsUitvoerregister::NoteerKopie(const QString& pad)
{
    const std::lock_guard slot(m_slot);
    noteer(pad, GeenVingerafdruk);
}

ClsUitvoerregister::Afronding ClsUitvoerregister::RondAf(bool geheel, const QString& zonderRegister)
{
    const std::lock_guard slot(m_slot);
    Afronding uitkomst;
    QString overslaan = zonderRegister.isEmpty() ? QString() : NsSjabloonPaden::Opgelost(zonderRegister);
    if (!overslaan.isEmpty() && !overslaan.endsWith(u'/'))
        overslaan += u'/';
    for (auto& [mappad, m] : m_mappen) {
        if (!overslaan.isEmpty() && (mappad + u'/').startsWith(overslaan))
            continue;
        if (geheel && m.zonderRegister) {
            QStringList onbekend;
            for (const QString& naam : std::as_const(m.voorDeRun))
                if (!m.nu.contains(naam))
                    onbekend << mappad + u'/' + naam;
            std::sort(onbekend.begin(), onbekend.end());
            uitkomst.nietGecontroleerd << onbekend;
        }
        QHash<QString, QByteArray> blijft = m.nu;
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
            if (VerwijderBestand(pad)) {
                uitkomst.verwijderd << pad;
                continue;
            }
            // Still there: still listed, so that the next run tries again.
            blijft.insert(naam, m.eerder.value(naam));
            uitkomst.nietVerwijderd << pad + u": "_s + Bestandsdiensten().laatsteFoutTekst();
        }
        const QString registerpad = Registerpad(mappad);
        const QString oudRegister = mappad + u'/' + m_oudeRegisternaam;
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
            inhoud += '\n' + Mapregel + mappad.toUtf8() + '\n';
            for (const QString& naam : namen)
                inhoud += blijft.value(naam) + '\t' + naam.toUtf8() + '\n';
            QString fout;
            if (!Bestandsdiensten().isMap(m_registermap) && !Bestandsdiensten().maakMap(m_registermap)) {
                uitkomst.registerfouten << m_registermap + u": "_s + Bestandsdiensten().laatsteFoutTekst();
                bewaard = false;
            } else if (!ClsVeiligBestand::schrijfAlles(registerpad, inhoud, &fout)) {
                uitkomst.registerfouten << registerpad + u": "_s + fout;
                bewaard = false;
            }
        }
        // Once its entries are kept outside, the old record leaves the folder it would be
        // published with.
        if (bewaard && IsBestand(oudRegister) && !VerwijderBestand(oudRegister))
            uitkomst.registerfouten << oudRegister + u": "_s + Bestandsdiensten().laatsteFoutTekst();
    }
    m_mappen.clear();
    return uitkomst;
}
