#pragma once
// The line table of a template reader: the file that holds each running line number,
// for the template and the libraries joined behind it.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

class ClsSjabloonBestandenRegelnummer {
public:
    // The template and 19 libraries.
    static constexpr int MaximumBestanden = 20;

    // Adds a file with the number of its lines (line feeds, plus one when the text does not
    // end with one); false, with nothing added, when the table is full.
    bool VoegToe(const QString& naam, QStringView tekst);
    // The line within its own file of running line regel, or -1.
    int32_t RegelInBestand(int32_t regel) const;
    // The file of running line regel, or an empty text.
    QString NaamVanRegel(int32_t regel) const;
    int32_t Aantal() const { return static_cast<int32_t>(m_namen.size()); }
    bool IsVol() const { return Aantal() >= MaximumBestanden; }

private:
    int rijVan(int32_t regel, int32_t& eerder) const;

    std::vector<QString> m_namen;
    std::vector<int32_t> m_regels;
};
