/*
 * Turns the lists of a tree into text, writes each text as one file, and switches the online
 * matching mode. The three text builders share one form: a header row, then a row per record, each
 * closed by Regeleinde. The Dump methods hand that text to schrijf, which makes the folder,
 * encodes the text and saves it. The two matching commands use neither the folder nor the files.
 */
#include "app/commands/ClsOntwikkelaarsmenu.h"

#include "database/ClsDatabase.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "store/NsKoppelingTekst.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QAction>

#include <QtEndian>

namespace {

const QString Regeleinde = QStringLiteral("\r\n");

} // namespace

ClsOntwikkelaarsmenu::ClsOntwikkelaarsmenu(QString map)
    : m_map(map.isEmpty() ? Nskestrumfolder::DocumentsFolder() + QStringLiteral("/KestrumDumpdata") : std::move(map))
{
}

QString ClsOntwikkelaarsmenu::PersonenTekst(const ClsDatabase& database)
{
    QString tekst = ClsPersoonRecord::FieldNames() + Regeleinde;
    database.personen.voorElk([&tekst](const ClsPersoonRecord& p) { tekst += p.FieldValues() + Regeleinde; });
    return tekst;
}

QString ClsOntwikkelaarsmenu::KoppelingenTekst(const ClsDatabase& database)
{
    QString tekst = NsKoppelingTekst::FieldNames() + Regeleinde;
    for (const ClsKoppelingRecord& k : database.koppelingen.records())
        tekst += NsKoppelingTekst::FieldValues(k) + Regeleinde;
    return tekst;
}

QString ClsOntwikkelaarsmenu::RelatiesTekst(ClsDatabase& database)
{
    QString tekst = ClsRelatieRecord::FieldNames() + Regeleinde;
    const uint32_t aantal = database.relaties.aantal();
    for (uint32_t n = 0; n < aantal; ++n) {
        // A fresh record for each slot, so that no field of the previous row can carry over into
        // this one.
        ClsRelatieRecord r;
        database.relaties.leesRecord(r, n);
        tekst += r.FieldValues() + Regeleinde;
    }
    return tekst;
}

bool ClsOntwikkelaarsmenu::schrijf(const QString& naam, const QString& tekst) const
{
    // The folder comes first: without it there is nowhere to save, and the text is not encoded at
    // all.
    if (!Bestandsdiensten().maakMap(m_map)) {
        ClsLog::Instantie().Fout(QStringLiteral("Kan map ") + m_map + QStringLiteral(" niet maken"));
        return false;
    }
    // Two bytes per UTF-16 unit, so 10 units take 20 bytes. size() counts units, not characters,
    // so a surrogate pair gets its 4 bytes. The array may start uninitialized because the
    // conversion below fills it whole.
    QByteArray bytes(tekst.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(tekst.utf16(), tekst.size(), bytes.data());
    QString fout;
    if (!ClsVeiligBestand::schrijfAlles(m_map + QLatin1Char('/') + naam, bytes, &fout)) {
        ClsLog::Instantie().Fout(m_map + QLatin1Char('/') + naam + QStringLiteral(": ") + fout);
        return false;
    }
    return true;
}

bool ClsOntwikkelaarsmenu::DumpPersonen(const ClsDatabase& database) const
{
    return schrijf(QStringLiteral("csvPersoon.txt"), PersonenTekst(database));
}

bool ClsOntwikkelaarsmenu::DumpKoppelingen(const ClsDatabase& database) const
{
    return schrijf(QStringLiteral("csvKoppeling.txt"), KoppelingenTekst(database));
}

bool ClsOntwikkelaarsmenu::DumpRelaties(ClsDatabase& database) const
{
    return schrijf(QStringLiteral("csvRelatie.txt"), RelatiesTekst(database));
}

bool ClsOntwikkelaarsmenu::DropMatches(ClsDatabase& database)
{
    return database.wisOnlineGegevens();
}

void ClsOntwikkelaarsmenu::PauzeerMatches(QAction& actie)
{
    constexpr uint32_t Actief = 0;
    constexpr uint32_t Offline = 2;
    // Taken before OnlineMode is overwritten; the mode, Tag and caption below all follow this one
    // answer. From 2 it gives mode 0, Tag 1 and "Pauzeer matches"; from 0 it gives mode 2, Tag 0
    // and "Start matches", so the caption names what the next click does.
    const bool herstarten = Nskestrum::OnlineMode == Offline;
    Nskestrum::OnlineMode = herstarten ? Actief : Offline;
    actie.setProperty("Tag", herstarten ? 1 : 0);
    actie.setText(Vertaal(herstarten ? QStringLiteral("Pauzeer matches") : QStringLiteral("Start matches")));
}
