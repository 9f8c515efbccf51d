// What the import passes over by design, named when the run ends: the submission record,
// the records that nothing read refers to, and the records of another program's own.

#include "gedcom/ClsGedcom.h"

#include "gedcom/GedcomTagMap.h"
#include "util/Vertaal.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// The names one message lists. The count in front of them still covers every record: twelve
// records give "12", ten names and one "…".
constexpr qsizetype GenoemdeNamen = 10;

// "N GEDCOM-records niet overgenomen (reason): name (regel n), …"
QString Melding(qsizetype aantal, const QString& reden, const QStringList& namen)
{
    return QString::number(aantal) + Vertaal(u" GEDCOM-records niet overgenomen ("_s) + reden + u"): "_s
         + namen.join(u", "_s);
}

} // namespace

// An index outside the marks is ignored, so the caller need not check it.
void ClsGedcom::MarkRecordRead(int32_t lineIndex)
{
    if (lineIndex >= 0 && size_t(lineIndex) < m_recordsRead.size())
        m_recordsRead[size_t(lineIndex)] = true;
}

// This starts the marks afresh, so it has to run before the first MarkRecordRead: a mark set
// earlier is lost. One pass over the lines groups the level 0 records without a known tag by their
// tag, in the order in which the tags first appear.
void ClsGedcom::FindForeignRecords()
{
    // A bit a line: a file of millions of records asks no more of it.
    m_recordsRead.assign(size_t(LineCount()), false);
    m_foreignRecords.clear();
    QHash<QString, size_t> index;
    const std::vector<ClsGedcomLine>& regels = Lines();
    const std::vector<std::pair<int32_t, QString>>& recordtags = UnknownRecordTags();
    size_t volgende = 0;
    // This points into m_foreignRecords, which moves when it grows. Every level 0 line drops the
    // pointer, and it is taken again only after the push_back.
    Recordsoort* huidig = nullptr;
    for (size_t i = 0; i < regels.size(); ++i) {
        const ClsGedcomLine& regel = regels[i];
        if (regel.Level != 0) {
            // Lines under a record with a known tag find a null pointer here and are not counted.
            if (huidig != nullptr)
                ++huidig->regels;
            continue;
        }
        huidig = nullptr;
        // A line of blanks ends a record but begins none; a known tag is none of another
        // program's own.
        if (regel.TextsEnd() == nullptr || regel.Tag != 0)
            continue;
        while (volgende < recordtags.size() && recordtags[volgende].first < int32_t(i))
            ++volgende;
        // A record with an id names its own tag after it.
        const QString tag = volgende < recordtags.size() && recordtags[volgende].first == int32_t(i)
                                ? recordtags[volgende].second
                                : regel.Token().toString();
        auto plek = index.constFind(tag);
        if (plek == index.constEnd()) {
            // The hash holds the position, which stays right when the vector grows.
            plek = index.insert(tag, m_foreignRecords.size());
            m_foreignRecords.push_back({tag, int32_t(i), 0, 0});
        }
        huidig = &m_foreignRecords[plek.value()];
        // The record's own line counts as a line too: a record with three lines below it adds 1 to
        // the records and 4 to the lines.
        ++huidig->aantal;
        ++huidig->regels;
    }
}

// Runs once the reading has set its marks and while the lines are still held. It only prepares the
// messages; LogRecordsNotKept writes them.
void ClsGedcom::FindRecordsNotKept()
{
    m_recordsNotKept.clear();
    QStringList geenPlaats;
    QStringList ongebruikt;
    qsizetype aantalGeenPlaats = 0;
    qsizetype aantalOngebruikt = 0;
    const auto noem = [](QStringList& lijst, qsizetype& aantal, const QString& naam) {
        if (++aantal <= GenoemdeNamen)
            lijst << naam;
        else if (aantal == GenoemdeNamen + 1)
            lijst << u"…"_s;
    };
    const std::vector<ClsGedcomLine>& regels = Lines();
    for (const ClsGedcomXReference& r : References().Entries()) {
        const char16_t* soort = nullptr;
        switch (r.Tag) {
        case GedcomRecord::SUBN: soort = u"SUBN"; break;
        case GedcomRecord::SOUR: soort = u"SOUR"; break;
        case GedcomRecord::NOTE: soort = u"NOTE"; break;
        case GedcomRecord::REPO: soort = u"REPO"; break;
        // This goes on with the next reference, so other kinds, such as persons and families, are
        // not reported here.
        default: continue;
        }
        // A submission record is reported even when it was marked. For the other kinds, an index
        // outside the marks counts as not read.
        if (r.Tag != GedcomRecord::SUBN && r.LineIndex >= 0 && size_t(r.LineIndex) < m_recordsRead.size()
            && m_recordsRead[size_t(r.LineIndex)])
            continue;
        // The record's own line stays while the run reads: its token is the id.
        QString naam = QString::fromUtf16(soort);
        if (r.LineIndex >= 0 && size_t(r.LineIndex) < regels.size() && !regels[size_t(r.LineIndex)].Token().isEmpty())
            naam += u' ' + regels[size_t(r.LineIndex)].Token().toString();
        naam += Vertaal(u" (regel "_s) + QString::number(r.LineIndex + 1) + u')';
        if (r.Tag == GedcomRecord::SUBN)
            noem(geenPlaats, aantalGeenPlaats, naam);
        else
            noem(ongebruikt, aantalOngebruikt, naam);
    }
    if (aantalGeenPlaats > 0)
        m_recordsNotKept << Melding(aantalGeenPlaats, Vertaal(u"de stamboom heeft er geen plaats voor"_s), geenPlaats);
    if (aantalOngebruikt > 0)
        m_recordsNotKept << Melding(aantalOngebruikt, Vertaal(u"niets in de stamboom verwijst ernaar"_s), ongebruikt);
    if (!m_foreignRecords.empty()) {
        int64_t records = 0;
        int64_t aantalRegels = 0;
        QStringList namen;
        for (const Recordsoort& soort : m_foreignRecords) {
            records += soort.aantal;
            aantalRegels += soort.regels;
            // The totals above are added before this test, so they include the kinds that are not
            // named. The "…" makes the list one longer than the limit, which stops a second one.
            if (namen.size() == GenoemdeNamen) {
                namen << u"…"_s;
                continue;
            }
            if (namen.size() > GenoemdeNamen)
                continue;
            QString naam = soort.tag + Vertaal(u" (regel "_s) + QString::number(soort.eersteRegel + 1);
            // A tag seen three times from index 41 on reads "tag (regel 42, 3 keer)"; one seen
            // once gives only its line.
            if (soort.aantal > 1)
                naam += u", "_s + QString::number(soort.aantal) + Vertaal(u" keer"_s);
            namen << naam + u')';
        }
        m_recordsNotKept << QString::number(records) + Vertaal(u" GEDCOM-records van een ander programma niet overgenomen ("_s)
                                + QString::number(aantalRegels) + Vertaal(u" regels): "_s) + namen.join(u", "_s);
    }
    m_foreignRecords.clear();
}

void ClsGedcom::LogRecordsNotKept()
{
    for (const QString& melding : std::as_const(m_recordsNotKept))
        Log(melding, 1);
    // Emptied after writing, so a second call does not repeat the messages.
    m_recordsNotKept.clear();
}
