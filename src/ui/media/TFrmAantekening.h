#pragma once
// The free notes of the open tree (window kind 10): a tree of notes under fixed categories
// beside the text of the selected note. The tree's shape lives in the notes-tree table,
// which reads and writes it through this window's tree (ClsBoomweergave); the texts live in
// the notes text table.
//
// After a load that stopped at a damaged file, and while the tables refuse writes, the
// window never writes the notes-tree file nor replaces a note's text id, so the notes it
// could not read stay on disk.
//
// The category names come from "rubriek.dat" in the user's configuration folder (read with
// its byte-order mark, else as Windows-1252; written in Windows-1252 with the six default
// names when it is missing). A category can neither be renamed nor deleted, and no note may
// take its name.

#include "store/ClsBoomweergave.h"
#include "ui/base/ClsVensterbasis.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class ClsDatabase;
class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QSplitter;
class TFrmVensters;

class TFrmAantekening : public ClsVensterFrame, public ClsBoomweergave {
    Q_OBJECT
public:
    static constexpr uint32_t Vensterlijstsoort = 10;

    explicit TFrmAantekening(QObject* eigenaar, QString rubriekbestand = QString());
    ~TFrmAantekening() override;

    static TFrmAantekening* Openen(QWidget* eigenaar, TFrmVensters* vensterlijst);
    static QString StandaardRubriekbestand();
    static QStringList LeesRubrieken(const QString& pad);

    QToolButton* ButPrint;
    QToolButton* ButTekstToevoegen;
    QToolButton* ButTekstVerwijderen;
    QToolButton* butDatum;
    QToolButton* ButAantekeningenImporteren;
    QTreeWidget* tlList;
    QPlainTextEdit* Memo1;
    QSplitter* Splitter1;
    // The tree's pop-up menu and its four items, whose short cuts work while the tree has
    // the focus: add (Shift+Insert), delete (Shift+Delete), print (Ctrl+P), rename (Ctrl+W).
    QMenu* PupList;
    QAction* mitToevoegen;
    QAction* Aantekeningverwijderen1;
    QAction* Aantekeningafdrukken1;
    QAction* Naamwijzigen1;
    QString Layoutbestand;   // empty: the program's layout file
    QStringList rubrieken;
    bool gewijzigd = false;
    // The load stopped at an error: nothing is written until the window is loaded again.
    bool laadFout() const { return m_laadFout; }

    void laad();
    void bewaarAantekening();
    bool isGeenRubriek(const QString& tekst) const;
    void voegRubriekenToe();
    void ButTekstToevoegenClick();
    void ButTekstVerwijderenClick();
    // The title edit of the selected note; nothing for a category.
    void Naamwijzigen1Click();
    // The title of the selected note; false (message shown) for a category name.
    bool hernoem(const QString& titel);
    // The date stamp: today with Shift held, else the date picker's date (nothing when it
    // is cancelled).
    void butDatumClick();
    // "[weekday date]" and an empty line at the end of the text.
    void VoegDatumToe(const QDate& datum);
    // The notes of another tree replace this tree's, and the tree is loaded again.
    void ButAantekeningenImporterenClick();
    // What the stamp and the import ask the user; the dialogs unless set (tests).
    std::function<std::optional<QDate>()> KiesDatum;
    std::function<QString()> KiesImportbestand;
    // The printed note as HTML; empty without a selected note.
    QString AfdrukHtml() const;
    void ButPrintClick();
    void Standaardindeling(QObject* afzender) override;
    // The note's text and a title still in its editor: taken in before a save, a close and
    // every command on the whole tree.
    bool VeldHoudtWijziging() const override;
    void VeldInnemen() override;

    // ClsBoomweergave
    uint32_t aantalKnopen() const override;
    QString bijschrift(uint32_t index) const override;
    uint32_t data(uint32_t index) const override;
    uint32_t aantalKinderen(uint32_t index) const override;
    bool isUitgeklapt(uint32_t index) const override;
    void maakLeeg() override;
    uint32_t voegKnoopToe(int64_t ouder, const QString& bijschrift, uint32_t data) override;
    void zetUitgeklapt(uint32_t index, bool uitgeklapt) override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;

private:
    ClsDatabase* database() const;
    bool magSchrijven() const;
    const std::vector<QTreeWidgetItem*>& volgorde() const;
    void verlaat(QTreeWidgetItem* item);
    void toon(QTreeWidgetItem* item);
    // The open editor of the selected note's title; none while no title is edited.
    QLineEdit* titeleditor() const;

    QString m_rubriekbestand;
    bool m_laadFout = false;
    bool m_bezig = false;
    mutable std::vector<QTreeWidgetItem*> m_volgorde;
    mutable bool m_volgordeGeldig = false;
};
