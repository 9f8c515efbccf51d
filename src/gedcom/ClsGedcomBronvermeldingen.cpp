// The citations of a person, a family or a name: kept as lines of the note
// (GedcomBronvermelding), and those whose source gives no text counted and named when the
// run ends.

#include "gedcom/ClsGedcom.h"

#include "database/ClsDatabase.h"
#include "util/GedcomBronvermelding.h"
#include "gedcom/GedcomTagMap.h"
#include "util/NsNotitieregel.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

QString ClsGedcom::ReadOwnCitation(bool name)
{
    const ClsGedcomLine& regel = Cursor.CurrentRecord();
    const int32_t index = Cursor.RecordLine();
    const QString genoemd = regel.Pointer().isEmpty() ? u"SOUR"_s : regel.Pointer().toString();
    // The QUAY is read here: the source reader reads the citation's lines as its text.
    GedcomBronvermelding::Vermelding vermelding;
    vermelding.naam = name;
    const std::vector<ClsGedcomLine>& regels = Lines();
    bool inData = false;
    for (size_t i = size_t(Cursor.CurrentLine()); i < regels.size() && regels[i].Level > regel.Level; ++i) {
        if (regels[i].Level == regel.Level + 1)
            inData = regels[i].Tag == GedcomTag::DATA;
        // The note line keeps the citation's source text and certainty only.
        if (inData && regels[i].Level == regel.Level + 2 && regels[i].Tag == GedcomTag::DATE
            && !regels[i].Value().trimmed().isEmpty())
            CountNotKept(u"DATA DATE "_s + regels[i].Value().trimmed().toString(), int32_t(i));
        if (regels[i].Level == regel.Level + 1 && regels[i].Tag == GedcomTag::QUAY) {
            const QString waarde = regels[i].Value().trimmed().toString();
            bool getal = false;
            const int zekerheid = waarde.toInt(&getal);
            // GEDCOM knows the certainties 0 to 3; another value is no certainty, and is
            // named as an event's citation names it.
            if (getal && zekerheid >= 0 && zekerheid <= 3)
                vermelding.zekerheid = zekerheid;
            else if (!waarde.isEmpty())
                CountNotKept(u"QUAY "_s + waarde, int32_t(i));
        }
    }
    vermelding.bron = Db().bronnen.geefTekst(ReadSourceText());
    if (vermelding.bron.trimmed().isEmpty()) {
        m_citationsNotKept.emplace_back(index, genoemd);
        return {};
    }
    const QString tekst = GedcomBronvermelding::Regel(vermelding);
    // The export finds the source by its text: a text made one line is a source of its own.
    Db().bronnen.tekstId(GedcomBronvermelding::LeesRegel(tekst)->bron, true);
    return tekst;
}

QString ClsGedcom::NoteCitationLines(const std::vector<Notitiebron>& citations)
{
    QString regels;
    for (const Notitiebron& bron : citations) {
        GedcomBronvermelding::Vermelding vermelding;
        vermelding.bron = Db().bronnen.geefTekst(bron.bron);
        if (vermelding.bron.trimmed().isEmpty())
            continue;
        for (const Notitiebron::Detail& d : bron.details) {
            if (d.label == NsNotitieregel::Zekerheid)
                vermelding.zekerheid = d.tekst.toInt();
            else
                CountNotKept(u"DATA DATE "_s + d.tekst, d.regel);
        }
        const QString tekst = GedcomBronvermelding::Regel(vermelding);
        // The export finds the source by its text, as it finds a citation of the record's own.
        Db().bronnen.tekstId(GedcomBronvermelding::LeesRegel(tekst)->bron, true);
        regels = AppendLine(regels, tekst);
    }
    return regels;
}

QString ClsGedcom::BronvermeldingenNietOvergenomenMelding(qsizetype aantal, const QStringList& namen)
{
    return QString::number(aantal) + Vertaal(u" bronvermeldingen niet overgenomen (bron zonder tekst): "_s)
         + namen.join(u", "_s);
}

void ClsGedcom::LogCitationsNotKept()
{
    constexpr qsizetype GenoemdeNamen = 10;
    QStringList namen;
    for (const auto& [index, genoemd] : m_citationsNotKept) {
        if (namen.size() == GenoemdeNamen) {
            namen << u"…"_s;
            break;
        }
        namen << genoemd + Vertaal(u" (regel "_s) + QString::number(index + 1) + u')';
    }
    if (!m_citationsNotKept.empty())
        Log(BronvermeldingenNietOvergenomenMelding(qsizetype(m_citationsNotKept.size()), namen), 1);
    m_citationsNotKept.clear();
}
