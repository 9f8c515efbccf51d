#pragma once
// What the kinship window knows of its result: the two persons, the kinship result, the
// selected line with its two lines of descent (the kwartier lists) and the view. Every
// text the window shows of it (the summary line, the drop-down items and each cell of the
// two grids) is made here on demand, so that the texts are tested without widgets.
//
// The grids: row 0 is the header. In the total view the left grid lists the lines and the
// right one the whole path of the selected line (proband up to the common ancestor, then
// the ancestor again down to the relative); in the detail view the left grid shows the
// proband's kwartier list and the right one the relative's, each from the common ancestor
// down to its own person. Person names are escaped.

#include "kinship/ClsAfstammingslijst.h"
#include "kinship/ClsVerwantschapslijn.h"
#include "kinship/ClsWandelgrens.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class ClsVerwantschapsstand {
public:
    uint32_t ProbandId = 0;
    uint32_t VerwantId = 0;
    int32_t GeselecteerdeLijn = 0;
    bool Totaalweergave = true;
    // The overview being built: 0 detail, 1 total, 2 total and detail.
    int32_t OverzichtSoort = 0;
    std::unique_ptr<ClsVerwantschapslijn> Resultaat;
    std::unique_ptr<ClsAfstammingslijst> KwartierlijstProband;
    std::unique_ptr<ClsAfstammingslijst> KwartierlijstVerwant;

    // A result with at least one line.
    bool HeeftLijnen() const;
    uint32_t AantalLijnen() const;
    // The numbers of steps of the two kwartier lists (0 without a list).
    uint32_t nP() const;
    uint32_t nV() const;

    // Releases the result and both kwartier lists.
    void Wis();

    enum class Uitkomst { Berekend, Afgebroken };
    // The window's cap on the steps of one search: half the walks' own, which keeps a search
    // through a collapsing pedigree within about 500 MB.
    static constexpr uint64_t Stappenmaximum = ClsWandelgrens::StandaardMaximum / 2;
    // The search between the two persons with every path within the generations, bounded
    // by a time limit and a cap on its steps. A search that hit either keeps no result (a
    // partial one would pass for the whole kinship); otherwise the first line is selected.
    Uitkomst Bereken(uint32_t generaties, int32_t tijdlimietMs, uint64_t maximum);
    static QString AfgebrokenMelding(uint32_t generaties);
    // A search that ended without finding a line: none within that many generations.
    static QString GeenLijnMelding(uint32_t generaties);
    // The two lines of descent of the selected line (the result has lines).
    void BouwKwartierlijsten();

    // The summary line: "Verwantschap (2 lijnen) consanguïniteit: 50%"; empty without lines.
    QString Samenvatting(QChar decimaalteken) const;
    // One item per line, so that item i is line i: the code text, a blank and the common
    // ancestor's display name, or the code text alone when the ancestor does not read.
    QStringList Keuzelijst() const;

    // The row counts the grids get, header included.
    int RijenLinks() const;
    int RijenRechts() const;
    int KolommenLinks() const { return Totaalweergave ? 3 : 2; }

    QString CelLinks(int kolom, int rij, QChar decimaalteken) const;
    QString CelRechts(int kolom, int rij) const;

    // The person of a data row (0: none): in the left grid the line's common ancestor
    // (total view) or the step of the proband's list (detail view); in the right grid the
    // step the row shows.
    uint32_t PersoonLinks(int rij) const;
    uint32_t PersoonRechts(int rij) const;
    // What a double click on the left grid goes to: the detail view only.
    uint32_t DubbelklikLinks(int rij) const;

    // A person's cell: the escaped display name and the state icons.
    static QString Naamcel(uint32_t persoonId);
    // The display name (both options off), unescaped; empty for a person that does not read.
    static QString Weergavenaam(uint32_t persoonId);

private:
    // The list and the step of a data row of the right grid (nullptr: none).
    const ClsAfstammingslijst* stapRechts(int rij, uint32_t& stap, bool& vet, bool& schuin) const;
    const ClsAfstammingslijst* stapLinksDetail(int rij, uint32_t& stap, bool& vet, bool& schuin) const;
    static QString kwartiercel(const ClsAfstammingslijst& lijst, uint32_t stap, bool schuin);
    static QString omlijst(const QString& inhoud, bool vet, bool schuin);
};
