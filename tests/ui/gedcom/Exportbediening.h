#pragma once
// An export driven as the user starts it through a real caller (the menu, a group): the
// privacy question answered, then in the export dialog a visit to the settings confirmed
// with Opslaan, the file named and Export pressed. The caller runs after the set-up; every
// window is answered as soon as it is the modal one.

#include "Schermafdruk.h"
#include "database/DatabaseTesthulp.h"
#include "settings/Nsinstellingen.h"
#include "ui/gedcom/TDlgGedcomExport.h"
#include "ui/settings/InstellingenTesthulp.h"
#include "ui/settings/TDlgInstellingen.h"
#include "ui/settings/TDlgPrivacyFilter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QFile>

#include <functional>
#include <vector>

namespace Exportbediening {

// Sixteen persons, every second one kept from publication and the others published by
// consent, and the filter on with such persons left out: an export that applies it holds
// eight of them.
inline std::vector<uint32_t> ZestienPersonen(ClsDatabase& db)
{
    Nsinstellingen::PreferencesPrivacy.Active = true;
    Nsinstellingen::PreferencesPrivacy.PublishNothing = true;
    std::vector<uint32_t> ids;
    for (int i = 0; i < 16; ++i) {
        ClsPersoonRecord p = Databasetest::maakPersoon(db, 0, QStringLiteral("Smit"), QStringLiteral("Kind ") + QString::number(i + 1));
        p.zetVlag(ClsPersoonRecord::ToestemmingVoorPublicatie, i % 2 == 0);
        p.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, i % 2 == 1);
        ids.push_back(db.voegPersoonToe(p, false));
        EXPECT_NE(ids.back(), 0u);
    }
    return ids;
}

// The number of persons in a GEDCOM file.
inline int Personen(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count(" INDI\r\n")) : -1;
}

struct Uitkomst {
    bool gevraagd = false;      // the privacy question was shown
    bool instellingen = false;  // the settings were shown and confirmed
    QString eindregel;          // the export dialog's end line
};

// nee: the question's answer (Nee, else Ja). The export dialog's screenshot is saved as
// schermafdruk.
inline Uitkomst Exporteer(const std::function<void()>& aanroeper, bool nee, const QString& pad,
                          const QString& schermafdruk)
{
    Uitkomst uitkomst;
    Instellingentest::zodraModaal<TDlgPrivacyFilter>([&uitkomst, nee](TDlgPrivacyFilter& vraag) {
        uitkomst.gevraagd = true;
        (nee ? vraag.BtnNee : vraag.BtnJa)->click();
    });
    Instellingentest::zodraModaal<TDlgGedcomExport>([&](TDlgGedcomExport& dlg) {
        Instellingentest::zodraModaal<TDlgInstellingen>([&uitkomst](TDlgInstellingen& instellingen) {
            uitkomst.instellingen = true;
            instellingen.ButOK->click();
        });
        dlg.ButInstellingen->click();
        dlg.Edit->setText(pad);
        dlg.ButExport->click();
        uitkomst.eindregel = dlg.LblSchrijf->text();
        EXPECT_TRUE(BewaarSchermafdruk(dlg, schermafdruk));
        dlg.butAnnuleer->click();
    });
    aanroeper();
    return uitkomst;
}

} // namespace Exportbediening
