/*
 * Finds an HTML page in the help folder and shows it in one reusable text browser window.
 * ZoekHelpContext turns a control into a number, and ToonHelp gets the page for it from paginaVan
 * and fills the window. The window's geometry passes through Nsprogrammasettings::Help: ToonHelp
 * applies it, NeemPlaatsOver copies it back, and HelpVensterPositie also writes it when the window
 * closes.
 */
#include "ui/base/ClsKestrumHelp.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsIniBestand.h"
#include "platform/ClsThreadBasis.h"
#include "settings/Nsprogrammasettings.h"
#include "util/BestandenOpenen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Bestandsnamen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/NsStandaardpakketten.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Null before the first Instance and after Beeindig; returned by reference so that both can change
// the pointer itself.
std::unique_ptr<ClsKestrumHelp>& instantie()
{
    static std::unique_ptr<ClsKestrumHelp> object;
    return object;
}

QString programmanaam()
{
    return QFileInfo(Nskestrumfolder::ExecutablePath()).fileName();
}

} // namespace

ClsKestrumHelp& ClsKestrumHelp::Instance()
{
    auto& object = instantie();
    if (!object) {
        object.reset(new ClsKestrumHelp);
        // The help window must go before the application object does.
        static const bool aangemeld = [] {
            // The static's initialiser runs once per process, so an object made again after
            // Beeindig does not register the routine twice.
            qAddPostRoutine(&ClsKestrumHelp::Beeindig);
            return true;
        }();
        Q_UNUSED(aangemeld);
    }
    return *object;
}

bool ClsKestrumHelp::Bestaat() { return instantie() != nullptr; }

// A reference taken from Instance dangles after this. Ending twice does nothing more, as the
// pointer is then already null.
void ClsKestrumHelp::Beeindig()
{
    // The plug-in installer ends the help from its worker thread; the window is the main
    // thread's.
    ClsThreadBasis::synchroniseer([] { instantie().reset(); });
}

ClsKestrumHelp::~ClsKestrumHelp()
{
    // Runs in the destructor's body, while m_venster and m_layoutpad still exist.
    SluitHelpvenster();
}

void ClsKestrumHelp::ZoekHelpContext(QWidget* control)
{
    // An unset property reads as 0, so the search goes on to the parent: a field without a number
    // in a group box with 120 opens 120.
    for (QWidget* w = control; w; w = w->parentWidget()) {
        const int32_t context = w->property(HelpContextEigenschap).toInt();
        if (context != 0) {
            ToonHelp(context);
            return;
        }
    }
    ToonHelp(0);
}

QString ClsKestrumHelp::Helpmap() const
{
    if (!m_helpmap.isEmpty())
        return m_helpmap;
    // The newer of the installation's help and the user's copy.
    using namespace NsStandaardpakketten;
    return Gekozen(Pakket::Help) + Inhoudsmap(Pakket::Help);
}

void ClsKestrumHelp::ZetHelpmap(const QString& map)
{
    // The other methods append file names directly, so a set folder must end in a slash: "hulp"
    // becomes "hulp/". Empty stays empty and brings back the default choice in Helpmap.
    m_helpmap = map.isEmpty() || map.endsWith(u'/') ? map : map + u'/';
}

void ClsKestrumHelp::ZetLayoutpad(const QString& pad) { m_layoutpad = pad; }

QString ClsKestrumHelp::paginaVan(int32_t context) const
{
    const QString map = Helpmap();
    if (context != 0) {
        const ClsIniBestand contexten(map + QString::fromUtf16(Contextbestand));
        const QString pagina = contexten.leesTekst(Contextsectie, QString::number(context)).trimmed();
        // A page that is refused or does not exist falls through to the start page; an empty
        // result means that one is missing too.
        if (!pagina.isEmpty()) {
            // The map is a file like any other: it does not lead out of the help folder.
            if (!IsVeiligRelatiefPad(pagina))
                ClsLog::Instantie().Waarschuwing(u"Helppagina buiten de helpmap geweigerd: "_s + pagina);
            else if (IsBestand(map + QString(pagina).replace(u'\\', u'/')))
                return map + QString(pagina).replace(u'\\', u'/');
        }
    }
    const QString start = map + QString::fromUtf16(Standaardpagina);
    return IsBestand(start) ? start : QString();
}

void ClsKestrumHelp::ToonHelp(int32_t context)
{
    const QString map = Helpmap();
    if (!Bestandsdiensten().isMap(map)) {
        const QString naam = QDir(map).dirName();
        ShowError(Vertaal(u"Het bestand "_s + naam + u" is niet gevonden."_s) + u"\r\n"_s
                  + Vertaal(u"Dit bestand moet in dezelfde map staan als "_s + programmanaam() + u'.'));
        return;
    }
    const QString pagina = paginaVan(context);
    if (pagina.isEmpty()) {
        // A help folder without a start page: let the desktop show what it holds.
        RunProgram(map);
        return;
    }
    if (!m_venster) {
        m_venster = std::make_unique<QTextBrowser>();
        m_venster->setWindowTitle(Vertaal(u"Kestrum Help"_s));
        m_venster->setOpenExternalLinks(true);
    }
    m_venster->setSearchPaths({map});
    m_venster->setSource(QUrl::fromLocalFile(pagina));
    Nsprogrammasettings::ReadHelp(m_layoutpad);
    const ClsVensterplaats& plaats = Nsprogrammasettings::Help;
    // Restored first, so that the geometry applies to a normal window and not to a minimised or
    // maximised one.
    m_venster->showNormal();
    m_venster->setGeometry(plaats.ScreenLeft, plaats.ScreenTop, plaats.ScreenWidth, plaats.ScreenHeight);
    m_venster->raise();
    m_venster->activateWindow();
}

void ClsKestrumHelp::NeemPlaatsOver()
{
    if (!m_venster || !m_venster->isVisible() || m_venster->isMinimized())
        return;
    const QRect r = m_venster->geometry();
    if (r.top() < 0)
        return;
    ClsVensterplaats& plaats = Nsprogrammasettings::Help;
    plaats.ScreenTop = r.top();
    plaats.ScreenLeft = r.left();
    plaats.ScreenWidth = r.width();
    plaats.ScreenHeight = r.height();
}

void ClsKestrumHelp::HelpVensterPositie()
{
    // The same conditions as in NeemPlaatsOver, so the file is written only after a fresh copy.
    if (m_venster && m_venster->isVisible() && !m_venster->isMinimized() && m_venster->geometry().top() >= 0) {
        NeemPlaatsOver();
        try {
            Nsprogrammasettings::WriteHelp(m_layoutpad);
        } catch (const std::runtime_error& fout) {
            // Logged and not passed on: this also runs from the destructor, where an escaping
            // exception would end the program.
            ClsLog::Instantie().Fout(QString::fromUtf8(fout.what()));
        }
    }
    m_venster.reset();
}

void ClsKestrumHelp::SluitHelpvenster()
{
    HelpVensterPositie();
}
