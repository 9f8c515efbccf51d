#pragma once
// The bookmark dialog: the caption of a person's bookmark, its colour and whether it
// survives the command that removes all bookmarks. Colours are kept as stored values and
// turned into screen colours only for showing them.

#include "settings/Nseigenschappen.h"
#include "ui/base/ClsVensterbasis.h"

#include <QString>

class ClsDatabase;
class QCheckBox;
class QColorDialog;
class QLineEdit;
class QPushButton;
class QToolButton;

class TDlgBladwijzer : public ClsVensterDialoog {
    Q_OBJECT
public:
    // The database gives the display name of a bookmark that follows its person; none
    // leaves the caption as it is. layoutpad: the file of the custom colours (empty: the
    // program's layout file).
    TDlgBladwijzer(QObject* eigenaar, ClsDatabase* database, QString layoutpad = QString());
    ~TDlgBladwijzer() override;

    QLineEdit* EdtBeschrijving;
    QToolButton* ButColor;
    QCheckBox* ChkNietVerwijderen;
    QPushButton* ButOk;
    QPushButton* ButAnnuleer;
    QColorDialog* ColorDialog;

    // A bookmark that follows its person's name gets the current display name, in the
    // caller's record too.
    void Load(Bladwijzer& bladwijzer);
    // Person id 0 and the name flag on; the callers decide both.
    Bladwijzer Store() const;
    void ButColorClick();
    int32_t Kleur() const { return kleur; }

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void done(int resultaat) override;

private:
    void bouwOntwerp();
    void toonKleur();

    ClsDatabase* database;
    QString layoutpad;
    int32_t kleur = 0;
};
