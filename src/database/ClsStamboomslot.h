#pragma once
// The session lock of an open tree: the empty file "ZL" in its working folder, held open
// without sharing and locked for as long as the tree is open. The lock belongs to this
// open of the file, not to the process, so closing any other handle of "ZL" (as the
// in-use test does) keeps it; other processes see the tree as in use until it is freed.

#include <QString>

class ClsBestandsdiensten;

class ClsStamboomslot {
public:
    ClsStamboomslot() = default;
    ~ClsStamboomslot() { geefVrij(); }
    ClsStamboomslot(const ClsStamboomslot&) = delete;
    ClsStamboomslot& operator=(const ClsStamboomslot&) = delete;

    // Takes the lock of the working folder: false, with nothing changed, when another
    // holder has it or "ZL" cannot be made or locked. A lock held already is freed first.
    // Of sessions that take it at the same instant exactly one gets it.
    bool neem(const QString& werkmap);
    // Whether a holder (this process's included) has the lock of the working folder, asked
    // without taking it: asking never makes a session that takes it at that instant fail.
    // A check that failed counts as not held; the take then decides.
    static bool IsGenomen(const QString& werkmap);
    void geefVrij();
    bool isGenomen() const { return m_handle >= 0; }
    QString pad() const { return m_pad; }

private:
    ClsBestandsdiensten* m_diensten = nullptr;
    int m_handle = -1;
    QString m_pad;
};
