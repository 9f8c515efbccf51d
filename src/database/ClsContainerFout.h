#pragma once
// Raised by the unpacking of a tree container when the container cannot be opened, its
// leading record is cut short or a name-length word is cut short. The message is Dutch
// ("Leesfout" for the reads); the opening of the tree catches it.

#include <QString>
#include <stdexcept>

class ClsContainerFout : public std::runtime_error {
public:
    explicit ClsContainerFout(const QString& melding)
        : std::runtime_error(melding.toStdString()), m_melding(melding) {}

    const QString& melding() const noexcept { return m_melding; }

private:
    QString m_melding;
};
