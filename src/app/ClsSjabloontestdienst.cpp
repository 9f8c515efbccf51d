/*
 * Carries out template test actions on the open tree and the main window, and writes dumps to the
 * file named by the caller. Maak returns one function that picks a branch by token; its result
 * says whether the token was handled, while a failure is reported through the message text.
 * Maintenance and the relatives rebuild run asynchronously, so their helpers keep events going
 * until the work is done, and the caller gets finished results. The two text dumps share the
 * rebuild and the UTF-16 writer; the other dumps go through report helpers.
 */
#include "app/ClsSjabloontestdienst.h"

#include "app/TFrmPersoon.h"
#include "app/commands/ClsOpslaanAls.h"
#include "app/tabs/ClsPaginaVerwanten.h"
#include "database/ClsDatabase.h"
#include "database/ClsNietGekoppeldMateriaal.h"
#include "gedcom/ClsGedcom.h"
#include "gedcom/NsGedcomBestand.h"
#include "platform/ClsThreadBasis.h"
#include "platform/ClsVeiligBestand.h"
#include "reports/ClsRapportIntern.h"
#include "reports/Nsrapporthelper.h"
#include "selection/NsGroepbewerkingen.h"
#include "selection/NsGroepoverzicht.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsKinCodeVerwantschap.h"
#include "store/ClsMateriaalRecord.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/gedcom/TDlgGedcomExport.h"
#include "ui/lists/TCmpKalender.h"
#include "ui/maintenance/TDlgBestandherstel.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Tekstbestand.h"
#include "util/Vertaal.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace NsSjabloontestdienst {

namespace {

// Number 3 gives the tag <IMG src="idx:3">.
QString afbeelding(int64_t n)
{
    return u"<IMG src=\"idx:"_s + QString::number(n) + u"\">"_s;
}

void schrijfUtf16(const QString& pad, const QString& tekst)
{
    // Each code unit is written low byte first, whatever the platform's own order: U+20AC becomes
    // AC 20. No byte order mark is put in front.
    QByteArray bytes;
    bytes.reserve(tekst.size() * 2);
    for (const QChar c : tekst) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    // The file counts as written only when opening, writing and completing all succeed; otherwise
    // the exception leaves the caller's function.
    ClsVeiligBestand bestand(pad);
    if (!bestand.open() || !bestand.schrijf(bytes) || !bestand.voltooi())
        throw std::runtime_error((u"Bestand "_s + pad + u" kan niet worden geschreven."_s).toStdString());
}

// The clean-up or the repair under its maintenance dialog, unshown, waited for here.
QString onderhoud(ClsDatabase& db, bool opschonen)
{
    // A job on a tree with unsaved changes would drop them at its end.
    if (db.isGewijzigd() && !db.bewaarStamboom())
        return u"De wijzigingen konden niet worden bewaard."_s;
    // The flag is needed beside the loop: if the job ends inside Start, quit comes before exec and
    // has no effect, and exec would then wait for a signal that has already passed.
    bool klaar = false;
    QEventLoop wacht;
    auto dialoog = std::make_unique<TDlgBestandherstel>(nullptr, db, false, opschonen, [&] {
        klaar = true;
        wacht.quit();
    });
    dialoog->Start();
    if (!klaar)
        wacht.exec();
    // An empty result means success, as it does for the import below; the dispatcher passes it on
    // as the message.
    return dialoog->isFoutOpgetreden() ? dialoog->foutTekst() : QString();
}

QString gedcomImporteren(TFrmPersoon& venster, ClsDatabase& db, const QString& pad)
{
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Onleesbaar;
    QString tekst = NsGedcomBestand::LeesTekst(pad, lengte, codering);
    // The text is checked before the tables are switched, so an unreadable or foreign file leaves
    // the tree as it was.
    if (codering == TekstCodering::Onleesbaar || !NsGedcomBestand::IsGedcomTekst(tekst))
        return NsGedcomBestand::GeenGedcomMelding(pad);
    if (!db.zetBulkModus(Geheugenmodus, true)) {
        // The switch may have failed halfway, so direct mode is requested again. Its result is
        // dropped because the start failure is reported anyway.
        static_cast<void>(db.zetBulkModus(Directmodus, false));
        return u"GEDCOM-import kan niet starten: de tabellen van de stamboom konden niet gewisseld worden."_s;
    }
    {
        // The block destroys the importer before the tables go back to direct mode. The text is
        // moved in and must not be used afterwards.
        ClsGedcom import({}, {}, {});
        import.SetImportParameters(std::move(tekst), int32_t(codering));
        import.ConvertPrefix = true;
        import.ConvertName = true;
        import.UnknownToNote = true;
        import.Execute();
    }
    if (!db.zetBulkModus(Directmodus, true))
        return u"De geïmporteerde gegevens kunnen niet worden bewaard."_s;
    // An import that leaves no persons keeps the window where it is, since there is no first
    // record to show.
    if (db.personen.aantal() > 0)
        venster.GaNaarPersoon(db.personen[0].Id, true, true);
    return {};
}

// The form files below map, depth first at the place each folder is listed; folders are not
// listed themselves and links to folders are not entered.
void verzamelFormulieren(const QString& map, QStringList& lijst)
{
    // Entries come in the order the folder listing gives, so the order of the result can differ
    // between file systems. The extension is matched without regard to case.
    for (const ClsMapItem& item : MapInhoud(map, Mapvolgorde::Ongesorteerd)) {
        const QString pad = QDir(map).filePath(item.naam);
        if (item.isMap)
            verzamelFormulieren(pad, lijst);
        else if (item.isBestand && item.naam.endsWith(u".dfm"_s, Qt::CaseInsensitive))
            lijst.append(pad);
    }
}

void groependump(ClsDatabase& db, const QString& bestand, bool personen)
{
    ClsRapportIntern rapport(Vertaal(u"Groepen"_s), bestand);
    const std::vector<ClsGroepRecord> groepen = db.gesorteerdeGroepen();
    if (!personen) {
        NsGroepoverzicht::GroepenOverzichtHtml(db, groepen, rapport.tekst);
    } else {
        // The last number goes with the set: 0 for complement, 1 for intersection, 2 for symmetric
        // difference, 3 for union. All four sections are collected in one report text, which
        // finish closes.
        NsGroepoverzicht::GroepPersonenHtml(db, groepen, NsGroepbewerkingen::GroepenComplement(db, groepen), 0,
                                            rapport.tekst);
        NsGroepoverzicht::GroepPersonenHtml(db, groepen, NsGroepbewerkingen::GroepenDoorsnede(db, groepen), 1,
                                            rapport.tekst);
        NsGroepoverzicht::GroepPersonenHtml(db, groepen, NsGroepbewerkingen::GroepenSymmetrischVerschil(db, groepen),
                                            2, rapport.tekst);
        NsGroepoverzicht::GroepPersonenHtml(db, groepen, NsGroepbewerkingen::GroepenVereniging(db, groepen), 3,
                                            rapport.tekst);
    }
    rapport.finish();
}

// Rebuilds the relatives list and the life course of the person shown, without the privacy
// filter, and waits for the relatives thread.
ClsPaginaVerwanten* verwantenOpbouwen(TFrmPersoon& venster)
{
    auto* pagina = dynamic_cast<ClsPaginaVerwanten*>(venster.Deel(Deelplaats::TabSheet1));
    ClsPersoonHoofdvenster* view = venster.HuidigePersoon();
    // With no person shown nothing is rebuilt, and the page, possibly null, is returned as it
    // stands. Callers must test it.
    if (pagina == nullptr || view == nullptr)
        return pagina;
    // This is a reference to the global setting, so the change is seen by the whole program. It is
    // put back only after the wait, so that the entire rebuild runs with the filter off.
    bool& filter = Nsinstellingen::PreferencesPrivacy.Active;
    const bool filterWas = filter;
    filter = false;
    pagina->VerwantenResetten(view->persoon);
    // Blocking here would keep the main thread from handling events and synchronisation calls
    // while the page is busy. It sleeps a millisecond only when no synchronisation was waiting, so
    // as not to spin.
    while (pagina->IsBezig()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!ClsThreadBasis::verwerkSynchronisatie())
            QThread::msleep(1);
    }
    filter = filterWas;
    return pagina;
}

} // namespace

QString Levensloopregels(TFrmPersoon& venster)
{
    // The rebuild comes first, because the lines below are read from the view it has renewed.
    verwantenOpbouwen(venster);
    const ClsPersoonHoofdvenster* view = venster.HuidigePersoon();
    QString uit;
    if (view == nullptr)
        return uit;
    const bool zekerheid = Nsinstellingen::PreferencesScreenMain.ShowReliability;
    for (const ClsLevensloop& r : view->levensloop) {
        // The window shows no kind picture in its life course.
        uit += Nsstringtool::TextToHtml(r.LeeftijdTekst) + u"  "_s;
        if (zekerheid)
            uit += afbeelding(r.Graad);
        // An empty description gets no space of its own. With reliability off, age text "25", name
        // "Jan" and event "X" then give "25", two spaces and "Jan X".
        uit += r.Omschrijving;
        if (!r.Omschrijving.isEmpty())
            uit += u' ';
        uit += r.Naam + u' ' + r.Gebeurtenis + u"\r\n"_s;
    }
    return uit;
}

QString Verwantenregels(TFrmPersoon& venster)
{
    ClsPaginaVerwanten* pagina = verwantenOpbouwen(venster);
    ClsDatabase* db = Nskestrum::OpenDatabase;
    QString uit;
    // The page can exist without a usable tree, while the names need the database; either one
    // lacking gives an empty dump.
    if (pagina == nullptr || db == nullptr || !db->isGeopend)
        return uit;
    const auto& scherm = Nsinstellingen::PreferencesScreenMain;
    for (const ClsVerwantenlijstregel& regel : pagina->Regels()) {
        if (scherm.ShowReliability)
            uit += afbeelding(ClsVerwantenlijstregel::Graad(regel)) + u' ';
        // Both kinship codes are written even when the second has no text, so the separating
        // spaces stay in place.
        uit += ClsKinCodeVerwantschap::AlsTekst(regel.persoon.verwantschapCode, false) + u"  "_s
            + ClsKinCodeVerwantschap::AlsTekst(regel.persoon.tweedeVerwantschapCode, false) + u' ';
        const QString omschrijving =
            ClsVerwantenlijstregel::Omschrijving(regel, false, scherm.ShowRelationshipWithoutDescription, true);
        // A description of blanks alone is left out together with its space.
        if (!omschrijving.trimmed().isEmpty())
            uit += omschrijving + u' ';
        uit += Nsstringtool::TextToHtml(db->persoonWeergavenaam(regel.persoon, false, false)) + u"\r\n"_s;
    }
    return uit;
}

Sjabloontestdienst Maak(TFrmPersoon& venster)
{
    // The window is captured by reference, but the open tree is looked up at every call, so the
    // service keeps working after another tree is opened.
    return [&venster](const QString& token, const QStringList& parameters, const QString& bestand,
                      QString& melding) -> bool {
        ClsDatabase* db = Nskestrum::OpenDatabase;
        if (db == nullptr || !db->isGeopend) {
            melding = token + u": er is geen stamboom geopend."_s;
            // True with a message means handled but failed. Without an open tree this answer comes
            // before the token is looked at, so it also holds for an unknown token.
            return true;
        }
        // A missing first parameter gives an empty string here instead of an index error.
        const QString eerste = parameters.value(0);
        // Tokens are compared whole, so one that begins with another, such as _TESTSHOWMATUNCH and
        // _TESTSHOWMAT, does not end up in the wrong branch whatever the order.
        if (token == u"_TESTEXECFILESAVEAS"_s) {
            // The copy is written beside the open tree, which stays open: the run that asked
            // for it still reads that tree.
            if (!ClsOpslaanAls(venster.Stamboomvenster()).SchrijfKopie(eerste))
                melding = u"_TESTEXECFILESAVEAS: "_s + eerste + u" is niet geschreven."_s;
        } else if (token == u"_TESTEXECFILECLEA"_s) {
            melding = onderhoud(*db, true);
        } else if (token == u"_TESTEXECFILEREPA"_s) {
            // When repair is not available the token is answered as if it were unknown.
            if (!TDlgBestandherstel::Reparatiebeschikbaar)
                return false;
            melding = onderhoud(*db, false);
        } else if (token == u"_TESTEXECGEDCEXPO"_s) {
            std::vector<int32_t> personen;
            personen.reserve(db->personen.aantal());
            db->personen.voorElk([&](const ClsPersoonRecord& p) { personen.push_back(int32_t(p.Id)); });
            // A template's own test asks nothing: the export takes the mode of the thread that runs it.
            TDlgGedcomExport dialoog(nullptr, *db, std::move(personen),
                                     {PrivacyModusPerThread::HuidigeModus(), false});
            if (!dialoog.WriteFile(bestand, 2))
                melding = u"_TESTEXECGEDCEXPO: "_s + bestand + u" is niet geschreven."_s;
        } else if (token == u"_TESTEXECGEDCIMPO"_s) {
            melding = gedcomImporteren(venster, *db, bestand);
        } else if (token == u"_TESTSHOWCALE"_s) {
            std::vector<KalenderItem> items;
            TCmpKalender::CollectEntries(items);
            Nsrapporthelper::CalendarHtml(*db, items, false, bestand);
        } else if (token == u"_TESTSHOWHOLI"_s) {
            QList<int32_t> jaren;
            jaren.reserve(TCmpKalender::LaatsteJaar - TCmpKalender::EersteJaar + 1);
            // Years run from the last to the first, both included, which explains the + 1 above: a
            // range of 2020 to 2022 would give 2022, 2021, 2020.
            for (int32_t jaar = TCmpKalender::LaatsteJaar; jaar >= TCmpKalender::EersteJaar; --jaar)
                jaren.append(jaar);
            Nsrapporthelper::HolidaysHtml(jaren, false, bestand);
        } else if (token == u"_TESTSHOWMAT"_s) {
            std::vector<ClsMateriaalRecord> materialen;
            db->materialen.voorElk([&](const ClsMateriaalRecord& m) {
                // Records with Id 0 are not real entries and stay out of the list.
                if (m.Id != 0)
                    materialen.push_back(m);
            });
            Nsprogrammasettings::ReadMaterialList();
            Nsrapporthelper::MaterialListHtml(*db, materialen, false, bestand);
        } else if (token == u"_TESTSHOWMATUNCH"_s) {
            ClsNietGekoppeldMateriaal lijst;
            lijst.CollectLinkedFiles(*db);
            QString map = db->materiaalLokatie();
            // The folder is given a closing separator unless it has one: "/data/mat" becomes
            // "/data/mat/". An empty location stays empty, since adding a slash would turn it into
            // the root folder.
            if (!map.isEmpty() && !map.endsWith(u'/') && !map.endsWith(u'\\'))
                map += u'/';
            lijst.ScanFolder(map);
            Nsprogrammasettings::ReadUnlinkedMaterialList();
            Nsrapporthelper::UnlinkedMaterialHtml(*db, lijst.Files, false, bestand);
        } else if (token == u"_TESTSHOWPERSLIST"_s) {
            QList<int32_t> ids;
            ids.reserve(qsizetype(db->personen.aantal()));
            db->personen.voorElk([&](const ClsPersoonRecord& p) { ids.append(int32_t(p.Id)); });
            Nsprogrammasettings::ReadPersonsList();
            Nsrapporthelper::PersonsListHtml(*db, ids, false, bestand);
        } else if (token == u"_TESTSHOWGROU"_s || token == u"_TESTSHOWGROUPERS"_s) {
            groependump(*db, bestand, token == u"_TESTSHOWGROUPERS"_s);
        } else if (token == u"_TESTSHOWSCRNSTRU"_s) {
            QStringList formulieren;
            verzamelFormulieren(eerste, formulieren);
            ClsRapportIntern rapport(Vertaal(u"DFM-bestanden"_s), bestand);
            for (const QString& formulier : formulieren) {
                uint32_t lengte = 0;
                TekstCodering codering = TekstCodering::Ansi;
                // The form texts follow each other directly in the report, with no name or
                // separator between them.
                rapport.tekst += LeesTekstbestand(formulier, lengte, codering);
            }
            rapport.finish();
        } else if (token == u"_TESTSHOWCHRO"_s) {
            // A write failure in this dump and the next leaves as an exception from schrijfUtf16,
            // not as a message.
            schrijfUtf16(bestand, Levensloopregels(venster));
        } else if (token == u"_TESTSHOWKINS"_s) {
            schrijfUtf16(bestand, Verwantenregels(venster));
        } else {
            // False tells the caller that this service does not know the token; the message is
            // left untouched.
            return false;
        }
        return true;
    };
}

} // namespace NsSjabloontestdienst
