#pragma once
// What the website benchmarks share: the wizard's template folder of the sources, the tree's
// surnames spread over every initial letter, and the website template the wizard writes.

#include "database/ClsDatabase.h"
#include "database/ClsTijdelijkeGeheugenmodus.h"
#include "reports/NsWebpublicatie.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace {

inline QString wizardmap()
{
    return QDir::cleanPath(QString::fromUtf8(KESTRUM_BRONMAP)
                           + QStringLiteral("/templates/Kestrum-sjablonen/Wizard"))
        + u'/';
}

// The tree's surnames spread over A to Z, with letters outside ASCII and markup among them;
// set up before the clock runs, each person rewritten as the person window saves one.
inline void spreidAchternamen(ClsDatabase& db, uint32_t aantal)
{
    std::vector<int32_t> namen;
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
        for (int i = 0; i < 40; ++i)
            namen.push_back(int32_t(
                db.achternamen.tekstId(QString(QChar(letter)) + QStringLiteral("naam ") + QString::number(i), true)));
    for (const QString& bijzonder : {QStringLiteral("Ëvers"), QStringLiteral("Østergaard"), QStringLiteral("<b>Vet</b> & Co")})
        namen.push_back(int32_t(db.achternamen.tekstId(bijzonder, true)));
    const ClsTijdelijkeGeheugenmodus geheugen(db.personen);
    for (uint32_t id = 1; id <= aantal; ++id) {
        const ClsPersoonRecord oud = db.kopieerPersoon(id);
        ClsPersoonRecord nieuw = oud;
        nieuw.AchternaamId = namen[(id * 7919u) % namen.size()];
        db.schrijfPersoon(oud, nieuw, false);
    }
}

// The wizard's website template (variant A: surname and letter index, or the plain name
// list) saved at pad; false with the reason printed when it cannot be made.
inline bool maakWebsitesjabloon(bool variantA, const QString& uitvoer, const QString& pad)
{
    WizardKeuzes keuzes;
    keuzes.naam = QStringLiteral("Website");
    keuzes.achternaamindex = variantA;
    keuzes.beginletters = variantA;
    QString tekst;
    QStringList fouten;
    if (!NsWebpublicatie::MaakSjabloontekst(keuzes, wizardmap(), uitvoer, tekst, fouten)) {
        std::printf("template not made: %s\n", qPrintable(fouten.join(QStringLiteral(" | "))));
        return false;
    }
    return NsWebpublicatie::BewaarSjabloon(tekst, pad);
}

} // namespace
