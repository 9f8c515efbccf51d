// The program as it is built, run whole (KestrumMain) with a user that works it from inside
// the process, for the process tests: every message and question window that shows is
// written to standard output ("MELDING <kind>: <text>") and answered (questions with Ja,
// messages with OK, until the program waits for a signal); once the main window shows, the open tree is written ("BOOM: <path>"
// or "BOOM: -") with the person shown ("PERSOON: <id> <nickname>"), the actions named by
// KESTRUM_BEDIENING_ACTIES (comma-separated action names, "Samenvattingsvenster" for a
// summary window of the shown person, "Persoon=<id>" to go to a person, "Roepnaam=<text>"
// to type a nickname for the person shown) are run, the widths of the summary column and
// its birth place field are written ("KOLOM: <w> <w>"), and the program is closed through
// Bestand > Afsluiten ("AFSLUITEN"), or with KESTRUM_BEDIENING_EINDE=signaal left running
// for the test to send it a signal ("WACHT OP SIGNAAL"). The check wizard, when it shows, is
// taken to its run with the duplicate search on; with the signal ending, the program waits
// for the signal while that run goes on ("CONTROLE BEZIG"). The GEDCOM import dialog, when
// it shows, imports the file KESTRUM_BEDIENING_IMPORT into the open tree (or into the new
// tree KESTRUM_BEDIENING_IMPORT_DOEL); with the signal
// ending, the program waits for the signal while that import runs ("IMPORT BEZIG"), or, with
// KESTRUM_BEDIENING_IMPORT_VRAAG set too, presses the import's Annuleer and waits for the
// signal while its question "GEDCOM-import afbreken?" waits unanswered ("IMPORT VRAAG").
// The steps of the program's end are counted: each removal or rename of a file or folder and
// each lock let go (ontgrendel) once its end began (Nskestrum::Closing), from 1. With
// KESTRUM_BEDIENING_SIGNAAL_BIJ_SLUITEN=<number>[:<step>] the program sends itself that signal
// once, at that step (the first when none is given), before it is done ("SIGNAAL BIJ SLUITEN").
// With KESTRUM_BEDIENING_PAUZE_BIJ_SLUITEN=<step>:<file> it stops before that step
// ("PAUZE BIJ SLUITEN") until the file exists (a minute at most). With
// KESTRUM_BEDIENING_TEL_SLUITSTAPPEN set it says at its very end how many steps its end had
// ("SLUITSTAPPEN <n>").

#include "app/ClsIdleOpbouwen.h"
#include "app/ClsProgrammastart.h"
#include "app/TFrmPersoon.h"
#include "database/ClsDatabase.h"
#include "ui/base/TDlgVraag.h"
#include "ui/checks/TDlgWizardControle.h"
#include "gedcom/ClsGedcom.h"
#include "platform/ClsDiensten.h"
#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "ui/gedcom/TDlgGedcomImport.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "ui/person/TFrmSamenvatting.h"
#include "util/Nskestrum.h"

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QPointer>
#include <QLabel>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

void schrijf(const QString& regel)
{
    std::fputs((regel + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class Bediening final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* object, QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() == QEvent::Show) {
            if (auto* vraag = qobject_cast<TDlgVraag*>(object)) {
                const bool isVraag = vraag->kind == Meldingsoort::Vraag;
                const QString soort = isVraag ? u"vraag"_s : vraag->kind == Meldingsoort::Fout ? u"fout"_s : u"informatie"_s;
                schrijf(u"MELDING "_s + soort + u": "_s + vraag->tekst().simplified());
                if (m_importVraagOpen && vraag->tekst().contains(u"GEDCOM-import afbreken?"_s)) {
                    m_importVraagOpen = false;
                    schrijf(u"IMPORT VRAAG"_s);
                    wachtOpSignaal();
                    return QObject::eventFilter(object, gebeurtenis);
                }
                const QPointer<TDlgVraag> venster = vraag;
                // Once the signal is asked for, no one answers: the user is gone.
                if (m_wachtOpSignaal)
                    return QObject::eventFilter(object, gebeurtenis);
                QTimer::singleShot(0, venster, [venster, isVraag] {
                    if (venster && venster->isVisible())
                        venster->done(isVraag ? Antwoord::Ja : Antwoord::Nee);
                });
            }
            if (auto* import = qobject_cast<TDlgGedcomImport*>(object)) {
                const QPointer<TDlgGedcomImport> venster = import;
                QTimer::singleShot(0, this, [this, venster] { importeer(venster); });
            }
            if (auto* wizard = qobject_cast<TDlgWizardControle*>(object)) {
                const QPointer<TDlgWizardControle> venster = wizard;
                QTimer::singleShot(0, this, [this, venster] { naarControlerun(venster); });
            }
        }
        return QObject::eventFilter(object, gebeurtenis);
    }

    void wachtOpHoofdvenster()
    {
        TFrmPersoon* venster = TFrmPersoon::Instantie();
        if (venster == nullptr || !venster->isVisible() || QApplication::activeModalWidget() != nullptr) {
            QTimer::singleShot(50, this, [this] { wachtOpHoofdvenster(); });
            return;
        }
        // The messages the start held back show first.
        QTimer::singleShot(200, this, [this] { bedien(); });
    }

private:
    void wachtOpSignaal()
    {
        m_wachtOpSignaal = true;
        schrijf(u"WACHT OP SIGNAAL"_s);
    }

    // Next, with the duplicate search chosen, up to the page that runs the check.
    void naarControlerun(const QPointer<TDlgWizardControle>& wizard)
    {
        if (!wizard || !wizard->isVisible())
            return;
        wizard->ChkDubbel->setChecked(true);
        // No question, and no deceased marks among the edits the close sets aside.
        wizard->ChkActieOverleden->setChecked(false);
        for (int stap = 0; stap < 8 && wizard->PageControl->currentWidget() != wizard->TabStap4
                           && wizard->ButVolgende->isEnabled();
             ++stap)
            wizard->ButVolgende->click();
        if (qEnvironmentVariable("KESTRUM_BEDIENING_EINDE") != u"signaal")
            return;
        // Seen from the run's own turns of the event loop.
        auto* kijk = new QTimer(this);
        connect(kijk, &QTimer::timeout, this, [this, wizard, kijk] {
            if (!wizard || !wizard->controleBezig)
                return;
            kijk->deleteLater();
            m_signaalGevraagd = true;
            schrijf(u"CONTROLE BEZIG"_s);
            wachtOpSignaal();
        });
        kijk->start(10);
    }

    void importeer(const QPointer<TDlgGedcomImport>& dialoog)
    {
        const QString bestand = qEnvironmentVariable("KESTRUM_BEDIENING_IMPORT");
        if (!dialoog || !dialoog->isVisible() || bestand.isEmpty())
            return;
        dialoog->Import->setText(bestand);
        // Into a new tree when one is named, else into the open one.
        const QString doel = qEnvironmentVariable("KESTRUM_BEDIENING_IMPORT_DOEL");
        dialoog->ChkHuidig->setChecked(doel.isEmpty());
        if (!doel.isEmpty())
            dialoog->Output->setText(doel);
        dialoog->StartImport(0, Qt::NoModifier);
        if (qEnvironmentVariable("KESTRUM_BEDIENING_EINDE") != u"signaal")
            return;
        // The records are on their way into the tree once the file is checked.
        auto* kijk = new QTimer(this);
        connect(kijk, &QTimer::timeout, this, [this, dialoog, kijk] {
            if (!dialoog || dialoog->ImportThread() == nullptr || !dialoog->LblBar->text().contains(u"verwerken"_s))
                return;
            kijk->deleteLater();
            m_signaalGevraagd = true;
            schrijf(u"IMPORT BEZIG"_s);
            if (qEnvironmentVariableIsEmpty("KESTRUM_BEDIENING_IMPORT_VRAAG")) {
                wachtOpSignaal();
                return;
            }
            // The question waits in the Annuleer's own loop, left unanswered.
            m_importVraagOpen = true;
            QTimer::singleShot(0, dialoog, [dialoog] { dialoog->butOK->click(); });
        });
        kijk->start(10);
    }

    void bedien()
    {
        TFrmPersoon* venster = TFrmPersoon::Instantie();
        if (QApplication::activeModalWidget() != nullptr) {
            QTimer::singleShot(50, this, [this] { bedien(); });
            return;
        }
        schrijf(u"BOOM: "_s + (Nskestrum::OpenDatabase ? Nskestrum::OpenDatabase->stamboompad() : u"-"_s));
        if (Nskestrum::OpenDatabase)
            schrijf(u"PERSONEN: "_s + QString::number(Nskestrum::OpenDatabase->aantalPersonen()));
        if (venster->HuidigePersoon())
            schrijf(u"PERSOON: %1 %2"_s.arg(venster->HuidigePersoon()->persoonId).arg(venster->_NAMENICK->text()));
        for (const QString& naam : qEnvironmentVariable("KESTRUM_BEDIENING_ACTIES").split(u',', Qt::SkipEmptyParts)) {
            if (naam.startsWith(u"Persoon=")) {
                venster->GaNaarPersoon(naam.mid(8).toUInt(), true, true);
            } else if (naam.startsWith(u"Roepnaam=")) {
                venster->_NAMENICK->setText(naam.mid(9));
                venster->VeldOpslaan(venster->_NAMENICK, nullptr, nullptr);
            } else if (naam == u"Samenvattingsvenster") {
                auto* idle = venster->findChild<ClsIdleOpbouwen*>();
                if (idle && idle->samenvattingsvenster && venster->HuidigePersoon())
                    if (TFrmSamenvatting* eigen = idle->samenvattingsvenster())
                        eigen->ToonSamenvatting(100, 100, uint32_t(venster->HuidigePersoon()->persoonId), true);
            } else if (const std::optional<ActieId> id = ActieVoorNaam(naam);
                       id && venster->Actie(*id) && venster->Actie(*id)->isEnabled()) {
                QAction* actie = venster->Actie(*id);
                actie->trigger();
            } else {
                schrijf(u"ACTIE ONBEKEND: "_s + naam);
            }
        }
        QStringList open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != venster)
                open << w->objectName();
        schrijf(u"OPEN: "_s + open.join(u','));
        // The summary column and the birth place field after "te", as laid out now.
        schrijf(u"KOLOM: %1 %2"_s.arg(venster->PnlMidden->width()).arg(venster->_BIRTPLAC->width()));
        if (m_signaalGevraagd)
            return;
        if (qEnvironmentVariable("KESTRUM_BEDIENING_EINDE") == u"signaal") {
            wachtOpSignaal();
            return;
        }
        QTimer::singleShot(100, this, [venster] {
            schrijf(u"AFSLUITEN"_s);
            venster->Actie(ActieId::ActBestandAfsluiten)->trigger();
        });
    }

    bool m_signaalGevraagd = false;
    bool m_importVraagOpen = false;
    bool m_wachtOpSignaal = false;
};

// The steps of the program's end, with what a test asks at one of them.
class Sluitstappen final : public ClsDoorgeefbestandsdiensten {
public:
    explicit Sluitstappen(ClsBestandsdiensten& echt) : ClsDoorgeefbestandsdiensten(echt)
    {
        const QStringList signaal = qEnvironmentVariable("KESTRUM_BEDIENING_SIGNAAL_BIJ_SLUITEN").split(u':');
        m_signaal = signaal.value(0).toInt();
        m_signaalstap = signaal.size() > 1 ? signaal[1].toInt() : 1;
        const QString pauze = qEnvironmentVariable("KESTRUM_BEDIENING_PAUZE_BIJ_SLUITEN");
        m_pauzestap = pauze.section(u':', 0, 0).toInt();
        m_pauzebestand = QFile::encodeName(pauze.section(u':', 1));
        m_tellen = !qEnvironmentVariableIsEmpty("KESTRUM_BEDIENING_TEL_SLUITSTAPPEN");
    }
    bool nodig() const { return m_signaal != 0 || m_pauzestap > 0 || m_tellen; }
    int stappen() const { return m_stappen; }
    bool tellen() const { return m_tellen; }

    bool verwijderBestand(const QString& p) override
    {
        stap();
        return echt().verwijderBestand(p);
    }
    bool verwijderLegeMap(const QString& p) override
    {
        stap();
        return echt().verwijderLegeMap(p);
    }
    bool hernoem(const QString& v, const QString& n) override
    {
        stap();
        return echt().hernoem(v, n);
    }
    bool hernoemOver(const QString& v, const QString& n) override
    {
        stap();
        return echt().hernoemOver(v, n);
    }
    bool ontgrendel(int h) override
    {
        stap();
        return echt().ontgrendel(h);
    }

private:
    // The line writer of this file is hidden here by the services' own schrijf.
    static void zeg(const char* regel)
    {
        std::fputs(regel, stdout);
        std::fflush(stdout);
    }

    void stap()
    {
        if (!Nskestrum::Closing)
            return;
        const int n = ++m_stappen;
        if (n == m_pauzestap) {
            zeg("PAUZE BIJ SLUITEN\n");
            for (int i = 0; i < 6000 && ::access(m_pauzebestand.constData(), F_OK) != 0; ++i)
                ::usleep(10000);
        }
        if (m_signaal != 0 && n == m_signaalstap) {
            zeg("SIGNAAL BIJ SLUITEN\n");
            ::kill(::getpid(), m_signaal);
        }
    }

    int m_signaal = 0;
    int m_signaalstap = 1;
    int m_pauzestap = 0;
    QByteArray m_pauzebestand;
    bool m_tellen = false;
    std::atomic<int> m_stappen{0};
};

Bediening* bediening = nullptr;

void installeer()
{
    bediening = new Bediening(qApp);
    qApp->installEventFilter(bediening);
    QTimer::singleShot(0, bediening, [] { bediening->wachtOpHoofdvenster(); });
}

} // namespace

int main(int argc, char** argv)
{
    qAddPreRoutine(installeer);
    // Installed before the start, which takes the file services it finds.
    Sluitstappen sluitstappen(Bestandsdiensten());
    if (sluitstappen.nodig())
        vervangDienst(&ClsDiensten::bestandsdiensten, static_cast<ClsBestandsdiensten*>(&sluitstappen));
    const int code = KestrumMain(argc, argv);
    if (sluitstappen.nodig())
        vervangDienst(&ClsDiensten::bestandsdiensten, static_cast<ClsBestandsdiensten*>(nullptr));
    if (sluitstappen.tellen())
        schrijf(u"SLUITSTAPPEN "_s + QString::number(sluitstappen.stappen()));
    schrijf(u"EINDE "_s + QString::number(code));
    return code;
}
