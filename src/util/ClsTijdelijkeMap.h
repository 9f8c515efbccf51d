#pragma once
// A folder of its own for the length of a scope, made through the file services and removed
// with everything in it at the scope's end.

#include <QString>

class ClsTijdelijkeMap {
public:
    // Under the system's folder for temporary files, named after the program.
    ClsTijdelijkeMap();
    // voorvoegsel: the folder's path up to the characters that make it unique.
    explicit ClsTijdelijkeMap(const QString& voorvoegsel);
    ~ClsTijdelijkeMap();
    ClsTijdelijkeMap(const ClsTijdelijkeMap&) = delete;
    ClsTijdelijkeMap& operator=(const ClsTijdelijkeMap&) = delete;

    // False when the folder could not be made; fout() then says why.
    bool isGeldig() const { return !m_pad.isEmpty(); }
    // The error (errno) of the make that failed, taken where it failed; 0 when it was made.
    int fout() const { return m_fout; }
    // The folder the new folder was to be made in.
    QString bovenmap() const { return m_bovenmap; }
    QString pad() const { return m_pad; }
    // The path of naam inside the folder; empty when the folder was not made.
    QString bestandspad(const QString& naam) const;

private:
    QString m_pad;
    QString m_bovenmap;
    int m_fout = 0;
};
