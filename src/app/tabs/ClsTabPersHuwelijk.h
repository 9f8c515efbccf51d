#pragma once
// The relation page (TabPersHuwelijk, page 2): the current relation of the shown person.
// The page's caption, whether it is shown, its groups and captions follow the relation
// form; the fields are named after their tags for the window's field handling; the
// witness panel of the relation events, the thumbnails of the relation's material and
// the relation note complete it.

#include "app/tabs/ClsGebeurtenistab.h"
#include "app/tabs/ClsIndeling.h"

#include <QString>

class ClsGebeurtenisrooster;
class QCheckBox;
class QLabel;
class QTabWidget;
class QWidget;

class ClsTabPersHuwelijk final : public ClsGebeurtenistab {
public:
    static constexpr int Pagina = 2;

    ClsTabPersHuwelijk(ClsHoofdvensterToegang& venster, ClsBetrokkenenpaneel& betrokkenen);

    void Opbouwen(bool getoond) override;
    void Leegmaken() override;
    void Schalen();

    // What the window applies to its page control after a build.
    QString Tabtekst() const { return m_tabtekst; }
    bool Zichtbaar() const { return m_zichtbaar; }
    // Set when the page had to be hidden while it was shown; the window clears it when the
    // user picks a page.
    bool relatietabHerstellen = false;

    QTabWidget* PageHuwelijk() { return m_paginas; }
    QWidget* Ondertrouwpagina() { return m_ondertrouw; }
    QWidget* Kerkpagina() { return m_kerk; }
    QWidget* Eindpagina() { return m_einde; }
    QWidget* Stadiumpaneel() { return m_stadium; }
    QCheckBox* Eindevak() { return m_eindevak; }

private:
    void toonPagina(QWidget* pagina, bool zichtbaar, const QString& tekst = QString());
    void velden(ClsGebeurtenisrooster& rooster, QWidget* ouder, const QString& datum, const QString& plaats,
                const QString& bron, int nummer);

    QLabel* m_kop = nullptr;
    QTabWidget* m_paginas = nullptr;
    QWidget* m_ondertrouw = nullptr;
    QWidget* m_kerk = nullptr;
    QWidget* m_einde = nullptr;
    QWidget* m_stadium = nullptr;
    QCheckBox* m_eindevak = nullptr;
    QString m_tabtekst;
    bool m_zichtbaar = false;
};
