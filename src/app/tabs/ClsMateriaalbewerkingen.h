#pragma once
// The linked material files of the shown person, without widgets: linking files (copied or
// moved into the material folder when they lie outside it), unlinking, the own order, the
// publish flag, the current row, the full path of a row and opening it, the other persons
// of a file, and the repair of links whose event lost its data. Every change is written
// through at once; the window's refresh then shows it.

#include "media/ClsMateriaalGebeurtenissen.h"
#include "store/ClsMateriaalHoofdvenster.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class ClsDatabase;
class ClsHoofdvensterToegang;
class ClsPersoonHoofdvenster;

class ClsMateriaalbewerkingen {
public:
    enum class Zet { Vooraan, Naarvoren, Naarachteren, Achteraan };
    // The location question for a first file outside the material folder: 1 copy, 4 move,
    // anything else cancels.
    using Locatievraag = std::function<int()>;

    explicit ClsMateriaalbewerkingen(ClsHoofdvensterToegang& venster) : m_venster(venster) {}

    // The tree's material folder ("Path"/"Files").
    static QString Materiaalmap();
    // The file of a row, under the material folder; empty when there is none or when its
    // stored name leads outside the folder.
    QString VolledigPad(const ClsMateriaalHoofdvenster& rij) const;

    // False, after telling the user, while the tree has no material folder.
    static bool MapBekend();
    void KoppelBestanden(const QStringList& bestanden, const Locatievraag& vraag);
    bool IsBestandGekoppeld(const QString& pad) const;
    void Ontkoppel();
    void Verplaats(Zet zet);
    void Kies(int rij);
    // Shift: every row, else the current one.
    void Publiceer(bool aan, bool alleRijen);
    // Hands the current file to the desktop (never executed); false without a file.
    bool OpenHuidig() const;
    // The other persons linked to the current file, in the order of the links.
    std::vector<uint32_t> AnderePersonen() const;

    // The relations and facts of the view as the "Hoort bij" list needs them.
    std::vector<ClsMateriaalGebeurtenissen::Relatie> Relaties() const;
    std::vector<ClsMateriaalGebeurtenissen::Feit> Feiten() const;
    // Moves links whose event lost its data, writing each; the view's rows follow.
    void HerstelGebeurtenissen();

private:
    ClsDatabase* database() const;
    ClsPersoonHoofdvenster* view() const;
    void koppelBestand(ClsDatabase& db, ClsPersoonHoofdvenster& v, const QString& pad, int modus);
    bool herschrijf(ClsDatabase& db, const ClsPersoonHoofdvenster& v, const ClsMateriaalHoofdvenster& rij,
                    int32_t volgorde);
    void verversen();

    ClsHoofdvensterToegang& m_venster;
};
