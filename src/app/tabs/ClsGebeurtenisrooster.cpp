#include "app/tabs/ClsGebeurtenisrooster.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

ClsGebeurtenisrooster::ClsGebeurtenisrooster(QWidget* paneel)
    : m_bouwer(paneel, ClsFormulierbouwer::Marges{3, 3, 3, 3, 0}), m_rooster(new QGridLayout)
{
    m_rooster->setHorizontalSpacing(6);
    m_rooster->setVerticalSpacing(3);
    m_rooster->setColumnStretch(3, 1);
    m_bouwer.kolom()->addLayout(m_rooster);
}

void ClsGebeurtenisrooster::kop(QWidget* label, QWidget* erachter)
{
    if (m_rij > 0)
        m_rooster->setRowMinimumHeight(m_rij++, 6);
    auto* r = new QHBoxLayout;
    r->setSpacing(5);
    r->addWidget(label);
    if (erachter != nullptr)
        r->addWidget(erachter);
    r->addStretch(1);
    m_rooster->addLayout(r, m_rij++, 0, 1, 4);
}

void ClsGebeurtenisrooster::regel(QWidget* label, QWidget* veld)
{
    if (label != nullptr)
        m_rooster->addWidget(label, m_rij, 0);
    m_rooster->addWidget(veld, m_rij++, 1, 1, 3);
}

void ClsGebeurtenisrooster::regel(QWidget* label, QWidget* kort, QWidget* label2, QWidget* veld)
{
    m_rooster->addWidget(label, m_rij, 0);
    m_rooster->addWidget(kort, m_rij, 1);
    m_rooster->addWidget(label2, m_rij, 2);
    m_rooster->addWidget(veld, m_rij++, 3);
}

void ClsGebeurtenisrooster::rij(QWidget* label, std::initializer_list<QWidget*> widgets)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(6);
    for (QWidget* w : widgets)
        r->addWidget(w);
    r->addStretch(1);
    if (label != nullptr)
        m_rooster->addWidget(label, m_rij, 0);
    m_rooster->addLayout(r, m_rij++, label != nullptr ? 1 : 0, 1, label != nullptr ? 3 : 4);
}

void ClsGebeurtenisrooster::voeg(QWidget* widget)
{
    rij(nullptr, {widget});
}
