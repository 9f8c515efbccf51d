/*
 * Maps a running line number over joined files to a file and a line in it by walking the line
 * counts in adding order.
 */
#include "templates/ClsSjabloonBestandenRegelnummer.h"

bool ClsSjabloonBestandenRegelnummer::VoegToe(const QString& naam, QStringView tekst)
{
    if (IsVol())
        return false;
    // An empty text still counts as one line.
    int32_t regels = static_cast<int32_t>(tekst.count(u'\n'));
    if (tekst.isEmpty() || tekst.back() != u'\n')
        ++regels;
    m_namen.push_back(naam);
    m_regels.push_back(regels);
    return true;
}

int ClsSjabloonBestandenRegelnummer::rijVan(int32_t regel, int32_t& eerder) const
{
    eerder = 0;
    for (size_t i = 0; i < m_regels.size(); ++i) {
        if (regel <= eerder + m_regels[i])
            return static_cast<int>(i);
        eerder += m_regels[i];
    }
    return -1;
}

int32_t ClsSjabloonBestandenRegelnummer::RegelInBestand(int32_t regel) const
{
    int32_t eerder = 0;
    return rijVan(regel, eerder) < 0 ? -1 : regel - eerder;
}

QString ClsSjabloonBestandenRegelnummer::NaamVanRegel(int32_t regel) const
{
    int32_t eerder = 0;
    const int rij = rijVan(regel, eerder);
    return rij < 0 ? QString() : m_namen[static_cast<size_t>(rij)];
}
