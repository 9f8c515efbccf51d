#pragma once
// One parameter of a token call or one formal parameter of a template function.

#include <QString>
#include <cstdint>
#include <vector>

struct ClsSjabloonParameter {
    static constexpr int32_t SoortToken = 0;
    static constexpr int32_t SoortString = 1;
    static constexpr int32_t SoortGetal = 2;
    static constexpr int32_t SoortLeeg = 7;

    QString Naam;           // the formal parameter it is bound to, when any
    int32_t Index = 0;      // token: its index in the identifier list; 1 for a "[:" bracket
    int32_t Getal = 0;
    QString Tekst;          // string: the text; token: its name; formal parameter: its name
    int32_t Soort = SoortLeeg;
    int32_t TokenId = -1;
    int32_t Reserve = 0;

    void ZetGetal(int32_t getal)
    {
        Getal = getal;
        Soort = SoortGetal;
    }
    void ZetString(const QString& tekst)
    {
        Tekst = tekst;
        Index = 0;
        Soort = SoortString;
    }
    void ZetToken(int32_t index, int32_t tokenId, const QString& naam)
    {
        TokenId = tokenId;
        Index = index;
        Tekst = naam;
        Soort = SoortToken;
    }
};

using ClsSjabloonParameters = std::vector<ClsSjabloonParameter>;
