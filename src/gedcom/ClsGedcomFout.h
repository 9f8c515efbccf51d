#pragma once
// The error that ends a GEDCOM import: its Dutch message is what the import logs before it
// stops.

#include <QString>
#include <stdexcept>

class ClsGedcomFout : public std::runtime_error {
public:
    explicit ClsGedcomFout(const QString& melding)
        : std::runtime_error(melding.toStdString()), m_melding(melding) {}

    const QString& melding() const noexcept { return m_melding; }

private:
    QString m_melding;
};
