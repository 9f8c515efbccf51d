#pragma once
// The raw link view (TabKoppelingen, page 8): the material rows of the shown person and
// every stored person link around the person, as fixed-width text. It exists only while
// debug logging is on (Nskestrum::DebugLogging): then the page is filled at every build and
// the window shows its tab while a tree with persons is open.

#include "app/ClsHoofdvensterToegang.h"

class QPlainTextEdit;

class ClsTabKoppelingen final : public ClsVensterdeel {
public:
    static constexpr int Pagina = 8;

    explicit ClsTabKoppelingen(ClsHoofdvensterToegang& venster);
    ~ClsTabKoppelingen() override;

    QWidget* Widget() override;
    void Opbouwen(bool getoond) override;
    void Leegmaken() override;

    // Whether the page is in use: the one rule for its content and its tab.
    static bool Aan();
    QPlainTextEdit& Memo() { return *m_memo; }

private:
    ClsHoofdvensterToegang& m_venster;
    QPlainTextEdit* m_memo = nullptr;
};
