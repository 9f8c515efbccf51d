/*
 * Passes edit commands to the text field that has the focus and flips four global switches.
 * zetActies stores the menu actions; koppel does the same and also connects them to the methods. A
 * switch logs its line from the old state, flips the global value, carries the change on to the
 * database or the windows and renews the captions through ZetBijschriften. The two privacy filters
 * are written to the preferences file at once; the other two switches are not saved here.
 */
#include "app/commands/ClsBewerkenExtraMenu.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/ClsInstellingenToepassen.h"
#include "app/commands/ClsStamboomvenster.h"
#include "database/ClsDatabase.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "store/ClsBestandbasis.h"
#include "ui/base/ClsVensterbasis.h"
#include "util/ClsLog.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <exception>

namespace {

void actie(const QString& regel)
{
    ClsLog::Instantie().Actie(regel);
}

// The three field classes share the names of these calls but no base class that declares them,
// hence a template. Only deleting differs between them.
template <class Veld>
void bewerk(Veld* veld, ClsBewerkenExtraMenu::Bewerking bewerking)
{
    using B = ClsBewerkenExtraMenu::Bewerking;
    switch (bewerking) {
    case B::OngedaanMaken: veld->undo(); break;
    case B::Knippen: veld->cut(); break;
    case B::Kopieren: veld->copy(); break;
    case B::Plakken: veld->paste(); break;
    case B::AllesSelecteren: veld->selectAll(); break;
    case B::Verwijderen:
        // Must be decided at compile time, as QLineEdit has no textCursor() and the text editors
        // have no del(). Without a selection del() removes the character after the cursor, while
        // removeSelectedText() does nothing. textCursor() returns a copy, but editing through it
        // changes the document itself.
        if constexpr (std::is_same_v<Veld, QLineEdit>)
            veld->del();
        else
            veld->textCursor().removeSelectedText();
        break;
    }
}

void bewaarVoorkeuren(const QString& pad)
{
    // The lambda holds pad by reference, so it may run only during this call.
    NsIniVelden::BewaarOfMeld(Vertaal(QStringLiteral("De voorkeuren konden niet worden bewaard")), pad,
                              [&pad] { Nsinstellingen::Save(pad); });
}

} // namespace

ClsBewerkenExtraMenu::ClsBewerkenExtraMenu(ClsStamboomvenster& venster)
    : voorkeurenPad(Nskestrumfolder::ProgramFolder() + Nsprogrammasettings::PreferencesFileName), m_venster(venster)
{
}

void ClsBewerkenExtraMenu::zetActies(const ClsBewerkenExtraActies& acties)
{
    m_acties = acties;
    // Qt ignores setChecked() on an action that is not checkable, so this has to come before
    // ZetBijschriften.
    if (acties.alleenLezen)
        acties.alleenLezen->setCheckable(true);
    ZetBijschriften();
}

void ClsBewerkenExtraMenu::koppel(const ClsBewerkenExtraActies& acties)
{
    zetActies(acties);
    // Null actions are skipped, so a menu may leave items out. Each call adds new connections:
    // running koppel twice on the same actions would run every command twice, and a switch would
    // flip straight back.
    const auto verbind = [](QAction* a, auto handler) {
        if (a)
            QObject::connect(a, &QAction::triggered, a, handler);
    };
    using B = Bewerking;
    verbind(acties.ongedaanMaken, [this] { Bewerk(B::OngedaanMaken); });
    verbind(acties.knippen, [this] { Bewerk(B::Knippen); });
    verbind(acties.kopieren, [this] { Bewerk(B::Kopieren); });
    verbind(acties.plakken, [this] { Bewerk(B::Plakken); });
    verbind(acties.verwijderen, [this] { Bewerk(B::Verwijderen); });
    verbind(acties.allesSelecteren, [this] { Bewerk(B::AllesSelecteren); });
    verbind(acties.privacyfilter, [this] { PrivacyfilterAanUit(); });
    verbind(acties.onlinePrivacyfilter, [this] { OnlinePrivacyfilterAanUit(); });
    verbind(acties.automatischAanvullen, [this] { AutomatischAanvullenAanUit(); });
    verbind(acties.alleenLezen, [this] { AlleenLezenAanUit(); });
}

void ClsBewerkenExtraMenu::Bewerk(Bewerking bewerking)
{
    QMainWindow* venster = m_venster.Hoofdvenster().Venster();
    QWidget* focus = QApplication::focusWidget();
    // The command needs an active main window and a focused widget inside it; otherwise a shortcut
    // pressed in a dialog would change text there.
    if (!venster || QApplication::activeWindow() != venster || !focus || !venster->isAncestorOf(focus))
        return;
    static const char* const regels[] = {"Bewerken -> Ongedaan maken", "Bewerken -> Knippen",  "Bewerken -> Kopiëren",
                                         "Bewerken -> Plakken",        "Bewerken -> Verwijderen", "Bewerken -> Alles selecteren"};
    // The table follows the order of the enum: Verwijderen is 4 and picks the fifth text. A change
    // to one needs the same change to the other. fromUtf8 is needed for the ë in Kopiëren.
    actie(QString::fromUtf8(regels[static_cast<int>(bewerking)]));
    // QTextEdit and QPlainTextEdit are unrelated classes, so each needs its own cast. With the
    // focus on another kind of widget no command runs, but the log line and naBewerking still do.
    if (auto* regel = qobject_cast<QLineEdit*>(focus))
        bewerk(regel, bewerking);
    else if (auto* tekst = qobject_cast<QPlainTextEdit*>(focus))
        bewerk(tekst, bewerking);
    else if (auto* opgemaakt = qobject_cast<QTextEdit*>(focus))
        bewerk(opgemaakt, bewerking);
    // Also after copy and select-all, which change no text.
    if (naBewerking)
        naBewerking();
}

void ClsBewerkenExtraMenu::PrivacyfilterAanUit()
{
    bool& aan = Nsinstellingen::PreferencesPrivacy.Active;
    // Read before the flip: a filter that is on logs "uitzetten" and is off from the next line on.
    actie(aan ? QStringLiteral("Extra -> Privacyfilter uitzetten") : QStringLiteral("Extra -> Privacyfilter aanzetten"));
    aan = !aan;
    bewaarVoorkeuren(voorkeurenPad);
    // The group flags are renewed before the window is refreshed below, so that the refresh meets
    // the new ones. With no tree open the switch is still flipped and saved.
    if (ClsDatabase* database = m_venster.Database())
        database->werkGroepVlaggenBij();
    ZetBijschriften();
    m_venster.Hoofdvenster().VensterVerversen(false, 1, true);
}

void ClsBewerkenExtraMenu::OnlinePrivacyfilterAanUit()
{
    bool& aan = Nsinstellingen::Voorkeuren.PreferencesOnlineServices.PrivacyFilter;
    actie(aan ? QStringLiteral("Extra -> Privacyfilter MyHeritage uitzetten") : QStringLiteral("Extra -> Privacyfilter MyHeritage aanzetten"));
    aan = !aan;
    bewaarVoorkeuren(voorkeurenPad);
    ZetBijschriften();
    m_venster.Hoofdvenster().VensterVerversen(false, 1, true);
}

void ClsBewerkenExtraMenu::AutomatischAanvullenAanUit()
{
    // The setting is stored the other way round: true means no completion. With completion on, uit
    // is false; the log says "uitzetten", uit becomes true and the database is given false.
    bool& uit = Nsprogrammasettings::Main.NotAutoComplete;
    // The line is written as the log has always had it, with two blanks.
    actie(!uit ? QStringLiteral("Extra -> Automatisch  aanvullen uitzetten") : QStringLiteral("Extra -> Automatisch aanvullen aanzetten"));
    uit = !uit;
    ZetBijschriften();
    if (ClsDatabase* database = m_venster.Database())
        database->zetAutomatischAanvullen(!uit);
}

void ClsBewerkenExtraMenu::AlleenLezenAanUit()
{
    actie(AlleenLezenModus ? QStringLiteral("Extra -> Alleen lezen uitzetten") : QStringLiteral("Extra -> Alleen lezen aanzetten"));
    AlleenLezenModus = !AlleenLezenModus;
    // Follows the mode both ways, so the two flags are equal after each switch.
    TabellenBeperkt = AlleenLezenModus;
    if (stijlToepassen)
        stijlToepassen();
    // Goes through every top-level window of the program, not just the main one; those that are
    // not a ClsVensterbasis are passed over.
    for (QWidget* venster : QApplication::topLevelWidgets())
        if (auto* basis = dynamic_cast<ClsVensterbasis*>(venster))
            basis->AlleenLezenToepassen(venster);
    ZetBijschriften();
    m_venster.Hoofdvenster().BijwerkenMenusEnKnoppen();
}

void ClsBewerkenExtraMenu::ZetBijschriften()
{
    ClsInstellingenToepassen::PrivacyMenuTeksten(m_acties.privacyfilter, m_acties.onlinePrivacyfilter);
    ClsInstellingenToepassen::AanvullenMenuTekst(m_acties.automatischAanvullen);
    // A click has already flipped the check mark of a checkable action; this sets it to the real
    // mode. setChecked() does not emit triggered, so the command does not run again.
    if (m_acties.alleenLezen)
        m_acties.alleenLezen->setChecked(AlleenLezenModus);
}
