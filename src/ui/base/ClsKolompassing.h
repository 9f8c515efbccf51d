#pragma once
// Fits one column of a grid to its texts while the column has its starting width: a column
// whose starting width would cut its usual texts (a name, a place) is widened to them
// whenever they are shown. A width other than the starting one, whether the user dragged
// it or the layout file gave it, is the user's and stays: from then on nothing is fitted.
//
// The owner calls begin() once the column has its first width (the stored one or the
// default) and pasAan() after every fill of the column.

#include <QObject>
#include <QPointer>

#include <functional>

class ClsHtmlGrid;

class ClsKolompassing : public QObject {
    Q_OBJECT
public:
    // How a column is read and sized, for a grid whose columns are not fixed to what they
    // show (a list whose user reorders its columns): its width, a new width, and the width
    // its texts need.
    struct Toegang {
        std::function<int()> breedte;
        std::function<void(int)> zetBreedte;
        std::function<int()> nodig;
    };

    ClsKolompassing(ClsHtmlGrid& grid, int kolom, int startbreedte, QObject* ouder = nullptr);
    // grid guards the calls: once it is gone nothing is fitted.
    ClsKolompassing(QObject& grid, Toegang toegang, int startbreedte, QObject* ouder = nullptr);

    // The width the texts of the column need as the grid draws them, on one line each, with
    // the cell's margins: the rows from vanRij on, at most maxRijen of them.
    static int NodigeBreedte(const ClsHtmlGrid& grid, int kolom, int vanRij = 1, int maxRijen = 500);

    // The column has its first width: a width other than the starting one is the user's.
    void begin();
    // Widens the column to its texts, up to maximum (0: no limit); never narrows it.
    void pasAan(int maximum = 0);
    bool isVanGebruiker() const { return m_vanGebruiker; }

private:
    QPointer<QObject> m_grid;
    Toegang m_toegang;
    int m_start;
    int m_gezet = -1;   // the width the last fit gave; -1 none yet
    bool m_vanGebruiker = false;
};
