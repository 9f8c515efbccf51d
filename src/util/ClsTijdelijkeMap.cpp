/*
 * Makes a uniquely named folder on construction and clears it away on destruction.
 */
#include "util/ClsTijdelijkeMap.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Ends in a dash, after which the unique characters come, as in /tmp/kestrum- for a program
// without a name.
QString standaardVoorvoegsel()
{
    const QString programma = QCoreApplication::applicationName();
    return QDir::tempPath() + u'/' + (programma.isEmpty() ? QStringLiteral("kestrum") : programma) + u'-';
}

} // namespace

ClsTijdelijkeMap::ClsTijdelijkeMap() : ClsTijdelijkeMap(standaardVoorvoegsel()) {}

ClsTijdelijkeMap::ClsTijdelijkeMap(const QString& voorvoegsel)
    : m_pad(Bestandsdiensten().maakUniekeMap(voorvoegsel)), m_bovenmap(MapVanSysteempad(voorvoegsel))
{
    if (m_pad.isEmpty())
        m_fout = Bestandsdiensten().laatsteFout();
}

ClsTijdelijkeMap::~ClsTijdelijkeMap()
{
    // Without this test an empty m_pad would make the path "/", the root folder.
    if (isGeldig())
        VerwijderBestandenUitMap(m_pad + u'/', false, {});
}

QString ClsTijdelijkeMap::bestandspad(const QString& naam) const
{
    return isGeldig() ? m_pad + u'/' + naam : QString();
}
