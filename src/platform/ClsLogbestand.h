#pragma once
// The sink of the program log: a file of its own, written with the system's calls directly
// and never through the replaceable file services, so that a failure injected into the data
// files (or a real one) can never land in the middle of a log line, and a line of the log
// can never take a step of a save.
//
// Every line is written whole or not at all: a write that fails or stops short is cut back
// to where the line began, so that later lines stay aligned (the log is UTF-16, where one
// stray byte would shift every later character). The file is opened without following a
// link at its name.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <sys/types.h>

class ClsLogbestand {
public:
    enum class Opening {
        Geopend,
        IsLink,     // a link stands at the name: nothing is opened, nothing is created
        Mislukt,
    };

    ClsLogbestand() = default;
    ~ClsLogbestand() { sluit(); }
    ClsLogbestand(const ClsLogbestand&) = delete;
    ClsLogbestand& operator=(const ClsLogbestand&) = delete;

    // Opens the file for appending. A missing or empty file, and one that does not begin
    // with kop (or begins with kop and as many zero bytes), is started anew with kop. A file of an odd length (a line cut off within a
    // character) is cut back to an even one.
    Opening open(const QString& pad, const QByteArray& kop);
    // Appends the bytes as one piece; false when they are not all written (nothing of
    // them then stays in the file).
    bool schrijf(const QByteArray& bytes);
    void sluit();
    bool isOpen() const { return m_fd >= 0; }
    // Removes the file at pad (a link there itself, never its target).
    static bool verwijder(const QString& pad);

    // For tests: the call that writes (write(2) unless replaced); gives the previous one.
    using Schrijffunctie = ssize_t (*)(int fd, const void* data, size_t aantal);
    static Schrijffunctie zetSchrijffunctie(Schrijffunctie functie);

private:
    int m_fd = -1;
};
