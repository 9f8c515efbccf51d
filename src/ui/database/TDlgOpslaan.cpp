/*
 * Packs or unpacks a tree while a small window shows the progress. Opslaanvenster returns a
 * function that makes the window, shows it and calls Execute, which runs the job in the same
 * thread. During the job a Voortgang object stands in for the installed user services: it turns
 * progress into positions on the bar and passes messages and questions on to the services before
 * it. The user cannot close the window; it disappears when the function returns.
 */
#include "ui/database/TDlgOpslaan.h"

#include "database/ClsDatabase.h"
#include "database/ClsStamboomcontainer.h"
#include "platform/ClsDiensten.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>

#include <memory>

using namespace Qt::StringLiterals;

// While a job runs its progress lands on the window's bar; everything else goes on to the
// services that were installed before.
class TDlgOpslaan::Voortgang : public ClsGebruikersdiensten {
public:
    // The job's progress lands here for the time of the job; the services that answered
    // before (installed or the default ones) take the rest and come back after.
    explicit Voortgang(TDlgOpslaan& venster)
        : m_venster(venster),
          m_vorige(Gebruikersdiensten()),
          m_veld(vervangDienst(&ClsDiensten::gebruikersdiensten, static_cast<ClsGebruikersdiensten*>(this)))
    {
    }
    // Puts back what the slot held before, also when the job ends with an exception.
    ~Voortgang() override { vervangDienst(&ClsDiensten::gebruikersdiensten, m_veld); }
    Voortgang(const Voortgang&) = delete;
    Voortgang& operator=(const Voortgang&) = delete;

    void toonMelding(Meldingsoort soort, const QString& titel, const QString& tekst, int autoSluitenMs) override
    {
        vorige().toonMelding(soort, titel, tekst, autoSluitenMs);
    }
    int stelVraag(const ClsVraag& vraag, bool* onthouden) override { return vorige().stelVraag(vraag, onthouden); }
    int onthoudenAntwoord(int vraagnummer) override { return vorige().onthoudenAntwoord(vraagnummer); }
    void onthoudAntwoord(int vraagnummer, int antwoord) override { vorige().onthoudAntwoord(vraagnummer, antwoord); }
    // The caption is set by Execute; the bar keeps the maximum of the window.
    void startVoortgang(const QString&, int) override { m_venster.zetPositie(0); }
    void stapVoortgang(int positie, const QString&) override { m_venster.zetPositie(positie); }
    // The bar stays at its last position until the window is destroyed.
    void eindeVoortgang() override {}
    // The job holds the thread of the window, so pending events are handled here; without this the
    // bar would not be repainted during the work.
    void verwerkWachtendeGebeurtenissen() override { QApplication::processEvents(); }
    void vensterVerversen() override { vorige().vensterVerversen(); }

private:
    ClsGebruikersdiensten& vorige() { return m_vorige; }

    TDlgOpslaan& m_venster;
    // Must be declared before m_veld, since members are initialised in that order. Asked after the
    // replacement, Gebruikersdiensten() could return this object itself, and every forwarded call
    // would then go round without end.
    ClsGebruikersdiensten& m_vorige;
    // The former content of the slot, kept apart from m_vorige because the services that answered
    // may be the default ones and not something installed there.
    ClsGebruikersdiensten* m_veld;
};

TDlgOpslaan::TDlgOpslaan(ClsDatabase* database, bool inpakken, const QString& bron, const QString& stamboomnaam,
                         const QString& doel)
    : ClsVensterDialoog(nullptr),
      Doelpad(doel),
      Inpakken(inpakken),
      Database(database),
      Bronpad(bron),
      Stamboomnaam(stamboomnaam)
{
    bouwOntwerp();
    zetVensterkind({.vertalen = true});
    Construeer();
}

TDlgOpslaan::~TDlgOpslaan() = default;

void TDlgOpslaan::bouwOntwerp()
{
    setObjectName(u"DlgOpslaan"_s);
    setWindowTitle(u"Opslaan"_s);
    // A tool window without a system menu: no close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Bevel2 = new QFrame(this);
    Bevel2->setObjectName(u"Bevel2"_s);
    Bevel2->setFrameShape(QFrame::Box);

    lblBestand = new QLabel(u"Bestand"_s, Bevel2);
    lblBestand->setObjectName(u"lblBestand"_s);

    pbBestand = new QProgressBar(Bevel2);
    pbBestand->setObjectName(u"pbBestand"_s);
    pbBestand->setMinimumSize(192, 18);
    pbBestand->setTextVisible(false);
    pbBestand->setStyleSheet(u"QProgressBar::chunk { background-color: rgb(6, 176, 37); }"_s);
    pbBestand->setRange(0, 100);
    // A starting value only; FormShow sets the bar to 0 with the job's own maximum.
    pbBestand->setValue(50);

    ClsFormulierbouwer b(this);
    b.minimumBreedte(228);
    ClsFormulierbouwer& vak = b.groep(Bevel2, 1);
    vak.breedRij({lblBestand}, 0);
    vak.breedRij({pbBestand}, 0);
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
}

void TDlgOpslaan::showEvent(QShowEvent* gebeurtenis)
{
    if (!gebeurtenis->spontaneous())
        FormShow();
    ClsVensterDialoog::showEvent(gebeurtenis);
}

void TDlgOpslaan::FormShow()
{
    pbBestand->setMaximum(ClsStamboomcontainer::Voortgangsmaximum);
    pbBestand->setValue(0);
}

void TDlgOpslaan::closeEvent(QCloseEvent* gebeurtenis)
{
    // The window goes only when its maker destroys it.
    gebeurtenis->ignore();
}

// QDialog turns Escape into a call of reject, which by default would hide the window while the job
// still runs.
void TDlgOpslaan::reject()
{
    // Escape must not close it either.
}

// Called by Voortgang during the job. A position outside the range is dropped, so the bar keeps
// the last valid one.
void TDlgOpslaan::zetPositie(int positie)
{
    // A position beyond the maximum leaves the bar full.
    if (positie >= pbBestand->minimum() && positie <= pbBestand->maximum())
        pbBestand->setValue(positie);
}

bool TDlgOpslaan::Execute()
{
    ClsStamboomcontainer taak(Database, Inpakken, Bronpad, Stamboomnaam, Doelpad);
    if (Inpakken) {
        setWindowTitle(taak.titel());
    } else {
        // For unpacking with name "Oma" and extension ".kst" the title is "Oma.kst" followed by
        // the translated word; without an extension the job's own title is used.
        const QString extensie = Database && !Database->extensie.isEmpty() ? Database->extensie : QString();
        setWindowTitle(extensie.isEmpty() ? taak.titel()
                                          : Stamboomnaam + extensie + u' ' + Vertaal(u"uitpakken"_s));
    }
    // Needs a name: an unnamed temporary would be destroyed at the end of this line, and the
    // progress would go to the former services. Being declared after taak, it is also destroyed
    // first.
    const Voortgang voortgang(*this);
    return Inpakken ? taak.Pack() : taak.Unpack();
}

Stamboompakker Opslaanvenster()
{
    return [](bool inpakken, ClsDatabase* database, const QString& bron, const QString& naam, const QString& doel) {
        // Without a database only the log gets a line, and false is returned before any window is
        // made.
        if (!database) {
            ClsLog::Instantie().Fout(u"Stamboom "_s + naam + u" kan niet verwerkt worden: er is geen open stamboom"_s);
            return false;
        }
        const auto venster = std::make_unique<TDlgOpslaan>(database, inpakken, bron, naam, doel);
        venster->show();
        // Lets the window appear before the job takes over the thread.
        QApplication::processEvents();
        return venster->Execute();
    };
}
