#pragma once
// The language submenu of the Extra menu: one item per program translation file (".ktr")
// of the language folder, sorted without regard to case, the active language checked.
// Choosing one loads its two files (the program's and the user's ".utr") into the
// translation table and translates every open window anew; when that fails the previous
// language is loaded again.

#include <QObject>
#include <QString>
#include <functional>

class ClsHoofdvensterToegang;
class QMenu;

class ClsProgrammataal : public QObject {
    Q_OBJECT
public:
    // Loads the two files and translates every registered window (TFrmVensters::
    // VertaalVensters); false when the table could not be loaded (the loader told the user).
    using Vertaler = std::function<bool(const QString& programmabestand, const QString& gebruikersbestand)>;

    // The menu is not owned. The kinship window is laid out again after a switch when
    // verwantschapVernieuwen is set and that window is open.
    ClsProgrammataal(ClsHoofdvensterToegang& venster, QMenu& menuExtraTaal, Vertaler vertaler,
                     QObject* eigenaar = nullptr);

    std::function<void()> verwantschapVernieuwen;
    // The folder of the ".ktr" files; empty: Nskestrumfolder::LanguageFolder().
    QString taalmap;

    void MenuTaalClick();
    // Switches to the language of that caption; true when it was loaded.
    bool MenuTaalNederlandsClick(const QString& taal);

private:
    QString programmabestand(const QString& taal) const;

    ClsHoofdvensterToegang& m_venster;
    QMenu& m_menu;
    Vertaler m_vertaler;
};
