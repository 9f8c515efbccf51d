/*
 * Fills a read-only, fixed-width text box with the lines that NsKoppelingenDebug::Tekst gives for
 * the open database and the current person, and does so only while debug logging is on.
 */
#include "app/tabs/ClsTabKoppelingen.h"

#include "app/tabs/NsKoppelingenDebug.h"
#include "database/ClsDatabase.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

ClsTabKoppelingen::ClsTabKoppelingen(ClsHoofdvensterToegang& venster) : m_venster(venster)
{
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(u"DebugMemo"_s);
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

ClsTabKoppelingen::~ClsTabKoppelingen()
{
    // With a parent the memo is deleted by Qt along with that parent, so it is deleted here only
    // while it has none.
    if (m_memo->parent() == nullptr)
        delete m_memo;
}

QWidget* ClsTabKoppelingen::Widget()
{
    return m_memo;
}

bool ClsTabKoppelingen::Aan()
{
    return Nskestrum::DebugLogging;
}

void ClsTabKoppelingen::Opbouwen(bool)
{
    if (!Aan())
        return;
    ClsDatabase* db = Nskestrum::OpenDatabase;
    ClsPersoonHoofdvenster* v = m_venster.HuidigePersoon();
    if (db == nullptr || !db->isGeopend || v == nullptr) {
        Leegmaken();
        return;
    }
    m_memo->setUpdatesEnabled(false);
    m_memo->setPlainText(NsKoppelingenDebug::Tekst(*db, *v).join(u'\n'));
    // The cursor goes to the start so that the view opens at the first row.
    QTextCursor begin = m_memo->textCursor();
    begin.movePosition(QTextCursor::Start);
    m_memo->setTextCursor(begin);
    m_memo->setUpdatesEnabled(true);
}

void ClsTabKoppelingen::Leegmaken()
{
    m_memo->clear();
}
