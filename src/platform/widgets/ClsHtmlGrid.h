#pragma once
// The string grid whose cells hold a small HTML dialect: FONT with color, size and
// bgcolor, b, i, u, BLINK (drawn steady), line breaks, <IMG src="idx:N"> from the grid's
// image list, <a href="..."> links that report their target when clicked, and &nbsp;
// and the other entities. Besides its text a cell holds an integer; rows have their own
// heights, two or more cells can be merged, a column of width 0 is hidden, and texts can
// be supplied on demand by a callback per cell. One column can be a column of check boxes
// or of radio buttons, whose state a callback gives per row; a click on one is reported.
// A grid can wrap its texts at word boundaries within their columns' widths; its rows then
// take the height their callers give them (regels tells how many lines a text needs).

#include "platform/widgets/ClsHtmlCeltekener.h"
#include "platform/widgets/ClsKleurbaarGrid.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QTableWidget>
#include <functional>
#include <memory>

class QTextDocument;

class ClsHtmlGrid : public QTableWidget, public ClsKleurbaarGrid {
    Q_OBJECT
public:
    // Gives the text of a cell when the grid has none stored for it.
    using Celtekstfunctie = std::function<QString(int kolom, int rij)>;
    // The box of a row in the choice column: whether it is drawn, ticked and can change.
    struct Keuzestaat {
        bool zichtbaar = false;
        bool aan = false;
        bool wijzigbaar = false;
    };
    enum class Keuzesoort { Vinkvak, Keuzerondje };
    using Keuzefunctie = std::function<Keuzestaat(int rij)>;

    explicit ClsHtmlGrid(QWidget* ouder = nullptr);
    ~ClsHtmlGrid() override;

    // Cells, addressed (column, row) as the forms do.
    void zetCel(int kolom, int rij, const QString& tekst);
    QString cel(int kolom, int rij) const;
    void zetGetal(int kolom, int rij, int getal);
    int getal(int kolom, int rij) const;
    void zetCeltekstfunctie(Celtekstfunctie functie);
    // Makes kolom the choice column (-1: none); its boxes are drawn centred over the cell.
    void zetKeuzekolom(int kolom, Keuzesoort soort, Keuzefunctie staat);
    int keuzekolom() const { return m_keuzekolom; }
    Keuzestaat keuzestaat(int rij) const;
    // The text that is drawn: the stored one, else the callback's.
    QString weergavetekst(int kolom, int rij) const;

    void zetStandaardRijhoogte(int hoogte);
    int standaardRijhoogte() const;
    void zetVasteRijhoogte(int hoogte);     // the header row(s)
    void zetRijhoogte(int rij, int hoogte);
    int rijhoogte(int rij) const;
    void zetKolombreedte(int kolom, int breedte);   // 0 hides the column
    int kolombreedte(int kolom) const;
    // The first row(s) form the header: drawn in the frame colour, never selected.
    void zetVasteRijen(int aantal);
    int vasteRijen() const;

    // Merges the block of cells from (kolom, rij), aantalKolommen wide and aantalRijen
    // high; the text of the top-left cell fills it.
    void voegSamen(int kolom, int rij, int aantalKolommen, int aantalRijen);
    void splits(int kolom, int rij);

    // Off: the cell texts are plain text, shown as they are (a log line with "<").
    void zetOpmaak(bool aan);
    bool opmaak() const;
    // On: a text wider than its cell goes on at the next line (off at construction).
    void zetTerugloop(bool aan);
    bool terugloop() const;
    // The lines the markup takes, wrapped within breedte (the cell's width), as it is drawn
    // with the grid's font; at least 1.
    int regels(const QString& markup, int breedte) const;

    // The pictures that <IMG src="idx:N"> names.
    void zetAfbeeldingen(const QList<QPixmap>& afbeeldingen);
    const QList<QPixmap>& afbeeldingen() const;

    // The colours of the preferences.
    void zetSelectieKleur(const QColor& kleur) override;
    void zetSelectieTekstkleur(const QColor& kleur) override;
    void zetRasterkleur(const QColor& kleur) override;
    void zetAchtergrondkleur(const QColor& kleur) override;
    QColor selectieKleur() const;
    QColor selectieTekstkleur() const;
    QColor rasterkleur() const;
    QColor achtergrondkleur() const;
    // Thin lines between the cells in the grid-line colour (on at construction).
    void zetRasterlijnen(bool aan);
    bool rasterlijnen() const;

    // Changes between these two are drawn once, at the end; they nest.
    void beginUpdate() override;
    void eindUpdate() override;

    // The selection event can be detached while the program moves the selection itself.
    void zetSelectieGebeurtenisActief(bool actief);
    bool selectieGebeurtenisActief() const;

    // The cell under a point of the viewport; false outside every cell.
    bool celOp(const QPoint& punt, int& kolom, int& rij) const;
    // The link target under a point of the viewport; empty when there is none.
    QString linkOp(const QPoint& punt) const;
    // The line of the cell's text under a point of the viewport, counted from 0 where the
    // lines are drawn (centred in the cell, in the grid's font); a point above the first or
    // below the last line gives that line, a point outside every cell -1.
    int regelOp(const QPoint& punt) const;

    // The layout of a cell's text, as drawn: one line per line break, and wrapped within
    // breedte when that is above 0; the caller owns it.
    QTextDocument* maakDocument(const QString& markup, const QFont& lettertype, int breedte = 0) const;

signals:
    void linkGeklikt(const QString& doel, int kolom, int rij);
    // A box of the choice column that can change was clicked (or Space on its cell).
    void keuzeGeklikt(int rij);
    void celGekozen(int kolom, int rij);

protected:
    void mousePressEvent(QMouseEvent* gebeurtenis) override;
    void mouseMoveEvent(QMouseEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* gebeurtenis) override;

private:
    class Celtekener;
    void pasKleurenToe();
    QTableWidgetItem* maakItem(int kolom, int rij);
    void celVerandering(int huidigeRij, int huidigeKolom, int vorigeRij, int vorigeKolom);

    Celtekener* m_tekener = nullptr;   // child of the grid
    ClsHtmlCeltekener::Kleuren m_tekenkleuren;
    Celtekstfunctie m_celtekst;
    Keuzefunctie m_keuze;
    Keuzesoort m_keuzesoort = Keuzesoort::Vinkvak;
    int m_keuzekolom = -1;
    QList<QPixmap> m_afbeeldingen;
    QColor m_selectie;
    QColor m_selectieTekst;
    QColor m_raster;
    QColor m_achtergrond;
    int m_updates = 0;
    int m_vasteRijen = 0;
    int m_vasteRijhoogte = 0;
    bool m_selectieActief = true;
    bool m_rasterlijnen = true;
    bool m_opmaak = true;
    bool m_terugloop = false;
};
