#pragma once
// Helpers for the tests of the GEDCOM writer: settings for a version and character set,
// and the physical lines a writer has collected in memory.

#include "gedcom/ClsGedcomSchrijver.h"
#include "gedcom/NsGedcomCodering.h"
#include "platform/NsTekstcodec.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace gedcomtest {

// Template test mode, so the header carries fixed values; the program's own tags on.
inline ClsGedcomExportInstellingen Instellingen(int versie, int karakterset = NsGedcomCodering::Utf8,
                                                bool eigenTags = true)
{
    ClsGedcomExportInstellingen i;
    i.gedcom.ExportVersion = versie;
    i.gedcom.CharacterSet = karakterset;
    i.gedcom.ExportNonStandardTags = eigenTags;
    i.sjabloontest = true;
    i.programmaversie = QStringLiteral("11.0");
    return i;
}

// The physical lines written so far, for a writer with UTF-8 output; each line must end
// in CR LF.
inline QStringList Regels(ClsGedcomSchrijver& schrijver)
{
    const QString tekst = NsTekstcodec::vanUtf8(schrijver.NeemUitvoer());
    QStringList regels = tekst.split(QStringLiteral("\r\n"));
    if (!regels.isEmpty() && regels.back().isEmpty())
        regels.removeLast();
    else
        regels.append(QStringLiteral("<geen CR LF aan het einde>"));
    return regels;
}

// Lines as standard strings, which the test framework prints readably.
inline std::vector<std::string> Std(const QStringList& regels)
{
    std::vector<std::string> uit;
    for (const QString& r : regels)
        uit.push_back(r.toStdString());
    return uit;
}

// Writes through a fresh writer in memory and gives its physical lines.
template <typename Schrijf>
std::vector<std::string> Geschreven(const ClsGedcomExportInstellingen& instellingen, Schrijf schrijf)
{
    ClsGedcomSchrijver schrijver(instellingen);
    schrijf(schrijver);
    return Std(Regels(schrijver));
}

// Bytes as readable text for failure messages.
inline std::string Zichtbaar(const QByteArray& bytes)
{
    std::string uit;
    static const char hex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            uit += static_cast<char>(b);
        } else {
            uit += "\\x";
            uit += hex[b >> 4];
            uit += hex[b & 0xF];
        }
    }
    return uit;
}

// Expected lines as 7.0 writes them: without the blank behind a tag that has no value.
inline std::vector<std::string> Als70(std::vector<std::string> regels)
{
    for (std::string& r : regels) {
        if (r.empty() || r.back() != ' ')
            continue;
        const std::string kern = r.substr(0, r.size() - 1);
        const auto blanks = std::count(kern.begin(), kern.end(), ' ');
        const auto eerste = kern.find(' ');
        if (blanks == 1 || (blanks == 2 && kern[eerste + 1] == '@'))
            r = kern;
    }
    return regels;
}

} // namespace gedcomtest
