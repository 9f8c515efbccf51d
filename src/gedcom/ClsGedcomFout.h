#pragma once
// The error that ends a GEDCOM import: its Dutch message is what the import logs before it
// stops.

#include <QString>
#include <cstdint>
#include <stdexcept>

class ClsGedcomFout : public std::runtime_error {
public:
    // regel: the file's line the error is found at; 0 when it belongs to no one line.
    explicit ClsGedcomFout(const QString& melding, int32_t regel = 0)
        : std::runtime_error(melding.toStdString()), m_melding(melding), m_regel(regel) {}

    const QString& melding() const noexcept { return m_melding; }
    int32_t regel() const noexcept { return m_regel; }

private:
    QString m_melding;
    int32_t m_regel = 0;
};
