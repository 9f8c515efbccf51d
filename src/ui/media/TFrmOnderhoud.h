#pragma once
// The upkeep of the tree's shared text lists (window kind 5, one at a time): one of the 24
// lists in a grid with each text's sort-as text, positioned on the typed text, and the
// commands on a list: the users of a text, renaming and merging, sort-as, deleting one
// unused text (Shift+Delete), removing every unused text, the case switch of three lists
// and three HTML overviews.
//
// The main window installs what the window asks of it (NaWijziging, GaNaarPersoon); the
// question for a new text goes through Tekstvraag, which tests replace.

#include "media/NsTekstverwijzingen.h"
#include "ui/base/ClsVensterbasis.h"
#include "ui/lists/ClsZweefsamenvatting.h"

#include <QFont>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class ClsBestandMetTekstrecords;
class ClsDatabase;
class ClsHtmlGrid;
class ClsHtmlStatusbalk;
class ClsKolompassing;
class ClsSplitterpassing;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSplitter;
class QTimer;
class QToolButton;
class QPushButton;
class TFrmVensters;

class TFrmOnderhoud : public ClsVensterFrame {
    Q_OBJECT
public:
    static constexpr uint32_t Vensterlijstsoort = 5;
    static constexpr int AantalLijsten = 24;
    struct Lijst {
        const char16_t* item;    // the item of cmbBestand
        int32_t tabelnummer;
    };
    static const std::array<Lijst, AantalLijsten>& Lijsten();

    explicit TFrmOnderhoud(QObject* eigenaar);
    ~TFrmOnderhoud() override;

    // The one window, made (owned by eigenaar) and registered on first use.
    static TFrmOnderhoud* Zoek();
    static TFrmOnderhoud* ZoekOfMaak(QWidget* eigenaar, bool& nieuw);

    QToolButton* ToolButton1;   // total overview
    QToolButton* ToolButton2;   // list overview
    QToolButton* ButModify;
    QToolButton* butSort;
    QToolButton* ButOnderhoud;
    QToolButton* butZoeken;     // find next
    QComboBox* cmbBestand;
    QCheckBox* chkCase;
    QLineEdit* EdtZoek;
    QToolButton* butRapport;
    QPushButton* butZoek;
    QSplitter* Splitter1;
    ClsHtmlGrid* GrdLijst;
    ClsHtmlGrid* GrdResultaat;
    ClsHtmlStatusbalk* StatusBar1;
    QProgressBar* pbStatus;
    QMenu* PopupMenu1;
    QAction* Tekstwijzigen1;
    QAction* Tekstsorterenals1;
    QAction* Zoekpersonen1;

    QString Venstertitel;
    std::vector<NsTekstverwijzingen::Gebruiker> Zoekresultaten;
    uint32_t GeselecteerdeTekstId = 0;
    QString Layoutbestand;   // empty: the program's layout file

    // What the window asks of the main window and the user.
    std::function<void()> NaWijziging;   // the current person re-read and shown
    std::function<void(uint32_t persoonId, int32_t veld, bool toonHoofdvenster)> GaNaarPersoon;
    std::function<std::optional<QString>(const QString& titel, const QString& tekst)> Tekstvraag;

    // The list by its combo index (0-23), remembered as the setting Last.
    void zetLijst(int32_t lijst);
    int32_t lijst() const { return m_lijst; }
    ClsBestandMetTekstrecords* HuidigeTekstlijst() const;
    int32_t tabelnummer() const;
    int kopRijen() const;

    Q_INVOKABLE void LaadLijst(int wisResultaten);
    // The position at which the text stands, or would stand, in the list's text order.
    uint32_t PositieVanTekst(const QString& tekst) const;
    void EdtZoekChange();
    void ZoekTekstInLijst(const QString& zoektekst, bool doorgaan);
    // The position of the selected text; none on an empty list or a header row.
    std::optional<uint32_t> geselecteerdePositie() const;
    void selecteerPositie(uint32_t positie);

    // The page of the main window (0 Persoon, 1 Geboorte, 2 Huwelijk, 3 Overlijden, 4 Feiten,
    // 7 Diversen) that shows a field; -1 for a field no page shows.
    static int32_t PaginaVanVeld(int32_t veld);
    // For a relation field, the object name of the marriage page's sub-page that shows it
    // (engagement, church wedding, end); empty for the other fields.
    static QString HuwelijkspaginaVanVeld(int32_t veld);

    void butZoekClick();
    // Stops the preparation of the users of the list's texts, which reads the tree beside
    // the main thread, and drops what it made: before the tree goes.
    // Nothing is prepared again until the window shows a list or searches anew.
    void StopGebruikersvoorbereiding();
    // How often a shown list checks that its users are prepared for the tree as it stands.
    static constexpr int Bijhoudtijd = 1000;   // ms
    // Whether a search of the selected list would answer without a pass over the records.
    bool GebruikersVoorbereid() const;
    void GaNaarResultaat(bool toonHoofdvenster);
    void TekstWijzigen();
    void TekstSorterenAls();
    void VerwijderGeselecteerdeTekst();   // Shift+Delete
    // The refusal of a text's deletion: the count of the fields that hold it and the first
    // of its users by name and field.
    static QString InGebruikMelding(const std::vector<NsTekstverwijzingen::Gebruiker>& gebruikers,
                                    uint64_t verwijzingen);
    void ButOnderhoudClick();
    void chkCaseClick();

    // The three overviews, as HTML, of the rows the grids' selections take.
    QString TotaaloverzichtHtml();
    QString OverzichtHtml();
    QString ResultaatoverzichtHtml();
    void ToolButton1Click();
    void ToolButton2Click();
    void butRapportClick();

    QString GrdLijstGetDisplText(int kolom, int rij) const;
    // The lines a cell text of GrdLijst takes in a column of that width: one per piece
    // between "<br />", more where a piece wraps.
    static int AantalRegels(const ClsHtmlGrid& grid, int breedte, const QString& tekst);
    // With Ctrl held: the cell's text (the text, or its sort-as text) in a web search of its
    // kind: a street, place or country on the map, a surname in the surname bank, first
    // names in the first-name bank; the other lists have none.
    void GrdLijstClickCell(int kolom, int rij, Qt::KeyboardModifiers toetsen);
    QString GrdResultaatGetDisplText(int kolom, int rij) const;
    void Standaardindeling(QObject* afzender) override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    // F9 brings the window list to the front.
    void keyPressEvent(QKeyEvent* gebeurtenis) override;
    // A grid that changes its size lays its columns out again.
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    ClsDatabase* database() const;
    void werkStatusBij();
    // Zoekresultaten in GrdResultaat, with the count in the status bar.
    void toonZoekresultaten();
    void toonRapport(QString html);
    std::vector<uint32_t> gekozenPositiesLijst() const;
    std::vector<size_t> gekozenResultaten() const;
    QString kop(const QString& extra) const;
    std::optional<QString> vraagTekst(const QString& titel, const QString& tekst);
    void leesIndeling();
    void bewaarIndeling();
    // The rows of the texts take the height of their lines in column 0's width: all rows,
    // or one row (the selected row's text shows the search text in bold).
    void pasRijhoogtesAan();
    void pasRijhoogteAan(int rij);
    // Measures every text of the list in the grid's font, then sets the row heights.
    void meetTeksten();
    // A style walk (the program's font size, a new window of the main window) sets every
    // row of the grid to the default height: the heights are set again once it is done,
    // the texts measured again when the font changed.
    void hoogtesTerugGezet();
    // The columns of both grids fill their width: one column the whole width; of two, the
    // first leaves the second at least 75 pixels and the second takes the rest.
    void indelenKolommen();

    // While Ctrl is held over a result row, the summary of its person.
    void IdleHandler();

    int32_t m_lijst = 0;
    bool m_ingedeeld = false;
    // Per text of the list, as loaded: the width of its widest line and its number of lines;
    // a column at least that wide needs no layout of the text.
    struct Tekstmaat {
        int breedste = 0;
        int regels = 1;
    };
    std::vector<Tekstmaat> m_tekstmaten;
    int m_maatbreedte = -1;   // the column width the row heights were set for
    QFont m_maatfont;         // the font the texts were measured in
    bool m_eigenHoogte = false;       // the heights being set here
    bool m_hoogtesGepland = false;    // a reset of the heights is being answered
    bool m_kolommenIndelen = false;
    // The "Persoon" column of the results takes the width of its names while it has its
    // starting width.
    ClsKolompassing* m_persoonkolom = nullptr;   // child of the window
    // The list's "Tekst" column grows to its widest text, leaving "Sorteren als" its least.
    ClsKolompassing* m_tekstkolom = nullptr;     // child of the window
    // ... and the list's pane beside the results, when the column needs more than it has.
    ClsSplitterpassing* m_lijstpaneel = nullptr;  // child of the window
    void pasTekstkolomAan();
    int sorteerkolomBreedte() const;
    ClsZweefsamenvatting m_zweef;
    QTimer* m_bijhouden = nullptr;   // see bereidGebruikersVoor
    // The users of every text of the list shown, made on a helper thread once the list is
    // shown, so that a search a moment later answers at once; dropped when the window hides,
    // waited for before the tree goes. Last: it stops its preparation before the rest goes.
    NsTekstverwijzingen::Gebruikersindex m_gebruikersindex;
    // Starts that preparation when the window shows a list with texts, and on m_bijhouden
    // (inRust) once the tree changed and then stood still for a tick (an edit elsewhere, a
    // job's end), so that the next search need not go over the records.
    void bereidGebruikersVoor(bool inRust = false);
};
