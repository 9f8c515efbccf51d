/*
 * Runs a person-scope selection and shows its progress. The dialog is itself the progress object:
 * Uitvoeren hands *this to NsGroepcommandos::VoerUitEnBewaar, which can step the bars, pump events
 * and ask for relatives through it. The state they share is m_bezig, set when the run starts and
 * cleared by Stop or by the running-job callback; bezig() reports it. A click on Stop is noticed
 * when events are processed during the run.
 */
#include "ui/groups/TDlgSelectiePersoonBewaar.h"

#include "platform/ClsLopendeTaken.h"

#include "database/ClsDatabase.h"
#include "kinship/ClsThreadOndersteuningVerwanten.h"
#include "selection/ClsSelectie.h"
#include "selection/NsGroepcommandos.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/Nskestrum.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QProgressBar* balk(QWidget* ouder, const char* naam)
{
    auto* b = new QProgressBar(ouder);
    b->setObjectName(QString::fromLatin1(naam));
    b->setTextVisible(false);
    b->setMinimumSize(192, 18);
    b->setRange(0, 100);
    b->setValue(50);
    b->setStyleSheet(u"QProgressBar::chunk { background-color: #06B025; }"_s);
    return b;
}

// Makes a fresh dialog for each run and frees it on return, also when the run throws, so no stop
// flag or bar position carries over to the next run.
class Dialooguitvoering final : public ClsPersoonsbereikUitvoering {
public:
    bool Uitvoeren(QObject* eigenaar, ClsSelectie& selectie, int32_t persoonId) override
    {
        const std::unique_ptr<TDlgSelectiePersoonBewaar> dialoog =
            std::make_unique<TDlgSelectiePersoonBewaar>(eigenaar, selectie, persoonId);
        return dialoog->Uitvoeren();
    }
};

} // namespace

TDlgSelectiePersoonBewaar::TDlgSelectiePersoonBewaar(QObject* eigenaar, ClsSelectie& selectie, int32_t persoonId)
    : ClsVensterDialoog(eigenaar), m_selectie(selectie), m_persoonId(persoonId)
{
    setObjectName(u"DlgSelectiePersoonBewaar"_s);
    setWindowTitle(u"Selectie samenstellen"_s);
    auto* kader = new QGroupBox(this);
    lblBestand = new QLabel(u"Selectie"_s, kader);
    lblBestand->setObjectName(u"lblBestand"_s);
    pb = balk(kader, "pb");
    lblTotaal = new QLabel(u"Totaal"_s, kader);
    lblTotaal->setObjectName(u"lblTotaal"_s);
    total = balk(kader, "total");
    butStop = new QPushButton(u"Stop"_s, this);
    butStop->setObjectName(u"butStop"_s);
    butStop->setMinimumSize(75, 25);
    {
        ClsFormulierbouwer b(this, ClsFormulierbouwer::Marges{11, 11, 11, 11, 0, 6});
        // The bars stay together under their labels whatever room the dialog gets.
        ClsFormulierbouwer& vak = b.groep(kader, 1);
        vak.voeg(lblBestand, 0);
        vak.breedRij({pb}, 0);
        vak.voeg(lblTotaal, 0);
        vak.breedRij({total}, 0);
        b.knoppen({butStop}, Qt::AlignHCenter);
    }
    setMinimumWidth(227);
    Construeer();
    // Must be set before show(), since Qt doesn't apply a new modality to a window that is already
    // visible.
    setWindowModality(Qt::ApplicationModal);
    connect(butStop, &QPushButton::clicked, this, &TDlgSelectiePersoonBewaar::butStopClick);
}

ClsPersoonsbereikUitvoering& TDlgSelectiePersoonBewaar::Uitvoering()
{
    // One shared instance is enough, as the object holds no state of its own.
    static Dialooguitvoering uitvoering;
    return uitvoering;
}

bool TDlgSelectiePersoonBewaar::Uitvoeren()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr)
        return false;
    // The destructor puts the cursor back on every way out, an exception included. It comes after
    // the test for a tree, so that early return never touches the cursor.
    struct Cursor {
        Cursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
        ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
    } cursor;
    if (Nskestrum::Translations)
        Nskestrum::Translations->VertaalComponent(this);
    butStop->setEnabled(true);
    // A run for one person has two steps; otherwise there is a step for each of aantal() and one
    // more, so 3 gives a range of 0 to 4.
    total->setRange(0, m_persoonId != 0 ? 2 : m_selectie.aantal() + 1);
    total->setValue(0);
    // show() rather than exec(): control stays in this method, which does the work itself.
    show();
    QApplication::processEvents();
    m_bezig = true;
    // A job as long as it runs: a signal to end the program stops it as Stop does, and the
    // end waits for it.
    const ClsLopendeTaak taak(u"Selectie bewaren"_s, [this] { m_bezig = false; });
    const bool gelukt = NsGroepcommandos::VoerUitEnBewaar(*db, m_selectie, m_persoonId, *this);
    hide();
    // A stop gives false even when the command reported success, because m_bezig is then cleared.
    return gelukt && m_bezig;
}

void TDlgSelectiePersoonBewaar::butStopClick()
{
    // This is a request, not an end: the run goes on until it looks at bezig(). The changed text
    // and the disabled button show that the click was taken.
    m_bezig = false;
    butStop->setText(u"Moment"_s);
    butStop->setEnabled(false);
    QApplication::processEvents();
}

void TDlgSelectiePersoonBewaar::verwerkGebeurtenissen()
{
    QApplication::processEvents();
}

void TDlgSelectiePersoonBewaar::totaalStap()
{
    // Steps beyond the maximum leave the bar full: at 4 of 4 it stays at 4.
    total->setValue(std::min(total->maximum(), total->value() + 1));
}

void TDlgSelectiePersoonBewaar::detail(int positie, int maximum)
{
    // A range of 0 to 0 would turn a QProgressBar into a busy indicator, so the maximum is at
    // least 1. With positie 5 and maximum 0 the range becomes 0 to 1 and the value 1.
    pb->setRange(0, std::max(1, maximum));
    pb->setValue(std::clamp(positie, 0, std::max(1, maximum)));
}

std::vector<uint32_t> TDlgSelectiePersoonBewaar::verwanten(const ClsPersoonRecord& proband, int32_t graad)
{
    std::vector<ClsVerwantenlijstregel> regels;
    ClsThreadOndersteuningVerwanten ondersteuning;
    ondersteuning.Start(proband, &regels, graad, {}, {});
    // The job fills the local vector, so it must have ended before the ids are read and before the
    // vector goes out of scope.
    ondersteuning.WachtOpEinde();
    std::vector<uint32_t> ids;
    ids.reserve(regels.size());
    for (const ClsVerwantenlijstregel& r : regels)
        ids.push_back(r.persoon.Id);
    return ids;
}

// hide() in Uitvoeren sends no close event, so the run can still take the dialog away.
void TDlgSelectiePersoonBewaar::closeEvent(QCloseEvent* gebeurtenis)
{
    // The run ends the dialog, never the user.
    gebeurtenis->ignore();
}

// Every key that gets as far as the dialog is dropped, not just Escape; the Stop button handles
// its own keys before that.
void TDlgSelectiePersoonBewaar::keyPressEvent(QKeyEvent* gebeurtenis)
{
    // Escape would reject (close) the dialog.
    (void)gebeurtenis;
}
