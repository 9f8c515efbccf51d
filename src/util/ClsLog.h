#pragma once
// The one program log of the process: a UTF-16LE file beside the open family tree, one
// line per message in the form date|time|[0xTHREADID]|LEVEL|text. While no file is open,
// lines are dropped. Any thread may write; each line is written whole under the lock.
// The file has a sink of its own (ClsLogbestand), outside the replaceable file services:
// a failing data write never touches the log, and a failed log line never shifts the next.

#include "platform/ClsLogbestand.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <mutex>
#include <vector>

class ClsLog {
public:
    static ClsLog& Instantie();

    void Actie(const QString& tekst);
    void Corrupt(const QString& tekst);
    void Debug(const QString& tekst);          // only while Nskestrum::DebugLogging is on
    void Fout(const QString& tekst);
    void Informatie(const QString& tekst);
    void Waarschuwing(const QString& tekst);
    void Schrijf(const QString& tekst);        // a line with an empty level field
    // The same for many lines at once, written together: a clean-up that logs each of
    // thousands of items pays one write, not one per line.
    void SchrijfRegels(const std::vector<QString>& teksten);
    void Scheidingslijn();
    void DubbeleScheidingslijn();
    void LegeRegel();

    // While a bundle is alive (a command over many records holds one), lines gather in memory
    // and go out together: when a megabyte waits, when the first waiting line is a second
    // old, at once with a FOUT or CORRUPT line, and when the last bundle ends. Bundles nest
    // and hold for every thread; without one every line is written at once.
    class Bundel {
    public:
        Bundel();
        ~Bundel();
        Bundel(const Bundel&) = delete;
        Bundel& operator=(const Bundel&) = delete;
    };

    // Opens basis + ".log" (basis is a full path without extension) and appends to it. A
    // link at that name is not followed: the log stays closed and the user is told.
    void Open(const QString& basis);
    void Sluit();
    void SluitEnVerwijder();

    bool IsOpen() const;
    QString Bestandsnaam() const;

    // The line as it goes to the file, without its line end.
    static QString MaakRegel(const QString& tekst);

    ClsLog(const ClsLog&) = delete;
    ClsLog& operator=(const ClsLog&) = delete;

private:
    ClsLog() = default;
    ~ClsLog() = default;
    void SchrijfRegel(const QString& tekst);
    void schrijfTekst(const QString& tekst, bool dringend = false);
    void leegWachtendOnvergrendeld();
    void sluitOnvergrendeld();

    mutable std::recursive_mutex m_mutex;
    ClsLogbestand m_bestand;
    QString m_naam;
    int m_bundels = 0;
    QByteArray m_wachtend;
    std::chrono::steady_clock::time_point m_eersteWachtend;
};
