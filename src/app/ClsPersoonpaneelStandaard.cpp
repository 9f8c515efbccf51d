/*
 * Shows one of four family lists in a grid and turns a chosen row into a move to that person.
 * Opbouwen takes the current person from the main window and lets the fill function for the
 * panel's list write the rows. A hidden column carries each row's person number, and PersoonOpRij
 * is the one place that reads it back for both navigation and selection.
 */
#include "app/ClsPersoonpaneelStandaard.h"

#include "platform/widgets/ClsHtmlGrid.h"
#include "ui/person/ClsHtmlGridDoel.h"
#include "ui/person/ClsPersoonHoofdvenster.h"

#include <QHeaderView>
#include <QKeyEvent>

ClsPersoonpaneelStandaard::ClsPersoonpaneelStandaard(ClsHoofdvensterToegang& venster, Lijst lijst)
    : m_venster(venster), m_lijst(lijst), m_grid(new ClsHtmlGrid)
{
    // Indexed by the value of Lijst, so the names must keep the order of that enum: Ouders is 2
    // and gives "GrdOuder".
    static constexpr const char* namen[] = {"GrdPartner", "GrdKind", "GrdOuder", "GrdGezin"};
    m_grid->setObjectName(QString::fromLatin1(namen[int(lijst)]));
    m_grid->setColumnCount(3);
    m_grid->setRowCount(1);
    // Columns 0 and 2 get no width; column 1 shows the text and stretches over the panel. Column 2
    // still holds the person number that PersoonOpRij needs.
    m_grid->zetKolombreedte(0, 0);
    m_grid->zetKolombreedte(2, 0);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // Otherwise Qt would stretch the last column, which is the hidden one.
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QObject::connect(m_grid, &QTableWidget::cellDoubleClicked, m_grid, [this](int rij, int) { RijGekozen(rij); });
    QObject::connect(m_grid, &QTableWidget::cellActivated, m_grid, [this](int rij, int) { RijGekozen(rij); });
}

ClsPersoonpaneelStandaard::~ClsPersoonpaneelStandaard()
{
    if (m_grid != nullptr && m_grid->parent() == nullptr)
        delete m_grid;
    else
        m_grid->deleteLater();
}

QWidget* ClsPersoonpaneelStandaard::Widget() { return m_grid; }

void ClsPersoonpaneelStandaard::Opbouwen(bool getoond)
{
    (void)getoond;
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    if (view == nullptr) {
        Leegmaken();
        return;
    }
    ClsHtmlGridDoel doel(*m_grid);
    m_grid->beginUpdate();
    switch (m_lijst) {
    case Lijst::Partners: ClsPersoonHoofdvenster::VulPartnerGrid(*view, doel); break;
    case Lijst::Kinderen: ClsPersoonHoofdvenster::VulKinderenGrid(*view, doel); break;
    case Lijst::Ouders: ClsPersoonHoofdvenster::VulOudersGrid(*view, doel); break;
    case Lijst::Gezin: ClsPersoonHoofdvenster::VulGezinGrid(*view, doel); break;
    }
    m_grid->eindUpdate();
}

void ClsPersoonpaneelStandaard::Leegmaken()
{
    // One blank row remains, and its number must be set to 0, or a double click on it would still
    // go to the person shown before. The cell calls take the column first and then the row.
    m_grid->setRowCount(1);
    m_grid->zetCel(1, 0, QString());
    m_grid->zetGetal(2, 0, 0);
}

uint32_t ClsPersoonpaneelStandaard::PersoonOpRij(int rij) const
{
    // This also catches -1, which Qt gives as the current row when nothing is selected.
    if (rij < 0 || rij >= m_grid->rowCount())
        return 0;
    const int id = m_grid->getal(2, rij);
    return id > 0 ? uint32_t(id) : 0;
}

void ClsPersoonpaneelStandaard::RijGekozen(int rij)
{
    if (const uint32_t id = PersoonOpRij(rij); id != 0)
        m_venster.GaNaarPersoon(id, true, true);
}

int ClsPersoonpaneelStandaard::GekozenRij() const
{
    const int rij = m_grid->currentRow();
    // A blank row does not count as chosen: in an emptied grid with row 0 current, the result is
    // -1.
    return PersoonOpRij(rij) != 0 ? rij : -1;
}
