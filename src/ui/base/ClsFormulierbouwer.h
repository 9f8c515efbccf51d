#pragma once
// The one way the program's forms lay out their controls: Qt layouts only, never a fixed
// position, so that a larger font or a longer translated caption never clips and a list gets
// the room that is free. A size a window's design gives is a minimum in logical pixels.
//
// A form is built as columns of sections. Each column holds, top to bottom:
//   kop          a bold heading, with the section's controls indented below it;
//   voeg / rij   a control, or controls side by side with the room to the right left free;
//   breedRij     controls side by side where those that expand (edit fields, path rows,
//                bars) take the width left;
//   veld         a caption and its field in the column's caption grid, fields growing;
//   tabel        controls in rows and lined-up columns (boxes of a status board, pairs);
//   pad          a caption, a path field that grows and the button that chooses the path;
//   groep        a framed group box or sunken frame, itself built as a column (a nested
//                builder);
//   kolommen     columns side by side inside a column, on the same page and without a
//                frame (a nested builder), for rows above and below that span them;
//   ruim         a control that takes the height that is free (a list, a memo);
//   ruimRij      controls side by side, sharing the width and taking the free height;
//   knoppen      a row of buttons at the right, as dialogs close with (or centred, as a
//                progress window's Stop);
//   randRij      controls at both ends of a row;
//   delenRij     controls and free room side by side, each with its share of the width;
//   raster       controls in a grid whose cells the form gives (row, column, span), rows
//                and columns lined up over the whole grid, a cell holding shares (Deel);
// The builder ends every column with the free height at the bottom, unless a control in it
// took that room (ruim).
//
//     ClsFormulierbouwer b(pagina);
//     b.kop(u"Bestanden"_s);
//     b.pad(u"Map"_s, edtMap, butMap);
//     b.veld(u"Naam"_s, edtNaam);
//     b.nieuweKolom();
//     b.ruim(lijst);
//
// The small make functions give a control its object name (the name the language files and
// tests find it by) and caption in one call.

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace NsFormulier {

// The indent of a section's controls under its heading, and of a control under another.
inline constexpr int Inspringing = 14;
inline constexpr int IngesprongenInspringing = 2 * Inspringing;

template <class Widget>
Widget* maak(QWidget* ouder, const char* naam)
{
    auto* widget = new Widget(ouder);
    widget->setObjectName(QString::fromLatin1(naam));
    return widget;
}

// A button, check box or option with its caption.
template <class Knop>
Knop* metTekst(QWidget* ouder, const char* naam, const QString& tekst)
{
    auto* knop = maak<Knop>(ouder, naam);
    knop->setText(tekst);
    return knop;
}

QCheckBox* vinkvak(QWidget* ouder, const char* naam, const QString& tekst);
QRadioButton* keuzerondje(QWidget* ouder, const char* naam, const QString& tekst);
// maxLengte 0: no limit. breedte: the width of a short field (a number, a code) in logical
// pixels, which it keeps; 0: the field takes the width its row gives it.
QLineEdit* invoerveld(QWidget* ouder, const char* naam, int maxLengte = 0, int breedte = 0);
QLabel* label(QWidget* ouder, const QString& tekst, const char* naam = nullptr);
QToolButton* knop(QWidget* ouder, const char* naam, const QString& tekst);
// A push button that does not take Enter from the dialog's default button.
QPushButton* drukknop(QWidget* ouder, const char* naam, const QString& tekst);
// The options as one exclusive group, owned by ouder.
QButtonGroup* groepeer(QWidget* ouder, std::initializer_list<QRadioButton*> rondjes);

} // namespace NsFormulier

class ClsFormulierbouwer {
public:
    struct Marges {
        int links = 10, boven = 8, rechts = 10, onder = 8;
        int kolomafstand = 18;
        // The room between two rows of a column.
        int regelafstand = 3;
        // The room between controls side by side in a row.
        int knopafstand = 6;
    };
    // A window's frame of bars and a list edge to edge: no margins, no room between rows.
    static Marges zonderMarges();

    // Lays out pagina (which must have no layout yet).
    explicit ClsFormulierbouwer(QWidget* pagina);
    ClsFormulierbouwer(QWidget* pagina, Marges marges);
    // Closes every column with its free height.
    ~ClsFormulierbouwer();
    ClsFormulierbouwer(const ClsFormulierbouwer&) = delete;
    ClsFormulierbouwer& operator=(const ClsFormulierbouwer&) = delete;

    QWidget* pagina() const { return m_pagina; }
    QVBoxLayout* kolom() const { return m_kolom; }

    // Starts the next column to the right; columns share the width by their rek.
    void nieuweKolom(int rek = 1);
    // The current column's share of the width (0: its own width).
    void kolomRek(int rek);

    // A bold label that the caller places itself.
    QLabel* vetLabel(const QString& tekst) const;
    // A section heading; the controls after it are indented.
    QLabel* kop(const QString& tekst, const char* labelnaam = nullptr);
    void voeg(QWidget* widget, int inspringing = NsFormulier::Inspringing);
    // Widgets side by side, then room to the right.
    void rij(std::initializer_list<QWidget*> widgets, int inspringing = NsFormulier::Inspringing);
    // Widgets side by side; those with an expanding width (edit fields, path rows, bars)
    // take the width left.
    void breedRij(std::initializer_list<QWidget*> widgets, int inspringing = NsFormulier::Inspringing);
    // Controls in rows of `kolommen`: their columns line up and the controls of a row are as
    // high as the row. vullen: the columns take the whole width; else the room is left at
    // the right.
    void tabel(int kolommen, const QList<QWidget*>& widgets, bool vullen = true, int inspringing = 0);
    // A caption and its field; the fields of one column line up and take the width left.
    QLabel* veld(const QString& bijschrift, QWidget* veld, const char* labelnaam = nullptr);
    // A caption and controls side by side in the column's caption grid, room to their
    // right (a row of check boxes, a number and its unit).
    QLabel* veldrij(const QString& bijschrift, const QList<QWidget*>& velden, const char* labelnaam = nullptr);
    // A caption, a path field that grows and its button.
    QLabel* pad(const QString& bijschrift, QLineEdit* veld, QAbstractButton* kies, const char* labelnaam = nullptr);
    // A framed group (a group box with its caption, or a sunken frame); build its contents
    // with the builder returned, which lives as long as this one. rek: the share of the
    // column's free height the group takes (0: its own height).
    ClsFormulierbouwer& groep(QWidget* kader, int rek = 0);
    // Columns side by side inside this column, their controls still children of this
    // page; build them with the builder returned (nieuweKolom between them), which lives
    // as long as this one. rek: the share of the column's free height they take (0: their
    // own height).
    ClsFormulierbouwer& kolommen(int rek = 0);
    // The same with margins of their own (a row of buttons inset from a page's edge).
    ClsFormulierbouwer& kolommen(int rek, Marges marges);
    // A control that takes the height that is free; rek: its share of that height beside
    // the other controls that take it.
    void ruim(QWidget* widget, int inspringing = 0, int rek = 1);
    // Controls side by side that share the width equally and take the height that is free.
    void ruimRij(std::initializer_list<QWidget*> widgets, int rek = 1);
    // Buttons at the right end of a row, or in its middle (Qt::AlignHCenter).
    void knoppen(std::initializer_list<QAbstractButton*> knoppen, Qt::Alignment uitlijning = Qt::AlignRight);
    // Controls at the left end and at the right end of one row (a dialog's own buttons
    // beside those it closes with).
    void randRij(std::initializer_list<QWidget*> links, std::initializer_list<QWidget*> rechts, int inspringing = 0);
    // Fixed room between two rows.
    void afstand(int pixels);
    // The least width of the whole form, its margins included (a window's design width).
    // A window's own minimum width would keep Qt from widening it for its layout; this
    // one only adds to what the layout needs.
    void minimumBreedte(int pixels);

private:
    struct Binnen {};

public:
    // The columns inside a column (kolommen); only this class can name Binnen.
    ClsFormulierbouwer(Binnen, QWidget* pagina, QBoxLayout* in, int rek, Marges marges);

private:
    QFormLayout* veldrooster();

    QWidget* m_pagina;
    Marges m_marges;
    QHBoxLayout* m_kolommen;
    QVBoxLayout* m_kolom = nullptr;
    QFormLayout* m_velden = nullptr;
    bool m_kolomRuim = false;
    struct Kolom {
        QVBoxLayout* layout;
        bool ruim;
    };
    QList<Kolom> m_alle;
    std::vector<std::unique_ptr<ClsFormulierbouwer>> m_groepen;

    // ---- Bands, rows with shares, grids and holders of a later part
public:
    // A share of a row's width: a control and its share of the width left (0: its own
    // width), or, without a control, free room of that share.
    struct Deel {
        Deel(QWidget* widget, int rek = 0, Qt::Alignment uitlijning = {})
            : widget(widget), rek(rek), uitlijning(uitlijning)
        {
        }
        QWidget* widget;
        int rek;
        // Where the control sits in its share when it does not fill it (0: it fills it).
        Qt::Alignment uitlijning;
    };

    // A control over the column's whole width, edge to edge (a bar, a panel, a splitter);
    // rek: its share of the free height (0: its own height).
    void band(QWidget* widget, int rek = 0);
    // The column ends at its last control, without free room below: its rows share the
    // height the form is given, and the form does not grow in its parent for that room (a
    // bar, a row of options inside a row).
    void geenRuimteOnder();
    // pagina holds one control edge to edge, inside the margin.
    static void vul(QWidget* pagina, QWidget* inhoud, int marge = 0);
    // A layout that places its controls by a rule of its own (edits that stand over the
    // columns of a list), over the column's width; the column owns it.
    void eigenIndeling(QLayout* indeling);
    // A control above, or below, the first column of the form laid out on pagina earlier (a
    // bar that a later part adds), over the column's width.
    static void voegBovenaan(QWidget* pagina, QWidget* widget);
    static void voegOnderaan(QWidget* pagina, QWidget* widget);
    // Controls and room side by side, each with its share of the width, in a row that takes
    // rekHoogte of the free height (0: its own height). The room between the controls is
    // the margins' knopafstand.
    void delenRij(const QList<Deel>& delen, int rekHoogte = 0);

    // A page or panel that shows one part given later (and the next in its place): the
    // part fills it inside the margin.
    static void houder(QWidget* houder, int marge);
    static void inHouder(QWidget* houder, QWidget* inhoud);
    // Every layout of pagina's form forgets the sizes it measured, the inner ones too (a
    // page that is not shown never measures again by itself).
    static void vergeetMaten(QWidget* pagina);

    // ---- Rows a few windows need
    // A control at the right end of a row that takes the height that is free (a marker
    // inside an edit field, laid out on the field itself).
    void ruimRechts(QWidget* widget);

    // One cell of a grid (raster): controls at a row and column, spanning columns.
    struct Cel {
        int rij = 0;
        int kolom = 0;
        // Side by side, each with its share of the cell's width (a caption and its field,
        // a check box and free room); or one below the other (onder), with no room between
        // them.
        QList<Deel> delen = {};
        int kolommen = 1;
        Qt::Alignment uitlijning = {};
        int inspringing = 0;
        bool onder = false;
        // The room between its controls; -1: the marges' knopafstand in a row, none below
        // one another.
        int afstand = -1;
    };
    // How a grid (raster) shares its room.
    struct Rasterindeling {
        // The columns' shares of the width left; the rows' shares of the free height (a
        // row with a share makes the grid take the column's free height).
        QList<int> kolomrek = {};
        QList<int> rijrek = {};
        // The columns' least widths and the rows' least heights in logical pixels (0: their
        // controls'); a row without controls and with a height is room between the rows.
        QList<int> kolombreedte = {};
        QList<int> rijhoogte = {};
        // The room between the columns and between the rows; -1: the marges' knopafstand
        // and regelafstand.
        int kolomafstand = -1;
        int regelafstand = -1;
        // The grid takes the column's width; else its own, room at the right.
        bool vullen = true;
        int inspringing = 0;
    };
    // Controls in a grid whose cells the form gives: captions beside or above their fields,
    // fields that span columns, rows and columns that line up over the whole grid.
    void raster(const QList<Cel>& cellen, const Rasterindeling& indeling);
    void raster(const QList<Cel>& cellen) { raster(cellen, Rasterindeling{}); }
};
