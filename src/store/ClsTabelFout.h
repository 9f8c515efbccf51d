#pragma once
// The one exception of the table store, and the one place where a table failure is logged.
//
// Errors across the layers:
// - store: a table raises ClsTabelFout through gooi or gooiCorrupt, which write the text to
//   the log once, at FOUT or CORRUPT, as it is raised. Code that catches one never writes
//   its text to the log again: it rethrows it, adds its context (metContext, or a log line
//   of its own that says what the failure meant there), or answers with a result.
// - database: catches what the tables raise and answers false (or an empty result); the
//   failure is in the log already (ClsDatabase.h).
// - ui: tells the user what the database's false means; it writes no FOUT line of the
//   table's failure again. A window that meets a ClsTabelFout itself shows its text with
//   ToonGelogdeFout, which does not log (ClsVensterbasis.h).
//
// The message is Dutch and names the table (by its translated alias or its file name).

#include "util/ClsLog.h"

#include <QString>
#include <stdexcept>

class ClsTabelFout : public std::runtime_error {
public:
    const QString& melding() const noexcept { return m_melding; }
    // The error number (errno) of the file call that failed, taken where it failed, before
    // any clean-up could give the thread another; 0 when no file call failed.
    int fout() const noexcept { return m_fout; }

    // The error of a raise that follows no failed file call (a logical refusal, memory).
    static constexpr int GeenBestandsfout = 0;

    // Logs the text at FOUT and raises it, with the error of the failed file call, taken
    // where that call failed (never the thread's last error read after a clean-up).
    [[noreturn]] static void gooi(const QString& melding, int fout)
    {
        ClsLog::Instantie().Fout(melding);
        throw ClsTabelFout(melding, fout);
    }
    // Logs the text at CORRUPT (damaged data found) and raises it.
    [[noreturn]] static void gooiCorrupt(const QString& melding)
    {
        ClsLog::Instantie().Corrupt(melding);
        throw ClsTabelFout(melding, 0);
    }

    // The same failure with the caller's context after its text, for raising on; the log
    // keeps the line written when it was first raised.
    ClsTabelFout metContext(const QString& achtervoegsel) const { return ClsTabelFout(m_melding + achtervoegsel, m_fout); }

    // The error of the table failure that is being raised on this thread now, for code that
    // it leaves without a handler of its own (a command's block, whose end runs while the
    // failure passes); 0 when none is on its way. A raised failure counts until its handler
    // is done with it.
    static int foutOnderweg() noexcept { return s_onderweg.tabelfout != nullptr ? s_onderweg.fout : 0; }

    ClsTabelFout(const ClsTabelFout&) = default;
    ClsTabelFout& operator=(const ClsTabelFout&) = default;
    ~ClsTabelFout() override
    {
        if (s_onderweg.tabelfout == this)
            s_onderweg = {nullptr, 0};
    }

private:
    // Only raised through gooi and gooiCorrupt, so that every failure is logged once. The
    // raised object itself is the one on its way; copies made by handlers are not.
    ClsTabelFout(const QString& melding, int fout)
        : std::runtime_error(melding.toStdString()), m_melding(melding), m_fout(fout)
    {
        s_onderweg = {this, fout};
    }

    struct Onderweg {
        const ClsTabelFout* tabelfout;
        int fout;
    };
    static inline thread_local Onderweg s_onderweg{nullptr, 0};

    QString m_melding;
    int m_fout = 0;
};
