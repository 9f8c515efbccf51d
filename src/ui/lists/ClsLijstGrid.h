#pragma once
// The grid of the long lists: a view over a model that holds no cells. Row 0 is the
// header (the view's own header row); row r (from 1) is data row r - 1, whose cell
// markup the list gives when the cell is painted, drawn by the HTML cell painter. A row
// that needs more lines asks for its height while it is painted; the height is set after
// the paint without moving the rows above it.
//
// Columns are addressed by grid column; a drag of a header reports the move and leaves
// the columns where they were, so the list decides what each column shows.
//
// The mouse entering and leaving a link of a cell is reported, as is a click on it.

#include "platform/widgets/ClsHtmlCeltekener.h"
#include "platform/widgets/ClsKleurbaarGrid.h"

#include <QHash>
#include <QTableView>
#include <functional>

class ClsLijstModel;

class ClsLijstGrid : public QTableView, public ClsKleurbaarGrid {
    Q_OBJECT
public:
    using Celtekstfunctie = std::function<QString(int kolom, int rij)>;
    using Koptekstfunctie = std::function<QString(int kolom)>;

    explicit ClsLijstGrid(QWidget* ouder = nullptr);
    ~ClsLijstGrid() override;

    void zetCeltekstfunctie(Celtekstfunctie functie);
    void zetKoptekstfunctie(Koptekstfunctie functie);
    // The text of a cell as it is painted (rij from 1) or of the header (rij 0).
    QString weergavetekst(int kolom, int rij) const;
    // The width the texts of a column need as the cells draw them, on one line each, with
    // the cell's margins and its grid line: rows vanRij (from 1) to tot, past the last
    // row not counted; 0 when they are all empty.
    int nodigeKolombreedte(int kolom, int vanRij, int tot) const;

    // Rows including the header row. A new count starts the rows anew (no selection).
    void zetRijAantal(int rijen);
    // One data row (from 1) comes in before row rij, goes, or moves to be row naar: the
    // selection, the current row and the heights of the other rows go with their rows.
    void voegRijIn(int rij);
    void verwijderRij(int rij);
    void verplaatsRij(int van, int naar);
    int rijAantal() const;
    void zetKolomAantal(int kolommen);
    int kolomAantal() const;

    int huidigeRij() const;
    void zetHuidigeRij(int rij);
    int bovensteRij() const;
    void zetBovensteRij(int rij);
    int zichtbareRijen() const;
    // The first grid column in view (scrolled horizontally).
    int linkerKolom() const;

    void zetKolombreedte(int kolom, int breedte);   // 0 hides the column
    // Left (the default), centred or right within the cells of a grid column.
    void zetUitlijning(int kolom, Qt::Alignment uitlijning);
    int kolombreedte(int kolom) const;
    int standaardRijhoogte() const;
    void zetStandaardRijhoogte(int hoogte);
    int rijhoogte(int rij) const;
    // The row being painted has this many lines (called from the cell text).
    void meldRegels(int rij, int regels);

    void selecteerRijen(int van, int tot);
    // Exactly these rows (from 1, in any order) selected.
    void zetSelectie(std::vector<int> rijen);
    void wisSelectie();
    bool isGeselecteerd(int rij) const;
    int aantalGeselecteerd() const;
    // The selected rows in order; all of them for a range of any size.
    std::vector<int> geselecteerdeRijen() const;
    void zetEnkeleSelectie(bool enkel);

    void beginUpdate() override;
    void eindUpdate() override;
    // Everything painted again (the texts come anew); the header row alone.
    void ververs();
    void verversKop();
    // On: a title wider than its column goes on at the next line and the header row takes
    // the lines (off at construction).
    void zetKopTerugloop(bool aan);

    // The cell under a point of the viewport (row from 1); false outside the cells.
    bool celOp(const QPoint& punt, int& kolom, int& rij) const;
    QString linkOp(const QPoint& punt) const;

    const ClsHtmlCeltekener::Kleuren& kleuren() const { return m_kleuren; }
    void zetSelectieKleur(const QColor& kleur) override;
    void zetSelectieTekstkleur(const QColor& kleur) override;
    void zetRasterkleur(const QColor& kleur) override;
    void zetAchtergrondkleur(const QColor& kleur) override;
    void zetAfbeeldingen(const QList<QPixmap>& afbeeldingen);
    const QList<QPixmap>& afbeeldingen() const { return m_afbeeldingen; }

signals:
    void kopGeklikt(int kolom);
    void kolomVerplaatst(int van, int naar);
    void kolomGrootteGewijzigd();
    void celGeklikt(int kolom, int rij);
    void celDubbelGeklikt(int kolom, int rij);
    void selectieVeranderd();
    void linkGeklikt(const QString& doel);
    // The mouse came onto a link (at a point of the screen) or left the one it was on.
    void linkBinnen(const QString& doel, const QPoint& schermpunt);
    void linkBuiten();
    void linksGescrold();
    void toetsNeer(QKeyEvent* gebeurtenis);
    void toetsOp(QKeyEvent* gebeurtenis);

protected:
    void keyPressEvent(QKeyEvent* gebeurtenis) override;
    void keyReleaseEvent(QKeyEvent* gebeurtenis) override;
    void mousePressEvent(QMouseEvent* gebeurtenis) override;
    void mouseDoubleClickEvent(QMouseEvent* gebeurtenis) override;
    void mouseMoveEvent(QMouseEvent* gebeurtenis) override;
    bool viewportEvent(QEvent* gebeurtenis) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class Kop;
    void pasHoogtesToe();
    void pasKleurenToe();
    // The link under the mouse changed to doel (empty: none).
    void volgLink(const QString& doel, const QPoint& schermpunt);

    ClsLijstModel* m_model;   // child of the grid
    Kop* m_kop;               // child of the grid
    ClsHtmlCeltekener::Kleuren m_kleuren;
    QList<QPixmap> m_afbeeldingen;
    ClsHtmlCeltekener* m_tekener;
    QHash<int, int> m_wachtendeHoogtes;   // data row -> lines, set after the paint
    bool m_hoogtesGepland = false;
    int m_updates = 0;
    int m_linkerKolom = 0;
    QString m_link;   // the link under the mouse
};
