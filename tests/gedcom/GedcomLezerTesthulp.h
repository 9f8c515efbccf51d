#pragma once
// Helpers for the tests of the import's first pass: a parser that records what it logs and
// hands out relation ids of its own, and the parse of a text as a UTF-8 file.

#include "gedcom/ClsGedcomFout.h"
#include "gedcom/ClsGedcomParser.h"
#include "util/Tekstbestand.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;

inline void PrintTo(const QString& tekst, std::ostream* uit)
{
    *uit << '"' << tekst.toStdString() << '"';
}

namespace gedcomlezertest {

class Parser : public ClsGedcomParser {
public:
    // Every log line as "level|text".
    QStringList log;
    // The stop request is set once this many lines have been tested for it; -1 never.
    int stopNa = -1;
    bool reserveerGelukt = true;
    int32_t gereserveerd = -1;
    int32_t volgendeRelatie = 1000;

    void Log(const QString& text, int32_t level) override { log.append(QString::number(level) + u'|' + text); }
    bool StopRequested() const override
    {
        if (stopNa < 0)
            return false;
        return m_getest++ >= stopNa;
    }

    // The texts of the level-1 lines.
    QStringList Fouten() const
    {
        QStringList fouten;
        for (const QString& regel : log) {
            if (regel.startsWith(u"1|"))
                fouten.append(regel.mid(2));
        }
        return fouten;
    }
    bool Gelogd(const QString& text) const { return log.contains(u"0|"_s + text) || log.contains(u"1|"_s + text); }

protected:
    int32_t NewRelationId() override { return volgendeRelatie++; }
    bool ReserveLinks(int32_t linkRecords) override
    {
        gereserveerd = linkRecords;
        return reserveerGelukt;
    }

private:
    mutable int m_getest = 0;
};

// The open phase and the structure check over the text as a file read as UTF-8 without a
// byte-order mark.
inline void Lees(Parser& parser, const QString& text,
                 TekstCodering codering = TekstCodering::Utf8ZonderBom)
{
    parser.SetImportParameters(text, int32_t(codering));
    parser.OpenFile();
    parser.CheckStructure();
}

inline std::unique_ptr<Parser> Lees(const QString& text)
{
    auto parser = std::make_unique<Parser>();
    Lees(*parser, text);
    return parser;
}

}
