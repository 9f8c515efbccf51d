#pragma once
// What the relation and death pages share: a vertical splitter with the page's top part
// (thumbnails of its material, the event fields named after their tags, the witness
// panel of its events) above its note, and the steps of building, clearing and laying
// out that frame.

#include "app/ClsHoofdvensterToegang.h"

#include <QFont>
#include <QString>
#include <map>

class ClsBetrokkenenpaneel;
class ClsMiniaturen;
class QGroupBox;
class QPlainTextEdit;
class QSplitter;
class QWidget;

class ClsGebeurtenistab : public ClsVensterdeel {
public:
    ~ClsGebeurtenistab() override;

    QWidget* Widget() override;
    void Leegmaken() override;

    // 1 when the page's tab shows the note symbol, else -1.
    int Afbeeldingsindex() const { return m_afbeelding; }
    // A field of the page by its tag name, null for another name.
    QWidget* Veld(const QString& naam) const;
    ClsMiniaturen& Miniaturen() { return *m_miniaturen; }

protected:
    // The witness panel is placed inside the page; not owned. The names are the object
    // names of the splitter, its top part and the fields' panel.
    ClsGebeurtenistab(ClsHoofdvensterToegang& venster, ClsBetrokkenenpaneel& betrokkenen, const QString& paginanaam,
                      const QString& bovennaam, const QString& gegevensnaam);

    // Places the witness panel in the top part and adds the note below it; called once the
    // page's own parts of the top are made. onderGegevens: a part of the page shown
    // between its fields and the witnesses (none: null).
    void maakNotitie(const QString& paneelnaam, const QString& veldnaam, const QFont& vet,
                     QWidget* onderGegevens = nullptr);
    // The first step of a build: the witnesses and the note symbol.
    void opbouwenBegin(bool getoond);
    // Shows or hides the note as the setting says and colours it.
    void notitieBijwerken();
    // Sets the font of the page's fields for the font-size setting, which it returns.
    QFont schalenBegin(int grootte);
    // The last step of laying out: the top part measures its fields again.
    void schalenEinde();

    ClsHoofdvensterToegang& m_venster;
    ClsBetrokkenenpaneel& m_betrokkenen;
    QSplitter* m_widget = nullptr;
    QWidget* m_boven = nullptr;
    ClsMiniaturen* m_miniaturen = nullptr;
    QWidget* m_gegevens = nullptr;
    QGroupBox* m_notitie = nullptr;
    QPlainTextEdit* m_notitieveld = nullptr;
    std::map<QString, QWidget*> m_velden;
    int m_afbeelding = -1;
};
