#pragma once
// The menu of the main window's status bar: the reference person of the open tree
// (Nseigenschappen::ReferencePerson), then the persons recently shown, each a click away.
// The visit history belongs to the window, which hands its two stacks in.

#include <QList>
#include <QObject>
#include <cstdint>
#include <functional>

class ClsHoofdvensterToegang;
class QMenu;

class ClsReferentiepersoon : public QObject {
    Q_OBJECT
public:
    // The window's visit stacks, each from its bottom to its top (the top last).
    struct Bezoekstapels {
        QList<uint32_t> terug;
        QList<uint32_t> vooruit;
    };
    using Stapelbron = std::function<Bezoekstapels()>;

    static constexpr int MaximumKandidaten = 25;

    // The menu is not owned; it is filled each time it opens, from the stacks that the
    // source gives at that moment.
    ClsReferentiepersoon(ClsHoofdvensterToegang& venster, QMenu& pupReferentie, Stapelbron stapels,
                         QObject* eigenaar = nullptr);

    void MenuVullen();
    void MenuVullen(const Bezoekstapels& stapels);
    // The tree was closed.
    void Leegmaken();

private:
    ClsHoofdvensterToegang& m_venster;
    QMenu& m_menu;
    Stapelbron m_stapels;
};
