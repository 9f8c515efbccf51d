#pragma once
// The tabbed template dialog: tabs of columns of boxes, each box a ClsSjabloonDialoogvak,
// with OK and Annuleer below. Opened at the centre the user last confirmed it at (section
// "ComposedDialog" of the layout file, shared by every tabbed dialog). Made for one showing.

#include <QDialog>
#include <QList>
#include <QString>

class ClsSjabloonDialoogvak;
class ClsSjabloonSetContainer;
class ClsSjabloonSetDialoogTabbladen;
class QColorDialog;
class QPushButton;
class QTabWidget;

class TFrmSjabTabbladDialoog : public QDialog {
    Q_OBJECT
public:
    TFrmSjabTabbladDialoog(QWidget* eigenaar, ClsSjabloonSetDialoogTabbladen& tabbladen, const QString& naam,
                           ClsSjabloonSetContainer& dialoogitems, const QString& sjabloon);

    // Shows it modally; on OK the answers go into the items and the place into the layout
    // file. Sets the tab set's getoond in any case.
    static bool Toon(QWidget* eigenaar, ClsSjabloonSetDialoogTabbladen& tabbladen, const QString& naam,
                     ClsSjabloonSetContainer& dialoogitems, const QString& sjabloon, const QString& layoutbestand);

    // The window height for the tallest column's top (maxHeight) on a screen that high.
    static int Vensterhoogte(int maxHoogte, int schermhoogte);
    // The window's top-left for its size and the kept centre.
    static QPoint Plaats(QSize venster, QPoint midden);

    void LeesAntwoorden();

    QTabWidget* Tabbladen = nullptr;
    QPushButton* OkKnop = nullptr;
    QPushButton* AnnuleerKnop = nullptr;
    // The box of every existing cell (tab, column, row from 1) with its set's name.
    struct Vak {
        QString naam;
        ClsSjabloonDialoogvak* vak;
    };
    QList<Vak> Vakken;

private:
    ClsSjabloonSetContainer& m_dialoogitems;
    QColorDialog* m_kleurdialoog;
};
