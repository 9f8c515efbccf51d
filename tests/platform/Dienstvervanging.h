#pragma once
// One service of the installed set replaced for the lifetime of this object, and the one
// before put back however the scope ends (a failed ASSERT_ included):
//     const Dienstvervanging kiezer(&ClsDiensten::mapkiezer, [](QObject*, ...) { return false; });
// A fixture holds one as a member, so the replacement lasts for each test of it.
// For a whole fake set use ClsTestdiensten.

#include "platform/ClsDiensten.h"

#include <type_traits>
#include <utility>

template <typename T>
class Dienstvervanging {
public:
    Dienstvervanging(T ClsDiensten::*dienst, std::type_identity_t<T> nieuw)
        : m_dienst(dienst), m_vorige(vervangDienst(dienst, std::move(nieuw)))
    {
    }
    ~Dienstvervanging() { vervangDienst(m_dienst, std::move(m_vorige)); }
    Dienstvervanging(const Dienstvervanging&) = delete;
    Dienstvervanging& operator=(const Dienstvervanging&) = delete;

    // The service that was installed before, for a test that calls through to it.
    const T& vorige() const { return m_vorige; }

private:
    T ClsDiensten::*m_dienst;
    T m_vorige;
};
