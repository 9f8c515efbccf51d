#include "gedcom/ClsGedcom.h"

#include "database/ClsBulkinvoer.h"
#include "database/ClsDatabase.h"
#include "gedcom/ClsGedcomFout.h"
#include "gedcom/ClsGedcomTeruggave.h"
#include "platform/NsGeheugen.h"
#include "store/ClsBestandMetTekstrecords.h"
#include "store/ClsTabelFout.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <new>

using namespace Qt::StringLiterals;

namespace {

QString StopLine(int32_t line)
{
    return Vertaal(u"Het importeren van de GEDCOM is gestopt op regel "_s) + QString::number(line);
}

// The message an error that ends the import is logged with.
QString Message(const std::exception& fout)
{
    if (const auto* g = dynamic_cast<const ClsGedcomFout*>(&fout))
        return g->melding();
    if (const auto* t = dynamic_cast<const ClsTabelFout*>(&fout))
        return t->melding();
    if (dynamic_cast<const std::bad_alloc*>(&fout))
        return u"Onvoldoende geheugen"_s;
    return QString::fromUtf8(fout.what());
}

QString SizeText(int64_t bytes)
{
    return Nsstringtool::SizeToText(uint32_t(std::clamp<int64_t>(bytes, 0, std::numeric_limits<uint32_t>::max())));
}

}

ClsGedcom::ClsGedcom(ProgressCallback onProgress, LogCallback onLog, StatusCallback onStatus)
    : m_onProgress(std::move(onProgress)), m_onLog(std::move(onLog)), m_onStatus(std::move(onStatus))
{
    zetNaam(u"GEDCOM-import"_s);
}

ClsGedcom::~ClsGedcom()
{
    // The thread reads this object's members: it must have ended before they go.
    beeindig();
}

void ClsGedcom::SetOnEnd(EndCallback onEnd)
{
    if (!onEnd) {
        wisBijEinde();
        return;
    }
    zetBijEinde([this, onEnd = std::move(onEnd)](ClsThreadBasis&) { onEnd(*this); });
}

void ClsGedcom::Stop()
{
    // A run under way marks itself cancelled where it sees the stop; one that had passed
    // its last look at it is complete and stays so. One that never came that far (not
    // started, or stopped before its body ran) is cancelled here. The stop is asked before
    // the look is read, so that a run that missed it has already passed its look.
    vraagStop();
    if (!m_laatsteKijkVoorbij)
        Cancelled = true;
    beeindig();
}

void ClsGedcom::StopMetFout(const QString& message, int32_t line)
{
    Cancelled = true;
    Terminate();
    Log(message, 1);
    Log(StopLine(line), 1);
    if (!Stopreden.isEmpty())
        return;
    Stopreden = message;
    while (Stopreden.endsWith(u'.'))
        Stopreden.chop(1);
    if (line > 0)
        Stopreden += u" ("_s + Vertaal(u"regel "_s) + QString::number(line) + u')';
}

void ClsGedcom::voerUit()
{
    Execute();
}

void ClsGedcom::Log(const QString& text, int32_t level)
{
    MessageText = text;
    LogLevel = level;
    if (m_onLog)
        synchroniseer([this] { m_onLog(MessageText, LogLevel); });
}

void ClsGedcom::ShowStatus(const QString& text)
{
    MessageText = text;
    if (m_onStatus)
        synchroniseer([this] { m_onStatus(MessageText); });
}

void ClsGedcom::ReportProgress(int32_t maximum, int32_t position)
{
    ProgressMaximum = maximum;
    ProgressPosition = position;
    if (m_onProgress)
        synchroniseer([this] { m_onProgress(ProgressMaximum, ProgressPosition); });
}

int32_t ClsGedcom::NewRelationId()
{
    if (!Database)
        return 0;
    // The tree knows only the ids it holds; the ids drawn for this file are stored later.
    static constexpr int Pogingen = 1000;
    for (int i = 0; i < Pogingen; ++i) {
        const uint32_t id = Database->nieuwRelatieRecord();
        if (!m_drawnRelationIds.contains(id)) {
            m_drawnRelationIds.insert(id);
            return int32_t(id);
        }
    }
    throw ClsGedcomFout(u"Geen vrij relatienummer"_s);
}

std::vector<ClsKoppelingRecord>& ClsGedcom::NewLinks()
{
    std::vector<ClsKoppelingRecord>* links = Database ? Database->bulkKoppelingen() : nullptr;
    if (!links)
        throw ClsGedcomFout(Vertaal(u"Koppelingen konden niet worden opgeslagen"_s));
    return *links;
}

bool ClsGedcom::ReserveLinks(int32_t linkRecords)
{
    try {
        NewLinks().reserve(size_t(std::max(linkRecords, 0)));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

void ClsGedcom::ReserveMemory(ClsBestandMetTekstrecords& table, int64_t byteCount, int64_t recordCount)
{
    const QString message = u"Te weinig geheugen "_s + table.alias();
    if (!table.reserveer(byteCount, recordCount)) {
        ClsLog::Instantie().Fout(message);
        throw ClsGedcomFout(message);
    }
}

std::pair<int64_t, int64_t> ClsGedcom::TextTableMemoryUse(const ClsBestandMetTekstrecords& table)
{
    return {table.beeldgrootte(), table.beeldcapaciteit()};
}

void ClsGedcom::ReportMemoryUse()
{
    const auto regel = [this](const QString& label, const ClsBestandMetTekstrecords& table) {
        const auto [grootte, blok] = TextTableMemoryUse(table);
        Log(label + SizeText(grootte) + u'/' + SizeText(blok), 0);
    };
    regel(u"Geheugengebruik notitie: "_s, Database->notities);
    regel(u"Geheugengebruik bron: "_s, Database->bronnen);
}

QString ClsGedcom::IngekortMelding(int32_t regel)
{
    return Vertaal(u"Het bestand lijkt ingekort: het eindigt op regel "_s) + QString::number(regel)
        + Vertaal(u" zonder 0 TRLR"_s);
}

void ClsGedcom::Execute()
{
    ClsDatabase* const database = Nskestrum::OpenDatabase;
    if (!database)
        return;
    Database = database;
    IngekortOpRegel = 0;
    m_laatsteKijkVoorbij = false;
    m_gedcom7 = false;
    Stopreden.clear();
    m_drawnRelationIds.clear();
    m_familyLinks.clear();
    m_childLinkPlaces.clear();
    m_labelvormen = NsNotitieregel::Labelvormen();

    Log(Vertaal(u"Initialiseer GEDCOM-import"_s), 0);
    SetNextPersonId(int32_t(database->volgendPersoonId()));
    NextLinkSlot = int32_t(database->koppelingen.aantal());
    const bool testInfo = Nskestrum::BetaBuild || Nskestrum::RcBuild;
    // Every record is appended while the file is read and each list sorted once when the
    // run ends, on every way out (a failed sort is logged below).
    ClsBulkinvoer bulkinvoer(*database);

    try {
        OpenFile();
        CheckStructure();
        // A file that breaks off imports what it holds, but nothing may pass it off as whole.
        if (!StopRequested() && !HeeftTrailer() && LineCount() > 0) {
            IngekortOpRegel = LineCount();
            Log(IngekortMelding(IngekortOpRegel), 1);
        }
        ReserveMemory(database->notities, NoteTextSize(), NoteCount());
        ReserveMemory(database->bronnen, SourceTextSize(), SourceCount());
        if (testInfo)
            ReportMemoryUse();
        if (StopRequested())
            Cancelled = true;
        RegisterFactHandlers();
        RegisterNameHandlers();
        FindForeignRecords();
        Process();
        if (StopRequested())
            Cancelled = true;
        else
            FindRecordsNotKept();
        m_laatsteKijkVoorbij = true;
    } catch (const std::exception& fout) {
        const auto* gedcomfout = dynamic_cast<const ClsGedcomFout*>(&fout);
        StopMetFout(Message(fout), gedcomfout && gedcomfout->regel() > 0 ? gedcomfout->regel() : LineCount());
    }
    // The file is no longer read: the sorts that end the bulk entry do not hold it in
    // memory beside the tree.
    Cursor.LaatLos();
    LaatInvoerLos();
    // A run that ended early (a stop or an error) still leaves the link index whole and in
    // order, and the persons it added in the person list's order.
    try {
        m_familyLinks.clear();
        m_childLinkPlaces.clear();
        if (!bulkinvoer.beeindig())
            throw ClsGedcomFout(Vertaal(u"Koppelingen konden niet worden opgeslagen"_s));
    } catch (const std::exception& fout) {
        Log(Message(fout), 1);
        Cancelled = true;
    }

    LogUnsupportedTags();
    if (!Cancelled) {
        LogMediaFilesNotKept();
        LogCitationsNotKept();
        LogNotKept();
        LogRecordsNotKept();
    }
    if (testInfo)
        ReportMemoryUse();
    ReportProgress(0, 0);
    ResetAfterRun();
}

void ClsGedcom::ResetAfterRun()
{
    ConvertName = true;
    ConvertPrefix = true;
    UnknownToNote = false;
    ImportUserSettings = false;
    m_familyLinks = {};
    m_childLinkPlaces = {};
    m_drawnRelationIds.clear();
    m_mediaFiles = {};
    m_mediaFilesKept = {};
    m_citationMedia = {};
    m_citationsNotKept = {};
    m_bindingsNotKept = {};
    m_bindingLines = {};
    m_notKept = {};
    m_notKeptLines = {};
    m_recordsRead = {};
    m_foreignRecords = {};
    m_recordsNotKept = {};
    m_stampDate = ClsDatum();
    RecordId.clear();
    Database = nullptr;
}

void ClsGedcom::Process()
{
    const QString titel = Vertaal(u"GEDCOM-bestand verwerken"_s);
    Log(titel, 0);
    ShowStatus(titel);
    const int32_t maximum = PersonCount() + FamilyCount();
    int32_t processed = 0;
    // The note and source texts grow by hundreds of megabytes in a large file: their new
    // pages are cleared beside this thread, a few megabytes ahead.
    constexpr size_t Voorsprong = size_t(4) << 20;
    NsGeheugen::AanwezigVooruit notities(Voorsprong);
    NsGeheugen::AanwezigVooruit bronnen(Voorsprong);
    // Every report waits for the main thread: a large file reports in steps of a thousandth.
    int64_t lastStep = -1;
    const auto voortgang = [&] {
        // The texts of 64 records lie far within the lead: the images are looked at that often.
        if (processed % 64 == 0) {
            Database->notities.volgBeeld(notities);
            Database->bronnen.volgBeeld(bronnen);
        }
        ++processed;
        const int64_t stap = maximum > 0 ? int64_t(processed) * 1000 / maximum : 0;
        if (stap != lastStep || processed == maximum) {
            lastStep = stap;
            ReportProgress(maximum, processed);
        }
    };

    if (Lines().empty()) {
        Log(Vertaal(u"Kan GEDCOM-bestand niet verwerken"_s), 1);
        // Nothing was imported: a run that reports success here would keep an empty tree.
        Cancelled = true;
        return;
    }

    // At most one entry per family record: the map is made once.
    m_familyLinks.reserve(FamilyCount());

    // Every file a medium names, before the lines go back to the system.
    FindMediaFiles();
    // What the families and persons below have read goes back to the system as they go.
    ClsGedcomTeruggave teruggave(*this, m_teruggavestuk);

    const int32_t kop = HeaderLine();
    Cursor.SetCurrentLine(kop);
    if (kop >= 0 && kop < LineCount() && Lines()[size_t(kop)].Tag == GedcomTag::HEAD && Cursor.AppendContinuation())
        ReadHeaderRecord();
    else
        Log(Vertaal(u"GEDCOM-bestand heeft geen HEADER record"_s), 1);

    for (const int32_t record : FamilyRecords()) {
        if (StopRequested())
            break;
        Cursor.SetCurrentLine(record);
        if (!Cursor.AppendContinuation())
            break;
        ReadFamilyRecord();
        teruggave.Gelezen(record);
        voortgang();
    }
    teruggave.GeefTerug();
    if (StopRequested())
        return;

    for (const int32_t record : PersonRecords()) {
        if (StopRequested())
            break;
        Cursor.SetCurrentLine(record);
        if (!Cursor.AppendContinuation())
            break;
        ReadPersonRecord();
        teruggave.Gelezen(record);
        voortgang();
    }
    if (StopRequested())
        return;

    Log(Vertaal(u"GEDCOM-bestand verwerken gereed"_s), 0);
}
