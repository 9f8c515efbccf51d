#pragma once
// The one exception of the table store. Its message is Dutch and names the table (by its
// translated alias or its file name); the same text is written to the log before it is
// raised, so that a caller who only catches still leaves a trace.

#include "util/ClsLog.h"

#include <QString>
#include <stdexcept>

class ClsTabelFout : public std::runtime_error {
public:
    explicit ClsTabelFout(const QString& melding)
        : std::runtime_error(melding.toStdString()), m_melding(melding) {}

    const QString& melding() const noexcept { return m_melding; }

    // Logs the text at FOUT and raises it.
    [[noreturn]] static void gooi(const QString& melding)
    {
        ClsLog::Instantie().Fout(melding);
        throw ClsTabelFout(melding);
    }
    // Logs the text at CORRUPT (damaged data found) and raises it.
    [[noreturn]] static void gooiCorrupt(const QString& melding)
    {
        ClsLog::Instantie().Corrupt(melding);
        throw ClsTabelFout(melding);
    }

private:
    QString m_melding;
};
