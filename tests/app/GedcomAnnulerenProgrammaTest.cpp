// Annuleer during a GEDCOM import does not hold the import up: when it has ended before the
// user answers Ja, the program says so and its windows show the tree as after any finished
// import, into the open tree and into a new one.

#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "Waakhond.h"
#include "database/ClsDatabase.h"
#include "ui/base/TDlgVraag.h"
#include "ui/gedcom/TDlgGedcomImport.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "ui/lists/TFrmPersonenlijst.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "util/Nskestrum.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

TFrmPersonenlijst* personenlijstvenster()
{
    const auto gevonden = VensterRegister.zoekRecord(TFrmPersonenlijst::Vensterlijstsoort);
    return gevonden ? qobject_cast<TFrmPersonenlijst*>(gevonden->venster) : nullptr;
}

// Works the import as a user who presses Annuleer while it runs and answers Ja only once it
// has ended, or (opHetEinde) at the instant it ends: in its last progress report, when the
// whole file is in and the thread is about to end; the notice after it is read and closed.
class LateAnnulering {
public:
    LateAnnulering(QString gedcom, QString stamboom, bool inHuidige, QString naam, bool opHetEinde = false)
        : m_gedcom(std::move(gedcom)), m_stamboom(std::move(stamboom)), m_inHuidige(inHuidige), m_naam(std::move(naam)),
          m_opHetEinde(opHetEinde)
    {
        m_klok.setInterval(5);
        QObject::connect(&m_klok, &QTimer::timeout, [this] { stap(); });
        m_klok.start();
    }
    QStringList vragen;
    QStringList meldingen;
    bool klaarVoorJa = false;   // the import had ended when Ja was given

private:
    void stap()
    {
        QWidget* modaal = QApplication::activeModalWidget();
        if (auto* dialoog = qobject_cast<TDlgGedcomImport*>(modaal); dialoog && !m_dialoog) {
            m_dialoog = dialoog;
            dialoog->Import->setText(m_gedcom);
            if (dialoog->ChkHuidig->isEnabled())
                dialoog->ChkHuidig->setChecked(m_inHuidige);
            if (!m_inHuidige)
                dialoog->Output->setText(m_stamboom);
            if (m_opHetEinde)
                QObject::connect(dialoog->Bar, &QProgressBar::valueChanged, dialoog, [this, dialoog] { opLaatsteVoortgang(dialoog); });
            dialoog->StartImport(0, Qt::NoModifier);
            // Annuleer at once, from the event loop as a click comes.
            QTimer::singleShot(0, dialoog, [dialoog] { dialoog->butOK->click(); });
            return;
        }
        auto* vraag = qobject_cast<TDlgVraag*>(modaal);
        if (!vraag || !vraag->busy)
            return;
        if (vraag->butYes->isVisible()) {
            if (!vragen.contains(vraag->tekst()))
                vragen << vraag->tekst();
            // The user is slow: the import ends while the question shows.
            if (m_opHetEinde || !m_dialoog || !m_dialoog->IsKlaar())
                return;
            klaarVoorJa = true;
            vraag->butYes->click();
            return;
        }
        if (!meldingen.contains(vraag->tekst())) {
            meldingen << vraag->tekst();
            EXPECT_TRUE(BewaarSchermafdruk(*vraag, m_naam + u"_melding"_s));
        }
        vraag->butNo->click();
    }
    // The last report sets the bar back to no maximum, after those that counted the records.
    void opLaatsteVoortgang(TDlgGedcomImport* dialoog)
    {
        if (dialoog->Bar->maximum() > 0) {
            m_geteld = true;
            return;
        }
        auto* vraag = qobject_cast<TDlgVraag*>(QApplication::activeModalWidget());
        if (!m_geteld || klaarVoorJa || !vraag || !vraag->busy || !vraag->butYes->isVisible())
            return;
        klaarVoorJa = true;
        vraag->butYes->click();
    }
    QString m_gedcom;
    QString m_stamboom;
    bool m_inHuidige;
    QString m_naam;
    bool m_opHetEinde;
    bool m_geteld = false;
    QPointer<TDlgGedcomImport> m_dialoog;
    QTimer m_klok;
};

// The title's count, the person list's count and the tree's own count agree.
void verwachtBoomInVensters(TFrmPersoon& venster, const QString& naam, uint32_t personen)
{
    ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    EXPECT_EQ(Nskestrum::OpenDatabase->aantalPersonen(), personen);
    EXPECT_TRUE(venster.windowTitle().contains(naam + u" ("_s + QString::number(personen) + u" personen)"_s))
        << venster.windowTitle().toStdString();
    EXPECT_NE(venster.HuidigePersoon(), nullptr);
    voerUit(venster, ActieId::ActTonenPersonenlijst);
    TFrmPersonenlijst* lijst = personenlijstvenster();
    ASSERT_NE(lijst, nullptr);
    EXPECT_EQ(lijst->Personenlijst->StatusBar->paneeltekst(0), u"Personen: "_s + QString::number(personen));
    lijst->close();
    QApplication::processEvents();
}

const QString Voltooid = u"De GEDCOM-import was al voltooid; er is niets afgebroken. De geïmporteerde gegevens zijn bewaard."_s;

TEST(GedcomAnnuleren, AnAnnuleerAnsweredAfterTheImportIntoTheOpenTreeEndedSaysSoAndTheWindowsShowTheWholeTree)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    venster.NaTonen();
    ASSERT_EQ(Nskestrum::OpenDatabase->aantalPersonen(), 3u);
    {
        LateAnnulering gebruiker(map.Ged(), QString(), true, u"gedcom_laat_afgebroken_open"_s);
        const Waakhond hond("GEDCOM-import in de open stamboom, laat afgebroken");
        voerUit(venster, ActieId::ActBestandImporteerGedcom);
        EXPECT_EQ(gebruiker.vragen, QStringList{u"GEDCOM-import afbreken?"_s});
        EXPECT_TRUE(gebruiker.klaarVoorJa);
        EXPECT_EQ(gebruiker.meldingen, QStringList{Voltooid});
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    verwachtBoomInVensters(venster, u"familie"_s, 6);
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster_na_laat_afgebroken_import_open"_s));
}

TEST(GedcomAnnuleren, AnAnnuleerAnsweredAfterTheImportIntoANewTreeEndedSaysSoAndTheWindowsShowTheTreeOnDisk)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    const QString nieuw = map.Map() + u"/nieuw.kstf"_s;
    {
        Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
        ASSERT_TRUE(programma.toon());
        TFrmPersoon& venster = programma.venster();
        venster.NaTonen();
        {
            LateAnnulering gebruiker(map.Ged(), nieuw, false, u"gedcom_laat_afgebroken_nieuw"_s);
            const Waakhond hond("GEDCOM-import in een nieuwe stamboom, laat afgebroken");
            voerUit(venster, ActieId::ActBestandImporteerGedcom);
            EXPECT_EQ(gebruiker.vragen, QStringList{u"GEDCOM-import afbreken?"_s});
            EXPECT_TRUE(gebruiker.klaarVoorJa);
            EXPECT_EQ(gebruiker.meldingen, QStringList{Voltooid});
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
        EXPECT_EQ(Nskestrum::OpenDatabase->stamboompad(), nieuw);
        verwachtBoomInVensters(venster, u"nieuw"_s, 3);
        EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster_na_laat_afgebroken_import_nieuw"_s));
    }
    // The tree on disk is the one the windows showed.
    Programma weer({u"stamboom="_s + nieuw});
    ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    EXPECT_EQ(Nskestrum::OpenDatabase->aantalPersonen(), 3u);
}

TEST(GedcomAnnuleren, AnAnnuleerAnsweredAtTheInstantTheImportEndsKeepsTheImportAndSaysItWasComplete)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    venster.NaTonen();
    {
        LateAnnulering gebruiker(map.Ged(), QString(), true, u"gedcom_afgebroken_op_het_einde"_s, true);
        const Waakhond hond("GEDCOM-import in de open stamboom, afgebroken op het einde");
        voerUit(venster, ActieId::ActBestandImporteerGedcom);
        EXPECT_EQ(gebruiker.vragen, QStringList{u"GEDCOM-import afbreken?"_s});
        ASSERT_TRUE(gebruiker.klaarVoorJa) << "the question did not show until the import's last report";
        EXPECT_EQ(gebruiker.meldingen, QStringList{Voltooid});
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    verwachtBoomInVensters(venster, u"familie"_s, 6);
}

} // namespace
