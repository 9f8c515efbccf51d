#pragma once
// The list of the program's open main and tool windows, each with its kind, shown in the
// small tool window "Vensters" and in the main window's menu "Venster". The main window
// enters first (kind 1) and never leaves; every tool window enters when it is shown and
// leaves when it is hidden or closed. Over the list run the bulk operations: switching the
// language, repainting, closing the tool windows, captions, style and read-only mode.
//
// The single-instance windows are found through VensterRegister (util/Nskestrum.h), not
// here; both use the same kind numbers.
//
// A window whose caption is its own title text (kinds 5 and 16) keeps that untranslated
// text in its property "titel".

#include "ui/base/ClsVensterbasis.h"
#include "util/Nskestrum.h"

class ClsKolompassing;

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <functional>

class ClsHtmlGrid;
class QAction;
class QMenu;
class QToolButton;

// While set, the list window comes up whenever a window enters the list ("Screens"
// "Visible", saved by the settings).
extern bool VensterlijstTonen;
// The pin state of the list window: stays on top while pinned ("Screens" "Pin").
extern bool VensterlijstVastgepind;

// Calls the window up: restored when minimised, shown, brought to the front and
// activated; sets VensterlijstTonen. False for no window.
bool VensterNaarVoren(QWidget* venster);

struct VensterLijstItem {
    QPointer<QWidget> form;   // not owned; gone when the window was destroyed
    VensterSoort soort = 0;
};

class TFrmVensters : public ClsVensterFrame {
    Q_OBJECT
public:
    explicit TFrmVensters(QObject* eigenaar = nullptr);
    ~TFrmVensters() override;

    QWidget* Panel1;
    QToolButton* ButPuspin;
    ClsHtmlGrid* GrdVenster;
    QMenu* PopupMenu1;
    QAction* Vensteropvoorgrond1;
    QAction* Venstermaximaliseren1;
    QAction* Vensterminimaliseren1;
    QAction* Venstersluiten1;

    void voegVensterToe(QWidget* venster, VensterSoort soort);
    void verwijderVenster(QWidget* venster);
    void selecteerVenster(QWidget* venster);
    // Rebuilds the main window's "Venster" menu from the list.
    void vulVenstermenu();

    // Translates every listed window back, loads the two files into the program's
    // translation table and translates every window forward; the loader's answer.
    bool VertaalVensters(const QString& programmabestand, const QString& gebruikersbestand);
    void TerugvertaalVensters();
    void HertekenVensters();
    // Closes every listed window but the main window and the tree searcher (kind 12).
    void SluitVensters();
    // Kind 5 (text maintenance) reloads its list through its invokable LaadLijst(int) with
    // 0; nothing for other kinds.
    void VerversOnderhoud(VensterSoort soort);
    void VerversLijsten();
    void ZetTitels();
    void StijlToepassen();

    // The menu items' work, also for tests.
    void SluitAlleVenstersClick();
    void VenstermenuItemClick(int index);
    void GrdVensterDblClick();
    void Venstermaximaliseren1Click();
    void Vensterminimaliseren1Click();
    void Venstersluiten1Click();
    void ButPuspinClick();
    void FormDeactivate();

    // The listed windows, in order (entries of destroyed windows dropped).
    QList<VensterLijstItem> lijst() const;
    int aantal() const;
    int huidigeRij() const;

    // The main window's "Venster" menu, which the list fills; not owned.
    void zetVenstermenu(QMenu* menu);
    QMenu* venstermenu() const;
    // The layout file of "Screens"; empty: the program's layout file.
    void zetLayoutpad(const QString& pad);
    QString layoutpad() const;

    // The aliases of the open tree's tables follow a new language through the registry's
    // aliasvertaling (platform/ClsDiensten.h); without one nothing happens.

    // The caption word of a kind for ZetTitels; empty when the window keeps its caption.
    static QString Titelwoord(VensterSoort soort);
    // Kinds that "Venster sluiten" and "Sluit alle vensters" hide rather than close.
    static bool WordtVerborgen(VensterSoort soort);
    // One 16 × 16 picture per kind, index kind - 1.
    static QList<QPixmap> Pictogrammen();

    static constexpr int MaxTitellengte = 254;
    static constexpr char16_t Sectie[] = u"Screens";

    void setVisible(bool zichtbaar) override;

protected:
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    void FormShow();
    void opruimen();
    int indexVan(const QWidget* venster) const;
    void werkGridBij();
    void naarVoren(int index);
    void sluitOfVerberg(const VensterLijstItem& item);
    void zetOpVoorgrond(bool vast);
    QString rijtekst(int rij) const;
    static QString titel(const QWidget* venster);
    static void vertaalAliassen(const std::function<QString(const QString&)>& vertaal);

    QList<VensterLijstItem> m_lijst;
    QPointer<QMenu> m_venstermenu;
    QString m_layoutpad;
    int32_t m_boven = 30;
    int32_t m_links = 30;
    int32_t m_hoogte = 150;
    int32_t m_breedte = 150;
    bool m_opnieuwTonen = false;   // shown again after a change of the pin, not a new showing
    // While it has its default width the window is as wide as its longest title.
    ClsKolompassing* m_breedtepassing = nullptr;
    void pasBreedteAan();
};
