/*
 * Collects cells and row heights call by call and hands both to the form builder in the
 * destructor, so the grid appears only when the object ends. The length of the height list doubles
 * as the index of the next row, which is why each new row must add its own height, also when that
 * is 0.
 */
#include "app/tabs/ClsGebeurtenisrooster.h"

using Cel = ClsFormulierbouwer::Cel;
using Deel = ClsFormulierbouwer::Deel;

ClsGebeurtenisrooster::ClsGebeurtenisrooster(QWidget* paneel)
    : m_bouwer(paneel, ClsFormulierbouwer::Marges{3, 3, 3, 3, 0})
{
}

ClsGebeurtenisrooster::~ClsGebeurtenisrooster()
{
    // The widgets passed in must still exist here. The fourth column takes the spare width.
    m_bouwer.raster(m_cellen, {.kolomrek = {0, 0, 0, 1}, .rijhoogte = m_rijhoogte, .kolomafstand = 6, .regelafstand = 3});
}

void ClsGebeurtenisrooster::kop(QWidget* label, QWidget* erachter)
{
    // A later heading gets an empty row of 6 above it: with 3 rows present, the gap is row 3 and
    // the heading row 4.
    if (!m_rijhoogte.isEmpty())
        m_rijhoogte.append(6);
    QList<Deel> delen{Deel(label)};
    if (erachter != nullptr)
        delen.emplaceBack(erachter);
    delen.emplaceBack(nullptr, 1);
    m_cellen.append({int(m_rijhoogte.size()), 0, delen, 4, {}, 0, false, 5});
    m_rijhoogte.append(0);
}

void ClsGebeurtenisrooster::regel(QWidget* label, QWidget* veld)
{
    const int r = int(m_rijhoogte.size());
    if (label != nullptr)
        m_cellen.append({r, 0, {label}});
    // Without a caption column 0 stays empty, so the field keeps its line with the other rows.
    m_cellen.append({r, 1, {veld}, 3});
    m_rijhoogte.append(0);
}

void ClsGebeurtenisrooster::regel(QWidget* label, QWidget* kort, QWidget* label2, QWidget* veld)
{
    const int r = int(m_rijhoogte.size());
    m_cellen << Cel{r, 0, {label}} << Cel{r, 1, {kort}} << Cel{r, 2, {label2}} << Cel{r, 3, {veld}};
    m_rijhoogte.append(0);
}

void ClsGebeurtenisrooster::rij(QWidget* label, std::initializer_list<QWidget*> widgets)
{
    const int r = int(m_rijhoogte.size());
    QList<Deel> delen;
    for (QWidget* w : widgets)
        delen.emplaceBack(w);
    delen.emplaceBack(nullptr, 1);
    // With a caption the controls start in column 1 and span three columns; without one they start
    // at the left edge and span four.
    if (label != nullptr) {
        m_cellen.append({r, 0, {label}});
        m_cellen.append({r, 1, delen, 3, {}, 0, false, 6});
    } else {
        m_cellen.append({r, 0, delen, 4, {}, 0, false, 6});
    }
    m_rijhoogte.append(0);
}

void ClsGebeurtenisrooster::voeg(QWidget* widget)
{
    rij(nullptr, {widget});
}
