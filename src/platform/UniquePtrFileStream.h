#pragma once
// The single owner of one open file of the file services: destroying it, or moving another
// file into it, closes the file it held, so every way out of a job closes what it opened.

#include "platform/ClsBestandsdiensten.h"

#include <utility>

class UniquePtrFileStream {
public:
    UniquePtrFileStream() = default;
    // Owns the handle that these services gave (-1: empty).
    UniquePtrFileStream(ClsBestandsdiensten& diensten, int handle) : m_diensten(&diensten), m_handle(handle) {}
    ~UniquePtrFileStream() { sluit(); }

    UniquePtrFileStream(UniquePtrFileStream&& ander) noexcept
        : m_diensten(ander.m_diensten), m_handle(std::exchange(ander.m_handle, -1)) {}
    UniquePtrFileStream& operator=(UniquePtrFileStream&& ander) noexcept
    {
        if (this != &ander) {
            sluit();
            m_diensten = ander.m_diensten;
            m_handle = std::exchange(ander.m_handle, -1);
        }
        return *this;
    }
    UniquePtrFileStream(const UniquePtrFileStream&) = delete;
    UniquePtrFileStream& operator=(const UniquePtrFileStream&) = delete;

    bool isGeldig() const { return m_handle >= 0; }
    int get() const { return m_handle; }
    // Gives the handle up without closing it.
    int release() { return std::exchange(m_handle, -1); }
    // Closes the file now; false when the close reported an error (the handle is gone anyway).
    bool sluit()
    {
        if (m_handle < 0)
            return true;
        return m_diensten->sluit(std::exchange(m_handle, -1));
    }

private:
    ClsBestandsdiensten* m_diensten = nullptr;
    int m_handle = -1;
};
