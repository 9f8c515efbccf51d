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

    // False when the folder could not be made (the file services' last error says why).
    bool isGeldig() const { return !m_pad.isEmpty(); }
    QString pad() const { return m_pad; }
    // The path of naam inside the folder; empty when the folder was not made.
    QString bestandspad(const QString& naam) const;

private:
    QString m_pad;
};
