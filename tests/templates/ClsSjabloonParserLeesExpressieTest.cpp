/*
 * Checks how the parser reads the bracketed list of parameters after a token. A helper reads one
 * token, lets LeesExpressie read what follows, and turns each parameter into a short text that the
 * tables compare, together with the unread rest.
 */
#include "SjabloonTesthulp.h"

#include <gtest/gtest.h>

namespace {

// The parameters read after _SURN, each as kind:text or kind:number, and what is left.
struct Gelezen {
    QStringList parameters;
    QString rest;
};

Gelezen lees(const QString& lijst, const ClsSjabloonBlokContext& context = {})
{
    ClsSjabloonParser parser;
    // The token in front brings the reader to where LeesExpressie starts in a real run: just
    // behind a token.
    QString tekst = u"_SURN"_qs + lijst;
    ClsSjabloonBestand bron(nullptr, &tekst);
    bron.Open(true);
    // The cast chooses the constructor that takes a text; a bare nullptr could fit other pointer
    // types as well.
    ClsSjabloonBestand doel(nullptr, static_cast<QString*>(nullptr));
    int32_t index = 0;
    parser.Tokens().VolgendToken(bron, doel, index, context, false, false);
    ClsSjabloonParameters p;
    parser.LeesExpressie(bron, p, nullptr, context);
    Gelezen uit;
    for (const ClsSjabloonParameter& q : p)
        uit.parameters.append(QString::number(q.Soort) + u':'
                              + (q.Soort == ClsSjabloonParameter::SoortGetal ? QString::number(q.Getal) : q.Tekst)
                              + (q.Soort == ClsSjabloonParameter::SoortToken ? u'#' + QString::number(q.TokenId) : QString()));
    // The position is cut to the length, since mid should not start beyond the end.
    uit.rest = bron.Buffer().mid(std::min(bron.Positie(), bron.Lengte())).toString();
    return uit;
}

}

TEST(ClsSjabloonParserLeesExpressie, ReadsStringsNumbersTokensAndNames)
{
    struct Geval {
        const char* invoer;
        QStringList parameters;
        const char* rest;
    };
    // Without an opening bracket nothing is taken. A lone minus reads as 0, the comma before the
    // closing bracket adds no parameter, and 2147483648 wraps to the lowest 32-bit number. In
    // "12ab" the list ends where the number does, leaving "ab)".
    const Geval gevallen[] = {
        {" rest", {}, " rest"},
        {"()x", {}, "x"},
        {" ( \"a b\" , -12 , _BIRT, naam, - ,)x", {"1:a b", "2:-12", "0:_BIRT#590", "1:naam", "2:0"}, "x"},
        {"(\"a\nb\")", {"1:a\nb"}, ""},
        {"(2147483648)", {"2:-2147483648"}, ""},
        {"(12ab)", {"2:12"}, "ab)"},
    };
    for (const Geval& g : gevallen) {
        const Gelezen r = lees(QString::fromUtf8(g.invoer));
        EXPECT_EQ(r.parameters, g.parameters) << g.invoer;
        EXPECT_EQ(r.rest, QString::fromUtf8(g.rest)) << g.invoer;
    }
}

TEST(ClsSjabloonParserLeesExpressie, NamesOfFunctionParametersGiveTheirValues)
{
    ClsSjabloonBlokContext context;
    ClsSjabloonParameter wie;
    wie.Naam = QStringLiteral("wie");
    wie.ZetGetal(7);
    context.Parameters.push_back(wie);
    // The known name gives its value 7, but as text (kind 1) although it was stored as a number;
    // the unknown name stays as it was written.
    EXPECT_EQ(lees(QStringLiteral("(wie, wat)"), context).parameters, QStringList({"1:7", "1:wat"}));
}
