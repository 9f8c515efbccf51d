#pragma once
// One entry of the interpreter's block stack.

#include <QString>
#include <cstdint>

struct ClsSjabloonOpenBlok {
    int32_t TokenId = 0;
    QString Tekst;
    int32_t Getal = 0;

    explicit ClsSjabloonOpenBlok(int32_t tokenId) : TokenId(tokenId) {}
};
