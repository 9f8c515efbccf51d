#pragma once
// One description of a settings file serves both its reader and its writer: the code walks
// the sections and keys in file order and hands each value, with its default, to a
// ClsIniVelden that either reads it from the file or writes it into it. Reader and writer
// then cannot disagree on a section, a key, a type or the order.
//
// Reading logs a value that is not a number, or that lies outside the range its use
// allows, as a CORRUPT line and gives the default instead.

#include "platform/ClsIniBestand.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <limits>

namespace NsIniVelden {

// The typed reads of the file format with a log line for a value that does not convert.
// A missing key or an empty value gives the default without a line.
int32_t LeesGetal(const ClsIniBestand& ini, QStringView sectie, QStringView sleutel, int32_t standaard);
bool LeesVlag(const ClsIniBestand& ini, QStringView sectie, QStringView sleutel, bool standaard);
// As LeesGetal, and a value outside minimum..maximum also gives the default, logged.
int32_t LeesGetalInBereik(const ClsIniBestand& ini, QStringView sectie, QStringView sleutel,
                          int32_t standaard, int32_t minimum, int32_t maximum);

// Saves the changes in the given encoding (one crash-safe save). A refused save drops
// them, so that the file object does not keep what never reached the disk, and raises.
void Bewaar(ClsIniBestand& ini, IniCodering codering);

// Runs schrijf, a write of the settings file pad by a command that goes on whatever comes
// of it: the values stay in force for this run. A refused write is logged once, with its
// file, and with Tonen told in Dutch with the cause of the call that failed ("<melding>:
// <oorzaak>."); false then. Window places and sizes are only logged.
enum class Bewaarmelding { Tonen, Loggen };
bool BewaarOfMeld(const QString& melding, const QString& pad, const std::function<void()>& schrijf,
                  Bewaarmelding soort = Bewaarmelding::Tonen);

// The CORRUPT line for a value read from the file and not used.
void MeldOngeldig(const ClsIniBestand& ini, QStringView sectie, QStringView sleutel,
                  const QString& reden);

} // namespace NsIniVelden

class ClsIniVelden {
public:
    enum class Richting { Lezen, Schrijven };

    ClsIniVelden(ClsIniBestand& ini, Richting richting) : m_ini(ini), m_richting(richting) {}

    bool leest() const { return m_richting == Richting::Lezen; }
    ClsIniBestand& ini() { return m_ini; }
    const QString& huidigeSectie() const { return m_sectie; }

    // The section of the keys that follow.
    void sectie(QStringView naam) { m_sectie = naam.toString(); }

    void vlag(QStringView sleutel, bool& waarde, bool standaard);
    void getal(QStringView sleutel, int32_t& waarde, int32_t standaard,
               int32_t minimum = std::numeric_limits<int32_t>::min(),
               int32_t maximum = std::numeric_limits<int32_t>::max());
    void tekst(QStringView sleutel, QString& waarde, const QString& standaard = QString());

private:
    ClsIniBestand& m_ini;
    Richting m_richting;
    QString m_sectie;
};
