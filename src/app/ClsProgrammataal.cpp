/*
 * Fills the language menu from the .ktr files in the language folder and switches the program to
 * the language chosen there. Each menu item passes its file's base name to
 * MenuTaalNederlandsClick, which turns it back into a path through programmabestand and loads it
 * with the translator it was given. Main.Language ties the two together: it decides which item is
 * ticked and is the language to fall back on when loading fails.
 */
#include "app/ClsProgrammataal.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/GetoondePersoon.h"
#include "database/ClsDatabase.h"
#include "platform/ClsBestandsdiensten.h"
#include "settings/Nsprogrammasettings.h"
#include "store/ClsFeitVergelijkRecord.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

using namespace Qt::StringLiterals;

constexpr VensterSoort VensterVerwantschap = 13;

// The window and the menu are held by reference and must outlive this object.
ClsProgrammataal::ClsProgrammataal(ClsHoofdvensterToegang& venster, QMenu& menuExtraTaal, Vertaler vertaler,
                                   QObject* eigenaar)
    : QObject(eigenaar), m_venster(venster), m_menu(menuExtraTaal), m_vertaler(std::move(vertaler))
{
}

QString ClsProgrammataal::programmabestand(const QString& taal) const
{
    // The extension may be written in any case; the file found is the one loaded.
    const QString map = taalmap.isEmpty() ? Nskestrumfolder::LanguageFolder() : taalmap;
    // The 4 is the length of ".ktr". For "Engels" only a name of 10 characters fits, so
    // "Engels.KTR" is found and "Engels oud.ktr" is not.
    for (const ClsMapItem& bestand : Bestandsdiensten().zoekInMap(map, u"*"_s))
        if (!bestand.isMap && bestand.naam.size() == taal.size() + 4 && bestand.naam.startsWith(taal)
            && bestand.naam.endsWith(u".ktr"_s, Qt::CaseInsensitive))
            return map + bestand.naam;
    // Reached when the listing has no match; the path returned need not exist.
    return taalmap.isEmpty() ? Programmavertaalbestand(taal) : map + taal + u".ktr"_s;
}

void ClsProgrammataal::MenuTaalClick()
{
    // The items have the menu as parent, so clear() deletes those of the previous opening.
    m_menu.clear();
    const QString map = taalmap.isEmpty() ? Nskestrumfolder::LanguageFolder() : taalmap;
    QList<QAction*> items;
    for (const ClsMapItem& bestand : Bestandsdiensten().zoekInMap(map, u"*"_s)) {
        if (bestand.isMap || !bestand.naam.toLower().endsWith(u".ktr"_s))
            continue;
        // Only the last extension is cut off: "Frans.v2.ktr" gives "Frans.v2", from which
        // programmabestand finds the same file again.
        const QString taal = QFileInfo(bestand.naam).completeBaseName();
        auto* item = new QAction(taal, &m_menu);
        item->setCheckable(true);
        item->setChecked(taal == Nsprogrammasettings::Main.Language);
        connect(item, &QAction::triggered, this, [this, taal] { MenuTaalNederlandsClick(taal); });
        // Before the first item that sorts after it, case ignored; equal ones keep their order.
        const QString sleutel = taal.toLower();
        // Starts at the end, for a name that sorts after all others. With Duits and Frans in the
        // list, "engels" stops at Frans and gets place 1.
        qsizetype plek = items.size();
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items[i]->text().toLower() > sleutel) {
                plek = i;
                break;
            }
        items.insert(plek, item);
    }
    m_menu.addActions(items);
}

bool ClsProgrammataal::MenuTaalNederlandsClick(const QString& taal)
{
    if (!m_vertaler)
        return false;
    if (!m_vertaler(programmabestand(taal), Gebruikersvertaalbestand(taal))) {
        // Main.Language is changed only near the end of this method, so here it still names the
        // language to load back.
        const QString vorige = Nsprogrammasettings::Main.Language;
        m_vertaler(programmabestand(vorige), Gebruikersvertaalbestand(vorige));
        return false;
    }
    // Qt has already toggled the clicked item, so choosing the current language would lose its
    // tick without this loop.
    for (QAction* item : m_menu.actions())
        item->setChecked(item->text() == taal);
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db != nullptr) {
        // The facts hold translated words; they are read again in the new language.
        db->feiten.wisRecords();
        db->feiten.leesBestand(ClsFeitVergelijkRecord(db));
        // The person is shown again only after the facts are reread, so that the window gets the
        // new words.
        if (db->isGeopend && GetoondePersoon(m_venster) != 0)
            m_venster.GaNaarPersoon(GetoondePersoon(m_venster), true, false);
    }
    // Set before the refresh below, which can then already read the new language.
    Nsprogrammasettings::Main.Language = taal;
    if (verwantschapVernieuwen && VensterRegister.zoekRecord(VensterVerwantschap))
        verwantschapVernieuwen();
    return true;
}
