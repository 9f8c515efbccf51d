#pragma once
// Family tree > Onderhoud: the text-maintenance window (window kind 5) opened on one of the
// 24 shared text lists of the tree, either the list that serves the field being edited
// ("Huidige veld...") or the list of a submenu item (whose Tag is its list number). The
// window itself is reached through ClsOnderhoudvenster; until a window is installed the
// items are disabled.
//
// Main thread only.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class ClsBestandbasis;
class ClsDatabase;
class QWidget;

// What the commands use of the maintenance window.
class ClsOnderhoudvenster {
public:
    virtual ~ClsOnderhoudvenster() = default;
    virtual bool isZichtbaar() const = 0;
    virtual void zetBijschrift(const QString& tekst) = 0;
    // The text table shown (null without a tree) and the item of cmbBestand.
    virtual void zetTabel(ClsBestandbasis* tabel, int32_t lijst) = 0;
    // The search box; its text moves the selection to the first matching text.
    virtual QString zoektekst() const = 0;
    virtual void zetZoektekst(const QString& tekst) = 0;
    virtual void laadLijst(bool opnieuw) = 0;
    virtual void toon() = 0;
};

class ClsTekstlijstOnderhoud {
public:
    struct Lijst {
        const char16_t* item;      // the item of cmbBestand; the menu caption adds "..."
        const char16_t* alias;     // the text table's alias
        const char16_t* bestand;   // its component file's suffix
    };
    static constexpr int32_t AantalLijsten = 24;
    static const std::array<Lijst, AantalLijsten>& Lijsten();
    // The list that serves a field control of the main window, by its exact name; nothing
    // for a control that serves no list.
    static std::optional<int32_t> LijstVanVeld(const QString& controlnaam);

    // The window, found or made: (window, newly made). Null when there is none.
    using Venstervinder = std::function<ClsOnderhoudvenster*(bool& nieuw)>;

    // The list number the window and these commands share; the window reads it from its
    // layout when shown and stores it when closed.
    static int32_t OnthoudenTag;

    ClsTekstlijstOnderhoud(std::function<ClsDatabase*()> database, Venstervinder vinder)
        : m_database(std::move(database)), m_vinder(std::move(vinder))
    {
    }

    bool isBeschikbaar() const { return bool(m_vinder); }
    // The maintenance window's unit installs how the window is found or made.
    void zetVenstervinder(Venstervinder vinder) { m_vinder = std::move(vinder); }

    // "Huidige veld...": veld is the focused control (may be null); afzenderTag the Tag of
    // the sender (the action's is 0), none when called without one.
    void HuidigeVeld(QWidget* veld, std::optional<int32_t> afzenderTag);
    // A list of the submenu; without a sender (reopening at an open) the remembered list.
    void Item(std::optional<int32_t> afzenderTag);

private:
    ClsOnderhoudvenster* openOfZoek(bool& zichtbaar, bool& herladen, std::optional<int32_t> afzenderTag);
    ClsBestandbasis* tabel(int32_t lijst) const;
    void toonLijst(ClsOnderhoudvenster& venster, int32_t lijst, bool zichtbaar, bool herladen);

    std::function<ClsDatabase*()> m_database;
    Venstervinder m_vinder;
};
