#pragma once
// A page of the main window's page control PageMain. Besides the part's build and clearing
// it has a tab caption and a tab image, which the page sets as it builds; the window reads
// them (Titel, Afbeelding) after each Opbouwen and whenever kopGewijzigd is signalled, and
// puts them on the page's tab.

#include "app/ClsHoofdvensterToegang.h"

#include <QLabel>
#include <QWidget>

class ClsHtmlGrid;
class QSplitter;

class ClsPagina : public QWidget, public ClsVensterdeel {
    Q_OBJECT
public:
    ClsPagina(ClsHoofdvensterToegang& venster, const QString& naam, QWidget* ouder);

    QWidget* Widget() override { return this; }
    QString Titel() const { return m_titel; }
    int Afbeelding() const { return m_afbeelding; }

    // A run-time grid as the person window makes them: no border, default row height 16,
    // HTML cell texts, row selection, word wrap, no fixed columns, vasteRijen header rows.
    static ClsHtmlGrid* MaakGrid(QWidget* ouder, const QString& naam, int kolommen, int rijen, int vasteRijen);
    // The caption bar of a panel, in bold.
    static QLabel* MaakKop(QWidget* ouder, const QString& naam, const QString& tekst);

    // A panel of a caption bar over one body, edge to edge: the caption on top, the body
    // (made by the caller with paneel as its parent, then given to zetRomp) takes the rest.
    struct Kopvlak {
        QWidget* paneel;
        QLabel* kop;
        void zetRomp(QWidget* romp) const;
    };
    static Kopvlak MaakKopvlak(QWidget* ouder, const QString& naam, const QString& kopnaam, const QString& koptekst);

signals:
    void kopGewijzigd();

protected:
    void zetKop(const QString& titel, int afbeelding);
    // The page's body: one vertical splitter edge to edge (naam empty: none).
    QSplitter* MaakHoofdsplitter(const QString& naam = QString());

    ClsHoofdvensterToegang& m_venster;

private:
    QString m_titel;
    int m_afbeelding = -1;
};
