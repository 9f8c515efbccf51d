#pragma once
// The relation page (TabPersHuwelijk, page 2): the current relation of the shown person.
// The page's caption, whether it is shown, its groups and captions follow the relation
// form; the fields are named after their tags for the window's field handling; the
// witness panel of the relation events, the thumbnails of the relation's material and
// the relation note complete it.

#include "app/ClsHoofdvensterToegang.h"
#include "app/tabs/ClsTabschaal.h"

#include <QString>
#include <map>

class ClsBetrokkenenpaneel;
class ClsMiniaturen;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QWidget;

class ClsTabPersHuwelijk final : public ClsVensterdeel {
public:
    static constexpr int Pagina = 2;

    ClsTabPersHuwelijk(ClsHoofdvensterToegang& venster, ClsBetrokkenenpaneel& betrokkenen);
    ~ClsTabPersHuwelijk() override;

    QWidget* Widget() override;
    void Opbouwen(bool getoond) override;
    void Leegmaken() override;
    void Schalen();

    // What the window applies to its page control after a build.
    QString Tabtekst() const { return m_tabtekst; }
    bool Zichtbaar() const { return m_zichtbaar; }
    int Afbeeldingsindex() const { return m_afbeelding; }
    // Set when the page had to be hidden while it was shown; the window clears it when the
    // user picks a page.
    bool relatietabHerstellen = false;

    QWidget* Veld(const QString& naam) const;
    QTabWidget* PageHuwelijk() { return m_paginas; }
    QWidget* Ondertrouwpagina() { return m_ondertrouw; }
    QWidget* Kerkpagina() { return m_kerk; }
    QWidget* Eindpagina() { return m_einde; }
    QWidget* Stadiumpaneel() { return m_stadium; }
    QCheckBox* Eindevak() { return m_eindevak; }
    ClsMiniaturen& Miniaturen() { return *m_miniaturen; }

private:
    void toonPagina(QWidget* pagina, bool zichtbaar, const QString& tekst = QString());
    void velden(QWidget* ouder, const QString& datum, const QString& plaats, const QString& bron, int nummer);

    ClsHoofdvensterToegang& m_venster;
    ClsBetrokkenenpaneel& m_betrokkenen;
    QSplitter* m_widget = nullptr;
    QWidget* m_boven = nullptr;
    ClsMiniaturen* m_miniaturen = nullptr;
    QWidget* m_gegevens = nullptr;
    QLabel* m_kop = nullptr;
    QTabWidget* m_paginas = nullptr;
    QWidget* m_ondertrouw = nullptr;
    QWidget* m_kerk = nullptr;
    QWidget* m_einde = nullptr;
    QWidget* m_stadium = nullptr;
    QCheckBox* m_eindevak = nullptr;
    QGroupBox* m_notitie = nullptr;
    QPlainTextEdit* m_notitieveld = nullptr;
    std::map<QString, QWidget*> m_velden;
    QString m_tabtekst;
    bool m_zichtbaar = false;
    int m_afbeelding = -1;
};
