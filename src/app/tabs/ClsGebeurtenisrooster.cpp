#include "app/tabs/ClsGebeurtenisrooster.h"

ClsGebeurtenisrooster::ClsGebeurtenisrooster(QWidget* paneel)
    : m_bouwer(paneel, ClsFormulierbouwer::Marges{3, 3, 3, 3, 0}), m_rooster(m_bouwer.regelrooster(6, 3))
{
    m_rooster.rekKolom(3);
}

void ClsGebeurtenisrooster::kop(QWidget* label, QWidget* erachter)
{
    if (m_rooster.rijen() > 0)
        m_rooster.tussenruimte(6);
    QList<ClsFormulierbouwer::Deel> delen{{label}};
    if (erachter != nullptr)
        delen.append({erachter});
    delen.append({nullptr, 1});
    m_rooster.cellen(delen, 4, 5).volgende();
}

void ClsGebeurtenisrooster::regel(QWidget* label, QWidget* veld)
{
    if (label != nullptr)
        m_rooster.cel(label);
    else
        m_rooster.leeg();
    m_rooster.cel(veld, 3).volgende();
}

void ClsGebeurtenisrooster::regel(QWidget* label, QWidget* kort, QWidget* label2, QWidget* veld)
{
    m_rooster.cel(label).cel(kort).cel(label2).cel(veld).volgende();
}

void ClsGebeurtenisrooster::rij(QWidget* label, std::initializer_list<QWidget*> widgets)
{
    QList<ClsFormulierbouwer::Deel> delen;
    for (QWidget* w : widgets)
        delen.append({w});
    delen.append({nullptr, 1});
    if (label != nullptr)
        m_rooster.cel(label).cellen(delen, 3, 6);
    else
        m_rooster.cellen(delen, 4, 6);
    m_rooster.volgende();
}

void ClsGebeurtenisrooster::voeg(QWidget* widget)
{
    rij(nullptr, {widget});
}
