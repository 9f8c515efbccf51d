#pragma once
// The file-recovery worker (thread name "Bestandherstel"). It goes through the relation,
// group and condition tables, the link tables (not in check-only mode), the online-match
// and online value-add tables and then the text tables, and logs for each table whether it
// needs recovery.
//
// In check-only mode, as the main window starts it after every open, it changes no file;
// at the first table that needs recovery it sets the cleaning-advised flag and ends.
// A full run (under the maintenance dialog, or without one) packs every data table that
// holds deleted or damaged slots and builds its index anew (NsTabelherstel), drops the
// joins whose other half or one of whose ends is gone, deletes the texts of the shared
// lists that nothing uses, and rewrites every text table that holds deleted records or
// damaged stretches with its live texts alone. Each table is written complete beside the old file before it replaces it; a
// failure leaves the table as its files hold it and ends the run with the error text. It
// reports its progress to the dialog and ends with the dialog's end call, also after a stop
// or an error.

#include "platform/ClsThreadBasis.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <vector>

class ClsDatabase;
class ClsOnderhoudsvoortgang;

class ClsThreadBestandherstel : public ClsThreadBasis {
    Q_OBJECT
public:
    // The overall bar's maximum during a run, whatever the number of tables.
    static constexpr int32_t TotaalMaximum = 40;

    // Created suspended: start() lets it run. A full run registers its thread as the one the
    // tables serve while the maintenance dialog restricts them; dialoog may be null.
    ClsThreadBestandherstel(ClsDatabase& database, bool alleenControleren, ClsOnderhoudsvoortgang* dialoog = nullptr);
    ~ClsThreadBestandherstel() override;

    bool isAlleenControleren() const { return m_alleenControleren; }
    // Check-only: a table needs the clean-up. Full run: a table was cleaned up.
    bool isOpschonenAangeraden() const { return m_opschonenAangeraden.load(); }
    // The result of the run, valid once it has ended.
    bool isFoutOpgetreden() const { return m_foutOpgetreden; }
    const QString& foutmelding() const { return m_foutmelding; }
    // What a full run mended, one Dutch line per table ("Relatie: 3 verwijderde records
    // opgeruimd"); empty when every table was in order. Valid once it has ended.
    const QStringList& hersteld() const { return m_hersteld; }

    // A table needs recovery when its deleted records are not 0, are more than
    // packMinimum and at least packFactor percent of its records, which are not 0.
    static bool HeeftHerstelNodig(uint32_t verwijderd, uint32_t aantal, int32_t packMinimum, int32_t packFactor);
    // The error text of a run that an exception ended: the message between the two fixed
    // sentences, two line breaks on each side.
    static QString Fouttekst(const QString& melding);

protected:
    void voerUit() override;

private:
    // Check-only, one table: its name shown, its verdict logged; true when the run must end.
    bool tabel(const QString& alias, uint32_t verwijderd, uint32_t aantal);
    void controleren();
    void opschonen();
    template <class Soort, class Data, class Index>
    void pakDatatabel(Data& data, Index& index, const QString& logwoord);
    // gebruikt: the ids of the list's texts that records hold (NsTekstverwijzingen::GebruikteIds).
    void pakTekstTabel(class ClsBestandMetTekstrecords& tabel, const std::vector<uint32_t>& gebruikt);
    // A join table without the joins whose other direction is missing or whose ends name
    // no object of the tree; written once when one went.
    template <class Tabel>
    void herstelKoppelingen(Tabel& tabel, const QString& status);
    bool bestaatObject(int32_t soort, uint32_t id) const;
    void toonTabelVoortgang(uint32_t positie, uint32_t maximum);
    bool moetStoppen() const;
    void stapTotaal(int32_t stappen);
    void einde();
    // A call of the dialog on the main thread; nothing without a dialog.
    template <class Doe>
    void naarDialoog(Doe&& doe);

    ClsDatabase& m_database;
    bool m_alleenControleren;
    ClsOnderhoudsvoortgang* m_dialoog;
    int32_t m_packMinimum;
    int32_t m_packFactor;
    std::atomic<bool> m_opschonenAangeraden{false};
    bool m_foutOpgetreden = false;
    QString m_foutmelding;
    QStringList m_hersteld;
    int32_t m_totaalMax = TotaalMaximum;
    int32_t m_totaalPositie = 0;
};
