#pragma once
// The main window tests start the program as main() does, through ClsProgrammastart, in the
// folder of the test program, which every start finds without layout or preferences files.
// A tree for them is imported from a test-data GEDCOM file into a folder whose name holds a
// blank, which an argument keeps as the shell gives it.

#include "app/ClsProgrammastart.h"
#include "Programmamapslot.h"
#include "app/TFrmPersoon.h"
#include "ui/base/DialoogTesthulp.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "ui/settings/TDlgPrivacyFilter.h"
#include "settings/Nsprogrammasettings.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>


namespace Hoofdvenstertest {

using namespace Qt::StringLiterals;

// Works the next modal window of the type once it shows.
template <typename Venster>
void bedienVolgende(std::function<void(Venster&)> actie)
{
    QTimer::singleShot(0, [actie] {
        Dialoogtest::wachtTot([] { return qobject_cast<Venster*>(QApplication::activeModalWidget()) != nullptr; });
        if (auto* venster = qobject_cast<Venster*>(QApplication::activeModalWidget()))
            actie(*venster);
    });
}

// Runs an enabled action of the main window and the events it posts.
inline void voerUit(TFrmPersoon& venster, ActieId actie)
{
    QAction* a = venster.Actie(actie);
    ASSERT_NE(a, nullptr) << Actienaam(actie).toStdString();
    ASSERT_TRUE(a->isEnabled()) << Actienaam(actie).toStdString();
    a->trigger();
    QApplication::processEvents();
}

// Runs meting at the start of the save command, before any event of the save itself (its
// progress window takes the focus and the activation, which takes a field in as leaving it
// would): what the tree holds then was taken in by the step every command passes first.
class Opslagbegin {
public:
    Opslagbegin(TFrmPersoon& venster, std::function<void()> meting)
        : m_venster(venster), m_opslaan(venster.Opdracht(ActieId::ActBestandOpslaan))
    {
        venster.ZetOpdracht(ActieId::ActBestandOpslaan, [this, meting = std::move(meting)] {
            ++aantal;
            meting();
            m_opslaan();
        });
    }
    ~Opslagbegin() { m_venster.ZetOpdracht(ActieId::ActBestandOpslaan, m_opslaan); }
    Opslagbegin(const Opslagbegin&) = delete;
    Opslagbegin& operator=(const Opslagbegin&) = delete;

    int aantal = 0;

private:
    TFrmPersoon& m_venster;
    std::function<void()> m_opslaan;
};

// The save key pressed in the widget and let go, as the user lets it go: a start sees a
// held Ctrl as "no tree". An editor the save closed is gone by then: Ctrl is let go in its
// window.
inline void DrukOpslaantoets(QWidget* widget)
{
    const QPointer<QWidget> bewaakt(widget);
    const QPointer<QWidget> venster(widget->window());
    QTest::keyPress(widget, Qt::Key_S, Qt::ControlModifier);
    if (QWidget* loslaten = bewaakt ? bewaakt.data() : venster.data()) {
        QTest::keyRelease(loslaten, Qt::Key_S, Qt::ControlModifier);
        QTest::keyRelease(loslaten, Qt::Key_Control);
    }
    QApplication::processEvents();
}

inline void SchoonProgrammamap()
{
    NeemProgrammamap();
    QFile::remove(Nskestrum::LayoutIniPath());
    QFile::remove(Nskestrumfolder::ProgramFolder() + u"Kestrum.ini"_s);
    Nsprogrammasettings::Layout = {};
}

// A folder with a copy of 555SAMPLE.GED (Robert Eugene Williams 1, his wife Mary Ann Wilson 2,
// their son Joe 3) as "familie.ged".
class Boommap {
public:
    Boommap() : m_map(QDir::tempPath() + u"/kestrum boom XXXXXX"_s)
    {
        QFile::copy(qEnvironmentVariable("KESTRUM_TESTDATA") + u"/gedcom/555SAMPLE.GED"_s, Ged());
        QFile(Ged()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    QString Map() const { return m_map.path(); }
    QString Ged() const { return m_map.filePath(u"familie.ged"_s); }
    QString Kstf() const { return m_map.filePath(u"familie.kstf"_s); }
    // Puts a GEDCOM text of the test's own in place of the sample file.
    bool SchrijfGed(const QByteArray& tekst) const
    {
        QFile ged(Ged());
        return ged.open(QIODevice::WriteOnly | QIODevice::Truncate) && ged.write(tekst) == tekst.size();
    }

private:
    QTemporaryDir m_map;
};

// The words of the arguments, as main() reads them from their bytes.
inline QList<Opdrachtregelwoord> Woorden(const QStringList& argumenten)
{
    QList<QByteArray> bytes;
    for (const QString& argument : argumenten)
        bytes.append(QFile::encodeName(argument));
    return OpdrachtregelWoorden(bytes);
}

// One run of the program with the arguments given: started at construction, ended (the
// window gone, the services back) at destruction. A font size above 0 is written into the
// preferences file first, and a layout text into the layout file, as a last run left them.
class Programma {
public:
    explicit Programma(const QStringList& argumenten, int lettergrootte = 0, const QByteArray& indeling = {})
    {
        SchoonProgrammamap();
        if (lettergrootte > 0) {
            QFile voorkeuren(Nskestrumfolder::ProgramFolder() + u"Kestrum.ini"_s);
            if (voorkeuren.open(QIODevice::WriteOnly))
                voorkeuren.write("[PreferencesMain]\nFontSize=" + QByteArray::number(lettergrootte) + "\n");
        }
        if (!indeling.isEmpty()) {
            QFile layout(Nskestrum::LayoutIniPath());
            if (layout.open(QIODevice::WriteOnly))
                layout.write(indeling);
        }
        m_start = std::make_unique<ClsProgrammastart>(Woorden(argumenten));
        gestart = m_start->Starten();
        // The privacy question before a report, list or export is answered with its default
        // button, Ja, unless a test answers it itself (privacyBeantwoorden false).
        m_privacyklok.setInterval(5);
        QObject::connect(&m_privacyklok, &QTimer::timeout, [this] {
            if (auto* vraag = qobject_cast<TDlgPrivacyFilter*>(QApplication::activeModalWidget());
                vraag && privacyBeantwoorden)
                vraag->BtnJa->click();
        });
        m_privacyklok.start();
    }
    ~Programma()
    {
        m_start.reset();
        Nskestrum::Silent = false;
    }
    Programma(const Programma&) = delete;
    Programma& operator=(const Programma&) = delete;

    TFrmPersoon& venster() { return m_start->Hoofdvenster(); }
    ClsProgrammastart& start() { return *m_start; }
    bool toon()
    {
        venster().show();
        venster().activateWindow();
        return QTest::qWaitForWindowActive(&venster());
    }
    int32_t persoon() { return venster().HuidigePersoon() ? venster().HuidigePersoon()->persoonId : 0; }

    bool gestart = false;
    bool privacyBeantwoorden = true;

private:
    std::unique_ptr<ClsProgrammastart> m_start;
    QTimer m_privacyklok;
};

// The tree file made from the test data, once per test.
inline bool MaakStamboom(const Boommap& map)
{
    const Programma import({u"stamboom="_s + map.Ged()});
    return QFile::exists(map.Kstf()) && Nskestrum::OpenDatabase != nullptr;
}

} // namespace Hoofdvenstertest
