/*
 * Reads a link's text as a person number and, while a database is open, opens that person's match
 * on a click or shows the stored results in a single reused hint.
 */
#include "ui/lists/ClsOnlineMatchbox.h"

#include "database/ClsDatabase.h"
#include "ui/base/TFrmHint.h"
#include "util/Nskestrum.h"

#include <QPoint>
#include <QWidget>

namespace {

ClsDatabase* open()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db : nullptr;
}

} // namespace

void ClsOnlineMatchbox::Klik(const QString& anker) const
{
    ClsDatabase* db = open();
    // toUInt gives 0 for text that is no number, so such a link does nothing.
    const uint32_t id = anker.toUInt();
    if (db != nullptr && id != 0)
        db->onlineZoekUrl(db->leesOnlineMatch(id, 1));
}

void ClsOnlineMatchbox::Binnen(const QString& anker, const QPoint& schermpunt)
{
    ClsDatabase* db = open();
    const uint32_t id = anker.toUInt();
    if (db == nullptr || id == 0 || !m_lijst.window()->isActiveWindow())
        return;
    if (db->leesPersoon(id).MyHeritageMatches == 0)
        return;
    // The pointer is null again once the window has deleted its child; a new hint is then made.
    if (m_hint.isNull())
        m_hint = new TFrmHint(m_lijst.window());
    m_hint->Toon(schermpunt.x() + 15, schermpunt.y() + 15, {}, db->onlineZoekresultaatTekst(id, false));
}

TFrmHint* ClsOnlineMatchbox::Hint() const
{
    return m_hint;
}

void ClsOnlineMatchbox::Buiten()
{
    if (!m_hint.isNull())
        m_hint->hide();
}
