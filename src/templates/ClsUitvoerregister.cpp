#include "templates/ClsUitvoerregister.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/NsSjabloonPaden.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"

#include <QCryptographicHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QByteArrayView Kop = "KESTRUM-UITVOER 1";
// A file whose content is no one page's text (a copy, an appended file).
const QByteArray GeenVingerafdruk = QByteArrayLiteral("-");

}

ClsUitvoerregister::ClsUitvoerregister(const QString& sjabloonpad)
    : m_registernaam(u'.' + NaamVanSysteempad(sjabloonpad) + u".uitvoer"_s)
{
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
    const QString pad = mappad + u'/' + m_registernaam;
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
    const QList<QByteArray> regels = inhoud.split('\n');
    if (regels.isEmpty() || regels.front() != Kop) {
        ClsLog::Instantie().Fout(u"Het register "_s + pad + u" is geen register van rapportuitvoer; niet gebruikt"_s);
        return m;
    }
    for (qsizetype i = 1; i < regels.size(); ++i) {
        const QByteArray& regel = regels[i];
        const qsizetype tab = regel.indexOf('\t');
        if (tab <= 0)
            continue;
        const QString naam = QString::fromUtf8(regel.mid(tab + 1));
        // A name is one file of this folder; anything else is no entry of ours.
        if (naam.isEmpty() || naam.contains(u'/') || naam == u"."_s || naam == u".."_s || naam == m_registernaam)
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
        const QString registerpad = mappad + u'/' + m_registernaam;
        if (blijft.isEmpty()) {
            if (IsBestand(registerpad) && !VerwijderBestand(registerpad))
                uitkomst.registerfouten << registerpad + u": "_s + Bestandsdiensten().laatsteFoutTekst();
            continue;
        }
        QStringList namen = blijft.keys();
        // A name the record's lines cannot hold is not listed (and so never removed).
        namen.removeIf([](const QString& naam) { return naam.contains(u'\n') || naam.contains(u'\t'); });
        std::sort(namen.begin(), namen.end());
        QByteArray inhoud(Kop.data(), Kop.size());
        inhoud += '\n';
        for (const QString& naam : namen)
            inhoud += blijft.value(naam) + '\t' + naam.toUtf8() + '\n';
        QString fout;
        if (!ClsVeiligBestand::schrijfAlles(registerpad, inhoud, &fout))
            uitkomst.registerfouten << registerpad + u": "_s + fout;
    }
    m_mappen.clear();
    return uitkomst;
}
